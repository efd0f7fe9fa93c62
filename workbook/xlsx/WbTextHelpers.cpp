/*
 * Turns model values into the texts and elements that the package parts hold, and reads flags and
 * colours back. The functions keep no state between calls, so they may be called in any order.
 * ColorToARGBText and WritePatternFill build on ColorToHTML, and RangeRefText on the column
 * letters. Colours of an unknown length and enumeration values without a case fall back to a
 * default, while XMLEscapeText raises on text that XML cannot hold.
 */
#include "workbook/xlsx/WbTextHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/xml/WbXmlLng.h"
#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/xml/WbXmlUtils.h"
#include "workbook/xml/WbXmlEscape.h"
#include "workbook/xml/WbXmlWriter.h"

namespace {

// Widens char by char, which is right for ASCII only.
std::u16string Ascii(std::string_view aText) { return std::u16string(aText.begin(), aText.end()); }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// One bad digit makes the whole pair 0: "1F" gives 31, but "G5" gives 0 and not 5.
int HexPair(char16_t aHigh, char16_t aLow) {
  const int high = HexValue(aHigh), low = HexValue(aLow);
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

// Times 17 doubles the digit, as the short colour form wants: "A" is 10 * 17 = 170, the same as
// "AA". A bad digit counts as 0.
int HexSingle(char16_t c) { return std::max(HexValue(c), 0) * 17; }

}  // namespace


std::u16string BoolToXMLText(bool aValue) { return aValue ? u"1" : u"0"; }
bool XMLTextIsTrue(std::u16string_view aText) { return aText == u"1"; }
// Only the text that contradicts the default changes the result, so an empty text or "true" gives
// the default.
bool XMLTextToBoolDef(std::u16string_view aText, bool aDefault) { return aDefault ? aText != u"0" : aText == u"1"; }
bool TextIsTrue(std::u16string_view aText) {
  return !aText.empty() && (aText[0] == u'1' || aText[0] == u'T' || aText[0] == u't');
}

std::u16string ColorToHTML(TColor aColor, bool aHashPrefix) {
  const auto rgb = static_cast<uint32_t>(SystemColorToRGB(aColor));
  // TColor has red in its lowest byte and HTML has it in the highest, so red and blue change
  // places: 0x0000FF becomes "FF0000".
  const uint32_t value = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  return (aHashPrefix ? u"#" : u"") + IntToHex(value, 6);
}

std::u16string ColorToARGBText(TColor aColor, bool aAlphaPrefix) {
  return (aAlphaPrefix ? u"FF" : u"") + UpperCase(ColorToHTML(aColor, false));
}

TColor HTMLToColor(std::u16string_view aText) {
  // Lengths 4 and 7 are valid only with a leading "#", which is dropped so that 3 or 6 digits
  // remain: "#0F8" gives 0, 255, 136.
  if (aText.size() == 4 || aText.size() == 7) {
    if (aText[0] != u'#') return clNone;
    aText.remove_prefix(1);
  }
  if (aText.size() == 3) return RGB(HexSingle(aText[0]), HexSingle(aText[1]), HexSingle(aText[2]));
  if (aText.size() == 6)
    return RGB(HexPair(aText[0], aText[1]), HexPair(aText[2], aText[3]), HexPair(aText[4], aText[5]));
  return clNone;
}

std::u16string XMLEscapeText(std::u16string_view aText, bool aNbspEdges, bool aLineBreakEntities) {
  // Checked before anything is built, because escaping cannot make a forbidden code unit valid.
  if (!IsValidXmlText(aText)) throw EXmlWriterInvalidString(Format(WbXmlLng::InvalidText, aText));
  TXmlEscapeRules rules = kXmlPartEscape;
  rules.CREntity = rules.LFEntity = aLineBreakEntities;
  std::u16string result = EscapedXml(aText, rules);
  // Done after the escaping, or the "&" of the entity would itself be escaped. Only the outermost
  // blank on each side changes. A text of one blank becomes a single "&nbsp;", since it then ends
  // in ";" and the second test fails.
  if (aNbspEdges && !result.empty()) {
    if (result.front() == u' ') result.replace(0, 1, u"&nbsp;");
    if (result.back() == u' ') result.replace(result.size() - 1, 1, u"&nbsp;");
  }
  return result;
}

std::u16string ReplaceAllNoCase(std::u16string_view aText, std::u16string_view aOld, std::u16string_view aNew) {
  // An empty pattern would be found at the same place for ever, and the loop below would not end.
  if (aOld.empty()) return std::u16string(aText);
  // Matches are found in the lower-case copy but cut out of aText, so LowerCase must keep each
  // character at its position.
  const std::u16string text = LowerCase(aText), old = LowerCase(aOld);
  std::u16string result;
  size_t from = 0;
  for (size_t at = text.find(old); at != std::u16string::npos; at = text.find(old, from)) {
    result += aText.substr(from, at - from);
    result += aNew;
    // The search goes on behind the match and never looks into inserted text: "aaa" with "aa"
    // replaced by "b" gives "ba".
    from = at + old.size();
  }
  result += aText.substr(from);
  return result;
}

char* WriteColLetters(char* aOut, int64_t aCol) {
  if (aCol < 0) return aOut;
  int count = 0;
  // The letters come out last first, so this pass counts them to find the end from which the next
  // one writes backwards. Index 27 starts as 28: 27 % 26 = 1 gives "B", then 27 / 26 = 1 gives
  // "A", together "AB". No terminating zero is written.
  for (int64_t value = aCol + 1; value > 0; value = (value - 1) / 26) ++count;
  char* const end = aOut + count;
  char* letter = end;
  for (int64_t value = aCol + 1; value > 0; value = (value - 1) / 26)
    *--letter = static_cast<char>('A' + (value - 1) % 26);
  return end;
}

std::u16string ColIndexToLetters(int64_t aCol) {
  // Enough for every int64_t index: 13 letters reach about 2.6e18, 14 go far beyond the type's
  // maximum of about 9.2e18.
  char letters[kMaxColLetters];
  return Ascii(std::string_view(letters, static_cast<size_t>(WriteColLetters(letters, aCol) - letters)));
}

std::u16string RangeRefText(int64_t aMaxColCount, int64_t aMaxRowCount, int64_t aCol, int64_t aRow,
                            int64_t aColSpan, int64_t aRowSpan) {
  const int64_t startCol = std::max<int64_t>(aCol, 0), startRow = std::max<int64_t>(aRow, 0);
  // The last column is a 0-based index, while endRow below is already the 1-based row number.
  // Start 1, 1 with spans 2 and 4 gives column 2 and row 5, so "B2:C5".
  const int64_t endCol = aCol < 0 || aColSpan <= 0 ? aMaxColCount - 1 : aCol + aColSpan - 1;
  // A row span of 0 counts as one row, whereas a column span of 0 reaches to the last column.
  const int64_t endRow = aRow < 0 || aRowSpan < 0 ? aMaxRowCount : aRow + std::max<int64_t>(aRowSpan, 1);
  return ColIndexToLetters(startCol) + IntToStr(startRow + 1) + u":" + ColIndexToLetters(endCol) + IntToStr(endRow);
}

std::u16string BorderStyleToXLSXText(TCellBorderStyle aStyle) {
  switch (aStyle) {
    case TCellBorderStyle::ebThin: return u"thin";
    case TCellBorderStyle::ebMedium: return u"medium";
    case TCellBorderStyle::ebDashed: return u"dashed";
    case TCellBorderStyle::ebDotted: return u"dotted";
    case TCellBorderStyle::ebThick: return u"thick";
    case TCellBorderStyle::ebDouble: return u"double";
    case TCellBorderStyle::ebHair: return u"hair";
    case TCellBorderStyle::ebMediumDashed: return u"mediumDashed";
    case TCellBorderStyle::ebDashDotted: return u"dashDot";
    case TCellBorderStyle::ebMediumDashDotted: return u"mediumDashDot";
    case TCellBorderStyle::ebDashDotDotted: return u"dashDotDot";
    case TCellBorderStyle::ebMediumDashDotDotted: return u"mediumDashDotDot";
    case TCellBorderStyle::ebSlantedDashDotted: return u"slantDashDot";
    default: return u"none";
  }
}

std::u16string HAlignToXLSXText(TCellHAlignment aAlignment) {
  switch (aAlignment) {
    case TCellHAlignment::cahLeft: return u"left";
    case TCellHAlignment::cahCenter: return u"center";
    case TCellHAlignment::cahRight: return u"right";
    case TCellHAlignment::cahFilled: return u"fill";
    case TCellHAlignment::cahJustify: return u"justify";
    case TCellHAlignment::cahCenterContinuous: return u"centerContinuous";
    case TCellHAlignment::cahDistributed: return u"distributed";
    default: return u"";
  }
}

std::u16string PageOrientationText(TExportPageOrientation aOrientation) {
  return aOrientation == TExportPageOrientation::epoLandscape ? u"landscape" : u"portrait";
}

std::u16string PageOrderText(TExportFlowOrientation aOrder) {
  return aOrder == TExportFlowOrientation::efoTopToBottom ? u"downThenOver" : u"overThenDown";
}

void WritePatternFill(TColor aColor, bool aBgOnly, TXMLNode* aParent) {
  PXMLNode fill = aParent->AddChild(u"patternFill");
  if (aColor == clNone) {
    fill->SetAttribute(u"patternType", u"none");
  } else if (aColor == clBtnFace) {
    fill->SetAttribute(u"patternType", u"gray125");
  } else {
    fill->SetAttribute(u"patternType", u"solid");
    const std::u16string rgb = ColorToARGBText(aColor, true);
    // A solid fill in a cell format shows its fgColor, but one in a differential format shows its
    // bgColor.
    if (aBgOnly) {
      fill->AddChild(u"bgColor")->SetAttribute(u"rgb", rgb);
    } else {
      // The schema wants fgColor before bgColor.
      fill->AddChild(u"fgColor")->SetAttribute(u"rgb", rgb);
      fill->AddChild(u"bgColor")->SetAttribute(u"indexed", u"64");
    }
  }
}
