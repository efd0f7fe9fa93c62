#pragma once
// The style sheet of one export: every distinct cell format (a cell style plus a number
// format text) gets one cellXfs index, found again through its footprint text; at the end
// the lists become "xl/styles.xml". Fonts and border sets are the workbook's own unique
// lists; fills and number formats are kept here.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "workbook/model/ExportCellStyle.h"
#include "workbook/lists/WbHashedStrings.h"
#include "workbook/xlsx/ExporterXLSX_CondFormStyles.h"
#include "workbook/xml/WbXmlPDOM.h"

class TExportFont;
class TWbExport;
class TWbZipArchive;

// One cellXfs entry.
struct TExporterXLSX_Style {
  int32_t theFontId = 0;
  int32_t theFillId = 0;
  int32_t theNumFmtId = 0;
  int32_t theBorderId = 0;
  TCellHAlignment theAlignment = TCellHAlignment::cahAuto;
  uint8_t theIndent = 0;
  TCellVAlignment theVAlignment = TCellVAlignment::cavAuto;
  bool theWrapText = false;
  TExportFlowOrientation theOrientation = TExportFlowOrientation::efoLeftToRight;
  TExportCellRotation theRotation = 0;
  TExportCellProtection theProtection{TExportCellProtectionFlag::ecpLocked};
};

// Fills by colour; clNone (no fill) and clBtnFace (the gray125 pattern) come first.
class TExporterXLSX_Fills {
public:
  TExporterXLSX_Fills();
  int32_t CreateAddFillUnique(TColor aColor);
  int32_t Count() const { return static_cast<int32_t>(theColors.size()); }
  TColor Get(int32_t aIndex) const { return theColors.at(static_cast<size_t>(aIndex)); }
  void Clear();

private:
  std::vector<TColor> theColors;
  std::unordered_map<TColor, int32_t> theIndex;
};

struct TExporterXLSX_NumberFormat {
  int32_t Id;
  std::u16string Text;
};

// The built-in formats with their fixed ids, then the custom ones from id 165 on.
class TExporterXLSX_NumberFormats {
public:
  TExporterXLSX_NumberFormats();
  // The list index of aText, appended when new.
  int32_t CreateAddNumberFormatUnique(std::u16string_view aText);
  // The id of that format.
  int32_t CreateAddNumberFormatUniqueId(std::u16string_view aText);
  int32_t Count() const { return static_cast<int32_t>(theFormats.size()); }
  const TExporterXLSX_NumberFormat& Get(int32_t aIndex) const { return theFormats.at(static_cast<size_t>(aIndex)); }

private:
  void Append(int32_t aId, std::u16string_view aText);
  std::vector<TExporterXLSX_NumberFormat> theFormats;
  TWbHashedStrings theIndex;  // its positions are list indexes
  int32_t theLargestId = 0;
};

class TExporterXLSX_StyleSheet {
public:
  // With aCreateEmptyStyle, entry 0 is the unformatted style of a fresh worksheet.
  TExporterXLSX_StyleSheet(TWbExport& aExport, bool aCreateEmptyStyle);

  // The cellXfs index of this style and number format.
  int32_t CreateAddStyleUnique(TExportCellStyle& aCellStyle, std::u16string_view aNumberFormat);
  // The entry aDefaultStyleIndex with the border lines that aCellStyle sets laid over it.
  int32_t CreateAddStyleUniqueApplyBorders(const TExportCellStyle& aCellStyle, std::u16string_view aNumberFormat,
                                           int32_t aDefaultStyleIndex);
  // Fills aCellStyle from entry aIndex; an index outside the list changes nothing.
  void ReadStyle(int32_t aIndex, TExportCellStyle& aCellStyle);
  void ExportXLSX(TWbZipArchive& aZip);

  int32_t Count() const { return static_cast<int32_t>(theCellXfs.size()); }
  // The conditional formats' styles, written as dxfs.
  TExporterXLSX_CondFormStyles& CondFormXfs() { return theCondFormXfs; }

private:
  TWbExport& theExport;
  TExporterXLSX_Fills theFills;
  TExporterXLSX_NumberFormats theNumFmts;
  std::vector<TExporterXLSX_Style> theCellXfs;
  TWbHashedStrings theFootPrintTable;  // its positions are cellXfs indexes
  TExporterXLSX_CondFormStyles theCondFormXfs;

  // The styles of the last few calls, by what their footprints are made of: the cells of a
  // sheet repeat a few styles column by column, and comparing the fields is far cheaper
  // than making and hashing a footprint for every cell.
  struct TRecentStyle {
    TCellHAlignment Alignment{};
    uint8_t Indent = 0;
    TCellVAlignment VAlignment{};
    bool WrapText = false;
    TColor BGColor = clNone;
    TExportFlowOrientation Orientation{};
    TExportCellRotation Rotation = 0;
    TExportCellProtection Protection;
    int32_t FontId = -1;
    int32_t BordersId = -1;
    std::u16string NumberFormat;
    int32_t Index = -1;  // -1: unused
  };
  // The index of a recent call's style equal to aStyle with aNumberFormat, else -1.
  int32_t RecentStyleIndex(const TExportCellStyle& aStyle, std::u16string_view aNumberFormat) const;
  void RememberRecentStyle(const TExportCellStyle& aStyle, std::u16string_view aNumberFormat, int32_t aIndex);
  std::array<TRecentStyle, 8> theRecent;
  size_t theRecentNext = 0;
};

// The elements of a font (b, i, strike, u, vertAlign, sz, color, then the name under
// aNameElement), appended to aNode.
void ExportFontXLSX(PXMLNode aNode, const TExportFont& aFont, const std::u16string& aNameElement);
// The run properties of a rich-text run shown in aFont: its elements as above, the name
// under "rFont", as UTF-8.
std::string GetXLSXRunProperties(const TExportFont& aFont);
