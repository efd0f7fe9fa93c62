#pragma once
// Texts of the package parts built from model values: locale-free numbers and Booleans,
// colours, escaping of concatenated values, column letters and range references.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/Graphics.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportSheetSettings.h"
#include "workbook/xml/WbXmlUtils.h"

struct TXMLNode;

std::u16string BoolToXMLText(bool aValue);
bool XMLTextIsTrue(std::u16string_view aText);
bool XMLTextToBoolDef(std::u16string_view aText, bool aDefault);
// True for a text beginning with "1", "T" or "t".
bool TextIsTrue(std::u16string_view aText);

// "RRGGBB", with "#" in front when asked.
std::u16string ColorToHTML(TColor aColor, bool aHashPrefix);
// Upper-case "RRGGBB", with the alpha "FF" in front when asked.
std::u16string ColorToARGBText(TColor aColor, bool aAlphaPrefix);
// "RGB", "#RGB", "RRGGBB" or "#RRGGBB"; clNone for any other length.
TColor HTMLToColor(std::u16string_view aText);

// Escapes "&", "<", ">", apostrophe and double quote; line breaks as entities when asked;
// with aNbspEdges a leading and a trailing blank become "&nbsp;". Raises
// EXmlWriterInvalidString on code units that no XML document may hold.
std::u16string XMLEscapeText(std::u16string_view aText, bool aNbspEdges, bool aLineBreakEntities);
// Every occurrence of aOld replaced; letters A-Z compared without regard to case.
std::u16string ReplaceAllNoCase(std::u16string_view aText, std::u16string_view aOld, std::u16string_view aNew);

// Bijective base 26: 0 "A", 25 "Z", 26 "AA"; empty for a negative index.
std::u16string ColIndexToLetters(int64_t aCol);
// The same letters written at aOut, which has room for kMaxColLetters; answers their end.
constexpr size_t kMaxColLetters = 14;
char* WriteColLetters(char* aOut, int64_t aCol);
// "B2:C5" of a 0-based start and spans; a negative start or a span below 1 (rows: below 0)
// reaches to the last column aMaxColCount - 1 or the last row aMaxRowCount.
std::u16string RangeRefText(int64_t aMaxColCount, int64_t aMaxRowCount, int64_t aCol, int64_t aRow,
                            int64_t aColSpan, int64_t aRowSpan);

// Texts of the style sheet and the page setup.
std::u16string BorderStyleToXLSXText(TCellBorderStyle aStyle);
// Empty for cahAuto.
std::u16string HAlignToXLSXText(TCellHAlignment aAlignment);
std::u16string PageOrientationText(TExportPageOrientation aOrientation);
std::u16string PageOrderText(TExportFlowOrientation aOrder);

// Adds a patternFill element to aParent: "none" for clNone, "gray125" for clBtnFace, else
// "solid" with the colour as bgColor alone, or as fgColor beside an indexed bgColor.
void WritePatternFill(TColor aColor, bool aBgOnly, TXMLNode* aParent);
