/*
 * Writes a rectangle's four numbers as a short text, reads them back from one, and copies them
 * into another rectangle.
 */
#include "workbook/model/WbClasses.h"

#include <limits>
#include <optional>

#include "platform/rtl/SysUtils.h"

std::u16string TClassRect::SaveAsText() const {
  if (Left() == 0 && Top() == 0 && Right() == 0 && Bottom() == 0) return {};
  std::u16string text;
  for (int32_t value : theValues) text += IntToStr(value) + u";";
  return text;
}

void TClassRect::LoadAsText(std::u16string_view aFromStr) {
  // Values past the last piece stay as they were: "5;6" sets Left and Top and leaves Right and
  // Bottom alone, and an empty text changes nothing.
  for (int i = 0; i < 4 && !aFromStr.empty(); ++i) {
    const size_t end = aFromStr.find(u';');
    const std::optional<int64_t> value = TryStrToInt64(aFromStr.substr(0, end));
    const bool fits = value && *value >= std::numeric_limits<int32_t>::min() && *value <= std::numeric_limits<int32_t>::max();
    SetI(i, fits ? static_cast<int32_t>(*value) : 0);
    aFromStr = end == std::u16string_view::npos ? std::u16string_view() : aFromStr.substr(end + 1);
  }
}

void TClassRect::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TClassRect*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theValues = theValues;
}
