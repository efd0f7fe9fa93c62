#pragma once
// A text of the workbook model that is empty for nearly every object (a hyperlink, a
// number format): an empty one costs one pointer. Once set, the text keeps its storage, so a
// reference to it stays valid as a member's would.

#include <memory>
#include <string>

class TSparseText {
public:
  TSparseText() = default;
  TSparseText(const TSparseText& aFrom) { Set(aFrom.Get()); }
  TSparseText& operator=(const TSparseText& aFrom) {
    if (&aFrom != this) Set(aFrom.Get());
    return *this;
  }

  const std::u16string& Get() const { return theText ? *theText : Empty(); }
  bool IsEmpty() const { return !theText || theText->empty(); }
  void Set(std::u16string aText);

  // The one empty text every unset one answers.
  static const std::u16string& Empty();

private:
  std::unique_ptr<std::u16string> theText;
};
