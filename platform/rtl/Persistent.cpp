/*
 * Implements copying by double dispatch: Assign hands the work to the source's AssignTo, and the
 * base AssignTo ends in an EConvertError naming both classes. Those names come from the run-time
 * type, demangled and cut to the bare class name.
 */
#include "platform/rtl/Persistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/rtl/Format.h"

std::u16string ClassNameOf(const std::type_info& aType) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : aType.name();
  // Template arguments and namespaces are not part of the declared name.
  if (const auto angle = text.find('<'); angle != std::string::npos) text.erase(angle);
  // Template arguments must already be gone: in ns::TBox<ns::TItem> the last "::" would otherwise
  // lie inside them.
  if (const auto colon = text.rfind("::"); colon != std::string::npos) text.erase(0, colon + 2);
  return Utf8ToString(text);
}

std::u16string TPersistent::ClassName() const { return ClassNameOf(typeid(*this)); }

void TPersistent::Assign(const TPersistent* aSource) {
  if (aSource == nullptr) AssignError(nullptr);
  aSource->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* aDest) const { aDest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* aSource) const {
  const std::u16string source = aSource ? aSource->ClassName() : u"nil";
  throw EConvertError(Format(u"Cannot assign a %s to a %s", source, ClassName()));
}
