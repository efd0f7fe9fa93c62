/*
 * Parses and prints JSON through nlohmann-json while callers hold only UTF-16 texts and TJSONValue
 * pointers. A parsed object becomes a TJSONObject, anything else a plain TJSONValue, and AsObject
 * relies on that split made while parsing.
 */
#include "platform/rtl/Json.h"

#include <nlohmann/json.hpp>

#include <sstream>

struct TJSONValue::TImpl {
  nlohmann::json value;
};

TJSONValue::TJSONValue(std::unique_ptr<TImpl> aImpl) : theImpl(std::move(aImpl)) {}

// Defaulted here because the unique_ptr member needs the complete TImpl to delete it.
TJSONValue::~TJSONValue() = default;

std::unique_ptr<TJSONValue> TJSONValue::ParseJSONValue(std::u16string_view aText) {
  auto impl = std::make_unique<TImpl>();
  // The stream form of the parser stops after the first value instead of demanding the end.
  std::istringstream input(StringToUtf8(aText));
  try {
    input >> impl->value;
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
  // Plain new, since make_unique cannot reach these non-public constructors.
  if (impl->value.is_object()) return std::unique_ptr<TJSONValue>(new TJSONObject(std::move(impl)));
  return std::unique_ptr<TJSONValue>(new TJSONValue(std::move(impl)));
}

bool TJSONValue::IsObject() const { return theImpl->value.is_object(); }

TJSONObject& TJSONValue::AsObject() {
  auto* object = dynamic_cast<TJSONObject*>(this);
  if (!object) throw EJSONException(u"Invalid class typecast");
  return *object;
}

std::u16string TJSONValue::ToJSON() const { return Utf8ToString(theImpl->value.dump()); }

// Starts from an explicit empty object; a default json value is null and would make IsObject
// false.
TJSONObject::TJSONObject() : TJSONValue(std::make_unique<TImpl>(TImpl{nlohmann::json::object()})) {}

TJSONObject::TJSONObject(std::unique_ptr<TImpl> aImpl) : TJSONValue(std::move(aImpl)) {}

int TJSONObject::Count() const { return static_cast<int>(theImpl->value.size()); }
