#pragma once
// Stand-in for the class library's JSON object model, over nlohmann-json: values parsed from
// text, objects that callers fill, and their compact text.

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EJSONException, Exception);

class TJSONObject;

class TJSONValue {
public:
  virtual ~TJSONValue();
  TJSONValue(const TJSONValue&) = delete;
  TJSONValue& operator=(const TJSONValue&) = delete;

  // Parses the first JSON value of aText; text after it is not looked at. No value (and no
  // exception) when aText does not begin with a well-formed value.
  static std::unique_ptr<TJSONValue> ParseJSONValue(std::u16string_view aText);

  bool IsObject() const;
  // The value as an object; raises EJSONException when it is none.
  TJSONObject& AsObject();
  // The compact text: no blanks, no line breaks.
  std::u16string ToJSON() const;

protected:
  struct TImpl;
  explicit TJSONValue(std::unique_ptr<TImpl> aImpl);
  std::unique_ptr<TImpl> theImpl;
};

class TJSONObject : public TJSONValue {
public:
  TJSONObject();  // the empty object
  int Count() const;

private:
  friend class TJSONValue;
  explicit TJSONObject(std::unique_ptr<TImpl> aImpl);
};
