#include "workbook/lists/SparseText.h"

void TSparseText::Set(std::u16string aText) {
  if (theText) *theText = std::move(aText);
  else if (!aText.empty()) theText = std::make_unique<std::u16string>(std::move(aText));
}

const std::u16string& TSparseText::Empty() {
  static const std::u16string theEmpty;
  return theEmpty;
}
