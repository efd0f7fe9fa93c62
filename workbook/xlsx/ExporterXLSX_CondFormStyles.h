#pragma once
// The differential formats of one export: every distinct font colour, font style and
// background that a conditional-format rule asks for gets one dxf id, and the rules' priorities
// run on across all sheets; the style sheet writes the list as its "dxfs" element. Also the
// conditionalFormatting element of a sheet, and the texts it shares with data validations.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "workbook/lists/WbHashedStrings.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/xml/WbXmlPDOM.h"

class TExportConditionalFormattingItem;
enum class TExportCondition : uint8_t;

struct TExporterXLSX_CondFormStyle {
  TColor theFontColor = clNone;
  TExportFontStyle theFontStyle;
  TColor theBGColor = clNone;
};

class TExporterXLSX_CondFormStyles {
public:
  // The dxf id of these three, appended when new.
  int32_t CreateAddUnique(TColor aFontColor, const TExportFontStyle& aFontStyle, TColor aBGColor);
  // 1 for the first rule of the export, then one more each time.
  int32_t NextPriorityId() { return ++theNextPriorityId; }
  int32_t Count() const { return static_cast<int32_t>(theStyles.size()); }
  const TExporterXLSX_CondFormStyle& Get(int32_t aIndex) const { return theStyles.at(static_cast<size_t>(aIndex)); }

private:
  int32_t theNextPriorityId = 0;
  std::vector<TExporterXLSX_CondFormStyle> theStyles;
  TWbHashedStrings theIndex;  // its positions are list positions
};

// "equal", "notEqual", ... "notBetween".
std::u16string ConditionToXLSXText(TExportCondition aCondition);
// Between and not between compare with a second limit.
bool ConditionHasTwoLimits(TExportCondition aCondition);
// A conditionalFormatting element inserted into aParent before aBefore: its sqref, then a
// cfRule per rule, the last rule first. Nothing when the item has no rules or no ranges.
void ExportConditionalFormattingXLSX(const TExportConditionalFormattingItem& aItem, PXMLNode aParent,
                                     PXMLNode aBefore, TExporterXLSX_CondFormStyles& aStyles);
