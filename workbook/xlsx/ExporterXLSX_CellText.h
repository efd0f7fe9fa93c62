#pragma once
// The texts of cells, shared strings and sheet names as the package's XML holds them.

#include <string>
#include <string_view>

// Text for XLSX parts: control characters as "_xHHHH_", a lone CR as "_x000D_", "&" and "<"
// as entities, a quote too with aEscapeQuotes, ">" after "]]", and an underscore that would
// start an escape pattern as "_x005F_".
std::u16string EscapeXLSXText(std::u16string_view aText, bool aEscapeQuotes);
// ` xml:space="preserve"` for texts with blanks at an end or in a row, else empty.
std::u16string XmlSpacePreserveAttr(std::u16string_view aText);
// The shared-string item of a text: <t>...</t>.
std::u16string GetXLSXStringItem(std::u16string_view aText);
// EscapeXLSXText and GetXLSXStringItem as UTF-8, appended to aOut.
void AppendXLSXTextUtf8(std::string& aOut, std::u16string_view aText, bool aEscapeQuotes);
void AppendXLSXStringItemUtf8(std::string& aOut, std::u16string_view aText);
