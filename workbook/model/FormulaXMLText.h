#pragma once
// The text of a formula as the sheet part holds it.
//
// To move onto the formula parser's tokenizer once it stands: read the text token by token
// and write each token back, a ";" token as ",". Until then the text is scanned here.

#include <string>
#include <string_view>

// Without blanks and control characters at both ends and without a leading "=", with every
// ";" outside string constants and quoted sheet names written ","; an open quote runs to the
// end. Empty for an empty text.
std::u16string FormulaToXMLText(std::u16string_view aFormula);
