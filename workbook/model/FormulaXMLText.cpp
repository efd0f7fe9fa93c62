#include "workbook/model/FormulaXMLText.h"

std::u16string FormulaToXMLText(std::u16string_view aFormula) {
  size_t first = 0;
  size_t last = aFormula.size();
  while (first < last && aFormula[first] <= u' ') ++first;
  while (last > first && aFormula[last - 1] <= u' ') --last;
  if (first < last && aFormula[first] == u'=') ++first;
  std::u16string formula(aFormula.substr(first, last - first));
  // A doubled quote inside a constant or a name leaves and enters it again.
  char16_t quote = 0;
  for (char16_t& c : formula) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      c = u',';
    }
  }
  return formula;
}
