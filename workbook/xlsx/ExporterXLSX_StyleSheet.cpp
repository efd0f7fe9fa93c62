/*
 * Collects the distinct cell formats of one export and writes them out as the styles part. A cell
 * style comes in through CreateAddStyleUnique, which first compares it with a small ring of recent
 * styles, then looks up its footprint, and for a new footprint alone adds fill, number format and
 * one cellXfs entry. The entries hold positions in the font, border and fill lists, so the writers
 * emit those lists whole and in list order; a skipped or moved element would shift the look of
 * other cells. ExportXLSX reads the lists as they stand, so it belongs after the last style has
 * been added.
 */
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"

#include <limits>

#include "workbook/model/WbExport.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/zip/WbZip.h"

namespace {

// Lies above the 163 that WritesNumFmt tests, so that a custom format is written out with its
// text.
constexpr int32_t kFirstCustomFormatId = 165;

struct TSeededFormat {
  int32_t Id;
  const char16_t* Text;
};
// Id 0, the general format, has no text.
constexpr TSeededFormat kSeededFormats[] = {
    {0, u""},
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {9, u"0%"},
    {10, u"0.00%"},
    {11, u"0.00E+00"},
    {12, u"# ?/?"},
    {13, u"# ?\?/?\?"},
    {14, u"%sysdate%"},
    {15, u"d-mmm-yy"},
    {16, u"d-mmm"},
    {17, u"mmm-yy"},
    {18, u"h:mm am/pm"},
    {19, u"h:mm:ss am/pm"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {22, u"%sysdatetimews%"},
    {37, u"#,##0 ;(#,##0)"},
    {38, u"#,##0 ;[Red](#,##0)"},
    {39, u"#,##0.00;(#,##0.00)"},
    {40, u"#,##0.00;[Red](#,##0.00)"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mmss.0"},
    {48, u"##0.0E+0"},
    {49, u"@"},
};

// Tells which ids need their text in the file; readers know the others by id alone. None of the
// seeded ids falls in these ranges, so of the list built here just the custom formats, from 165
// on, pass.
bool WritesNumFmt(int32_t aId) { return aId > 163 || (aId >= 5 && aId <= 8) || (aId >= 41 && aId <= 44); }

const char16_t* VerticalText(TCellVAlignment aAlignment) {
  switch (aAlignment) {
    case TCellVAlignment::cavAuto: return u"";
    case TCellVAlignment::cavTop: return u"top";
    case TCellVAlignment::cavCenter: return u"center";
    case TCellVAlignment::cavBottom: return u"bottom";
    case TCellVAlignment::cavJustify: return u"justify";
    case TCellVAlignment::cavDistributed: return u"distributed";
  }
  // Reached only by a value outside the enumerators; the empty text stands for no alignment, as
  // for cavAuto.
  return u"";
}

std::u16string ARGB(TColor aColor) { return ColorToARGBText(aColor, true); }

void WriteNumFmts(PXMLNode aRoot, const TExporterXLSX_NumberFormats& aFormats) {
  PXMLNode numFmts = aRoot->AddChild(u"numFmts");
  for (int32_t i = 0; i < aFormats.Count(); ++i) {
    const TExporterXLSX_NumberFormat& format = aFormats.Get(i);
    if (!WritesNumFmt(format.Id)) continue;
    numFmts->AddChild(u"numFmt")
        ->SetAttribute(u"numFmtId", IntToStr(format.Id))
        ->SetAttribute(u"formatCode", WbExportSysFormatToFormat(format.Text));
  }
  // Set after the loop because the built-in formats are skipped: with the 28 seeds and two custom
  // formats the list counts 30, but the element has 2 children.
  numFmts->SetAttribute(u"count", IntToStr(numFmts->ChildCount()));
}

// An element's position here is the theFontId of the cellXfs entries, so the whole list is written
// in order, fonts that no cell uses included.
void WriteFonts(PXMLNode aRoot, const TExportFontList& aFonts) {
  PXMLNode fonts = aRoot->AddChild(u"fonts")->SetAttribute(u"count", IntToStr(aFonts.Count()));
  for (int32_t i = 0; i < aFonts.Count(); ++i) ExportFontXLSX(fonts->AddChild(u"font"), aFonts.GetI(i), u"name");
}

void WriteFills(PXMLNode aRoot, const TExporterXLSX_Fills& aFills) {
  PXMLNode fills = aRoot->AddChild(u"fills")->SetAttribute(u"count", IntToStr(aFills.Count()));
  for (int32_t i = 0; i < aFills.Count(); ++i) WritePatternFill(aFills.Get(i), false, fills->AddChild(u"fill"));
}

void WriteBorderLine(PXMLNode aBorder, const char16_t* aName, const TExportCellBorder& aLine) {
  PXMLNode line = aBorder->AddChild(aName);
  // A side without a line still gets its empty element; just the style and colour are left out.
  if (aLine.Style() == TCellBorderStyle::ebNone) return;
  line->SetAttribute(u"style", BorderStyleToXLSXText(aLine.Style()));
  line->AddChild(u"color")->SetAttribute(u"rgb", ARGB(aLine.Color()));
}

// The format has one diagonal element: it takes the up line, else the down line, and the
// border says which of the two directions are drawn.
void WriteDiagonal(PXMLNode aBorder, const TExportCellBorders& aLines) {
  const TExportCellBorder& up = aLines.GetI(TCellBorder::cbDiagonalUp);
  const TExportCellBorder& down = aLines.GetI(TCellBorder::cbDiagonalDown);
  const bool hasUp = up.Style() > TCellBorderStyle::ebNone;
  const bool hasDown = down.Style() > TCellBorderStyle::ebNone;
  // Unlike the four sides, a diagonal that is not drawn leaves no element at all.
  if (!hasUp && !hasDown) return;
  if (hasUp) aBorder->SetAttribute(u"diagonalUp", u"1");
  if (hasDown) aBorder->SetAttribute(u"diagonalDown", u"1");
  // When both directions are drawn with different lines, the up line's style and colour serve for
  // both, since there is one element to hold them.
  const TExportCellBorder& line = hasUp ? up : down;
  aBorder->AddChild(u"diagonal")
      ->SetAttribute(u"style", BorderStyleToXLSXText(line.Style()))
      ->AddChild(u"color")
      ->SetAttribute(u"rgb", ARGB(line.Color()));
}

void WriteBorders(PXMLNode aRoot, const TExportCellBordersList& aBorders) {
  PXMLNode borders = aRoot->AddChild(u"borders")->SetAttribute(u"count", IntToStr(aBorders.Count()));
  for (int32_t i = 0; i < aBorders.Count(); ++i) {
    const TExportCellBorders& lines = aBorders.GetI(i);
    PXMLNode border = borders->AddChild(u"border");
    WriteBorderLine(border, u"left", lines.GetI(TCellBorder::cbLeft));
    WriteBorderLine(border, u"right", lines.GetI(TCellBorder::cbRight));
    WriteBorderLine(border, u"top", lines.GetI(TCellBorder::cbTop));
    WriteBorderLine(border, u"bottom", lines.GetI(TCellBorder::cbBottom));
    // The diagonal comes last because the format fixes the order of a border's children: left,
    // right, top, bottom, diagonal.
    WriteDiagonal(border, lines);
  }
}

// Writes the one base format that the xfId of 0 in WriteCellXfs refers to; without it those
// references would point at nothing.
void WriteCellStyleXfs(PXMLNode aRoot) {
  aRoot->AddChild(u"cellStyleXfs")
      ->SetAttribute(u"count", u"1")
      ->AddChild(u"xf")
      ->SetAttribute(u"numFmtId", u"0")
      ->SetAttribute(u"fontId", u"0")
      ->SetAttribute(u"fillId", u"0")
      ->SetAttribute(u"borderId", u"0");
}

// Locked and not hidden is what the format assumes for a cell that says nothing, so WriteCellXfs
// leaves the protection out in that case. An empty set is not equal to it and is written, as an
// unlocked cell.
bool OnlyLocked(TExportCellProtection aProtection) {
  return aProtection == TExportCellProtection{TExportCellProtectionFlag::ecpLocked};
}

void WriteAlignment(PXMLNode aXf, const TExporterXLSX_Style& aStyle) {
  PXMLNode alignment = aXf->AddChild(u"alignment");
  if (aStyle.theAlignment != TCellHAlignment::cahAuto)
    alignment->SetAttribute(u"horizontal", HAlignToXLSXText(aStyle.theAlignment));
  if (aStyle.theVAlignment != TCellVAlignment::cavAuto)
    alignment->SetAttribute(u"vertical", VerticalText(aStyle.theVAlignment));
  if (aStyle.theWrapText) alignment->SetAttribute(u"wrapText", u"1");
  // 255 is the format's value for letters stacked from top to bottom. It shares the attribute with
  // the angle, so a rotation is ignored for such a style.
  if (aStyle.theOrientation == TExportFlowOrientation::efoTopToBottom)
    alignment->SetAttribute(u"textRotation", u"255");
  else if (aStyle.theRotation != 0)
    alignment->SetAttribute(u"textRotation", IntToStr(aStyle.theRotation >= 0 ? aStyle.theRotation : 90 - aStyle.theRotation));
  // An indent is written just for left and right alignment; with another alignment it stays in the
  // style but does not reach the file.
  if (aStyle.theIndent != 0 &&
      (aStyle.theAlignment == TCellHAlignment::cahLeft || aStyle.theAlignment == TCellHAlignment::cahRight))
    alignment->SetAttribute(u"indent", IntToStr(aStyle.theIndent));
}

void WriteCellXfs(PXMLNode aRoot, const std::vector<TExporterXLSX_Style>& aCellXfs) {
  PXMLNode cellXfs = aRoot->AddChild(u"cellXfs")->SetAttribute(u"count", IntToStr(static_cast<int64_t>(aCellXfs.size())));
  for (const TExporterXLSX_Style& style : aCellXfs) {
    // A negative number format id falls back to 0, the general format.
    PXMLNode xf = cellXfs->AddChild(u"xf")
                      ->SetAttribute(u"numFmtId", IntToStr(style.theNumFmtId < 0 ? 0 : style.theNumFmtId))
                      ->SetAttribute(u"fontId", IntToStr(style.theFontId))
                      ->SetAttribute(u"fillId", IntToStr(style.theFillId))
                      ->SetAttribute(u"borderId", IntToStr(style.theBorderId))
                      ->SetAttribute(u"xfId", u"0")
                      ->SetAttribute(u"applyFont", u"1")
                      ->SetAttribute(u"applyFill", u"1")
                      ->SetAttribute(u"applyAlignment", u"1");
    const bool protection = !OnlyLocked(style.theProtection);
    if (protection) xf->SetAttribute(u"applyProtection", u"1");
    // The alignment has to be added before the protection, as the format fixes the order of an
    // xf's children.
    WriteAlignment(xf, style);
    if (protection)
      xf->AddChild(u"protection")
          ->SetAttribute(u"hidden", style.theProtection.Contains(TExportCellProtectionFlag::ecpFormulaHidden) ? u"1" : u"0")
          ->SetAttribute(u"locked", style.theProtection.Contains(TExportCellProtectionFlag::ecpLocked) ? u"1" : u"0");
  }
}

// A dxf fill has the colour as its background alone: beside an indexed background, readers
// show the foreground black.
void WriteDxfs(PXMLNode aRoot, const TExporterXLSX_CondFormStyles& aStyles) {
  // With no conditional styles the element is left out altogether, rather than written with a
  // count of 0.
  if (aStyles.Count() == 0) return;
  PXMLNode dxfs = aRoot->AddChild(u"dxfs")->SetAttribute(u"count", IntToStr(aStyles.Count()));
  for (int32_t i = 0; i < aStyles.Count(); ++i) {
    const TExporterXLSX_CondFormStyle& style = aStyles.Get(i);
    PXMLNode dxf = dxfs->AddChild(u"dxf");
    // A dxf states differences from the cell's own format, so font and fill appear only where the
    // style sets something.
    if (style.theFontColor != clNone || !style.theFontStyle.AllAuto()) {
      TExportFont font;
      // The size of -1 makes ExportFontXLSX leave out the sz element, so the cell keeps its own
      // size. A colour of clNone is left out in the same way.
      font.SetSize(-1).SetColor(style.theFontColor);
      font.Style() = style.theFontStyle;
      ExportFontXLSX(dxf->AddChild(u"font"), font, u"name");
    }
    if (style.theBGColor != clNone) WritePatternFill(style.theBGColor, true, dxf->AddChild(u"fill"));
  }
}

}  // namespace

// Shared by the cell fonts, the dxf fonts and the rich-text runs. What the font leaves open gets
// no element: automatic flags and underline, a negative size, the colour clNone and an empty name.
// The order of the calls is the order of the elements in the file.
void ExportFontXLSX(PXMLNode aNode, const TExportFont& aFont, const std::u16string& aNameElement) {
  const TExportFontStyle& style = aFont.Style();
  // Three outcomes: yes adds the bare element, which means on; no adds it with val 0, which turns
  // the property off explicitly; any other value adds nothing and leaves it open.
  const auto flag = [aNode](const char16_t* aName, TExportFontStyleBIS aValue) {
    if (aValue == TExportFontStyleBIS::efsYes) aNode->AddChild(aName);
    if (aValue == TExportFontStyleBIS::efsNo) aNode->AddChild(aName)->SetAttribute(u"val", u"0");
  };
  flag(u"b", style.Bold());
  flag(u"i", style.Italic());
  flag(u"strike", style.StrikeOut());
  switch (style.Underline()) {
    case TExportFontStyleUnderline::efuAuto: break;
    case TExportFontStyleUnderline::efuSingle: aNode->AddChild(u"u"); break;
    case TExportFontStyleUnderline::efuDouble: aNode->AddChild(u"u")->SetAttribute(u"val", u"double"); break;
    case TExportFontStyleUnderline::efuSingleAccounting:
      aNode->AddChild(u"u")->SetAttribute(u"val", u"singleAccounting");
      break;
    case TExportFontStyleUnderline::efuDoubleAccounting:
      aNode->AddChild(u"u")->SetAttribute(u"val", u"doubleAccounting");
      break;
    // An explicit none differs from efuAuto: it switches an underline off, where efuAuto says
    // nothing about it.
    case TExportFontStyleUnderline::efuNo: aNode->AddChild(u"u")->SetAttribute(u"val", u"none"); break;
  }
  if (style.Escapement() == TExportFontStyleEscapement::efeSuperscript)
    aNode->AddChild(u"vertAlign")->SetAttribute(u"val", u"superscript");
  if (style.Escapement() == TExportFontStyleEscapement::efeSubscript)
    aNode->AddChild(u"vertAlign")->SetAttribute(u"val", u"subscript");
  if (aFont.Size() >= 0) aNode->AddChild(u"sz")->SetAttribute(u"val", IntToStr(aFont.Size()));
  if (aFont.Color() != clNone) aNode->AddChild(u"color")->SetAttribute(u"rgb", ARGB(aFont.Color()));
  if (!aFont.Name().empty()) aNode->AddChild(aNameElement)->SetAttribute(u"val", aFont.Name());
}

std::string GetXLSXRunProperties(const TExportFont& aFont) {
  TXMLDocument document;
  // The elements go straight under the document node, so the result is a row of sibling elements
  // with no enclosing element around them.
  ExportFontXLSX(document.Node(), aFont, u"rFont");
  return document.XML_UTF8(TXMLIndentType::itNone);
}

// ---- TExporterXLSX_Fills ----

TExporterXLSX_Fills::TExporterXLSX_Fills() {
  // The order matters: the format reserves the first two fills for none and gray125, so clNone
  // must be 0 and clBtnFace 1. The first other colour then gets 2.
  CreateAddFillUnique(clNone);
  CreateAddFillUnique(clBtnFace);
}

int32_t TExporterXLSX_Fills::CreateAddFillUnique(TColor aColor) {
  // Count() is taken before the colour is appended, so it is the position the new colour will
  // have. For a known colour try_emplace changes nothing and place holds the earlier index.
  const auto [place, added] = theIndex.try_emplace(aColor, Count());
  if (added) theColors.push_back(aColor);
  return place->second;
}

// The two containers describe the same list and must be emptied together, or the index would
// return positions that no longer exist. The two reserved fills go as well, so the next colour
// added gets 0.
void TExporterXLSX_Fills::Clear() {
  theColors.clear();
  theIndex.clear();
}

// ---- TExporterXLSX_NumberFormats ----

TExporterXLSX_NumberFormats::TExporterXLSX_NumberFormats() {
  for (const TSeededFormat& format : kSeededFormats) Append(format.Id, format.Text);
}

// Adds to the index and the list in step, so that a position in one is a position in the other.
// The text must not be in the list yet: the seeds are all different, and
// CreateAddNumberFormatUnique looks first.
void TExporterXLSX_NumberFormats::Append(int32_t aId, std::u16string_view aText) {
  theIndex.Add(aText);
  theFormats.push_back({aId, std::u16string(aText)});
  theLargestId = std::max(theLargestId, aId);
}

int32_t TExporterXLSX_NumberFormats::CreateAddNumberFormatUnique(std::u16string_view aText) {
  const int32_t index = theIndex.IndexOf(aText);
  if (index >= 0) return index;
  // The largest id is 49 after seeding, so the first custom text gets 165; from then on it is the
  // largest plus one, 166 and so on. The upper bound keeps the addition from overflowing.
  const bool continues = theLargestId >= kFirstCustomFormatId - 1 && theLargestId < std::numeric_limits<int32_t>::max();
  Append(continues ? theLargestId + 1 : kFirstCustomFormatId, aText);
  return Count() - 1;
}

// List index and id are different numbers: "0%" is at index 5 but has the id 9, and the first
// custom format is at index 28 with the id 165. Cells need the id. An empty text finds the first
// seed and gives 0.
int32_t TExporterXLSX_NumberFormats::CreateAddNumberFormatUniqueId(std::u16string_view aText) {
  const int32_t index = CreateAddNumberFormatUnique(aText);
  return index < 0 ? 0 : theFormats[static_cast<size_t>(index)].Id;
}

// ---- TExporterXLSX_StyleSheet ----

TExporterXLSX_StyleSheet::TExporterXLSX_StyleSheet(TWbExport& aExport, bool aCreateEmptyStyle) : theExport(aExport) {
  if (!aCreateEmptyStyle) {
    // This sheet starts with no entries and no fills, not even the two reserved ones.
    theFills.Clear();
    return;
  }
  // Entry 0 is the style of a fresh worksheet, so that unformatted cells and sheets use it.
  TExportCellStyle fresh(&theExport);
  CreateAddStyleUnique(fresh, u"");
}

// Compares font and borders by id, so the caller must have stored them in the workbook's lists
// first. A field that becomes part of the footprint must be compared here too, or two different
// styles would share an index.
int32_t TExporterXLSX_StyleSheet::RecentStyleIndex(const TExportCellStyle& aStyle,
                                                   std::u16string_view aNumberFormat) const {
  for (const TRecentStyle& recent : theRecent) {
    if (recent.Index >= 0 && recent.FontId == aStyle.FontId() && recent.BordersId == aStyle.BordersId() &&
        recent.Alignment == aStyle.Alignment() && recent.Indent == aStyle.Indent() &&
        recent.VAlignment == aStyle.VAlignment() && recent.WrapText == aStyle.WrapText() &&
        recent.BGColor == aStyle.BGColor() && recent.Orientation == aStyle.Orientation() &&
        recent.Rotation == aStyle.Rotation() && recent.Protection.Bits() == aStyle.Protection().Bits() &&
        recent.NumberFormat == aNumberFormat)
      return recent.Index;
  }
  return -1;
}

void TExporterXLSX_StyleSheet::RememberRecentStyle(const TExportCellStyle& aStyle, std::u16string_view aNumberFormat,
                                                   int32_t aIndex) {
  // The values follow the order in which TRecentStyle declares its fields. FontId and BordersId
  // have the same type, so swapping them would compile and go unnoticed.
  theRecent[theRecentNext] = {aStyle.Alignment(), aStyle.Indent(),   aStyle.VAlignment(),
                              aStyle.WrapText(),  aStyle.BGColor(),  aStyle.Orientation(),
                              aStyle.Rotation(),  aStyle.Protection(), aStyle.FontId(),
                              aStyle.BordersId(), std::u16string(aNumberFormat), aIndex};
  // Wraps from 7 to 0, so a ninth style replaces the one remembered first. A hit in
  // RecentStyleIndex does not renew its slot.
  theRecentNext = (theRecentNext + 1) % theRecent.size();
}

int32_t TExporterXLSX_StyleSheet::CreateAddStyleUnique(TExportCellStyle& aCellStyle, std::u16string_view aNumberFormat) {
  // Must come first: it brings the font and border ids up to date, and both the recent styles and
  // the new entry rely on them.
  aCellStyle.StoreFontAndBorders();
  if (const int32_t recent = RecentStyleIndex(aCellStyle, aNumberFormat); recent >= 0) return recent;
  bool isNew = false;
  // The table gives a known footprint its old position and a new one the next position.
  const int32_t index = theFootPrintTable.Add(aCellStyle.FootPrint(aNumberFormat), isNew);
  RememberRecentStyle(aCellStyle, aNumberFormat, index);
  if (!isNew) return index;
  TExporterXLSX_Style style;
  style.theFontId = aCellStyle.FontId();
  style.theBorderId = aCellStyle.BordersId();
  style.theFillId = theFills.CreateAddFillUnique(aCellStyle.BGColor());
  style.theNumFmtId = theNumFmts.CreateAddNumberFormatUniqueId(aNumberFormat);
  style.theAlignment = aCellStyle.Alignment();
  style.theVAlignment = aCellStyle.VAlignment();
  style.theIndent = aCellStyle.Indent();
  style.theWrapText = aCellStyle.WrapText();
  style.theOrientation = aCellStyle.Orientation();
  style.theRotation = aCellStyle.Rotation();
  style.theProtection = aCellStyle.Protection();
  // Exactly one entry is appended per new footprint, which keeps table positions equal to cellXfs
  // indexes. An early return between the table's Add and this line would shift later styles.
  theCellXfs.push_back(style);
  return index;
}

// Of aCellStyle just the borders count; font, fill, alignment and the rest come from the default
// entry. The number format is the one passed in, not the entry's. If the default index is outside
// the list, the borders are laid over a fresh style.
int32_t TExporterXLSX_StyleSheet::CreateAddStyleUniqueApplyBorders(const TExportCellStyle& aCellStyle,
                                                                   std::u16string_view aNumberFormat,
                                                                   int32_t aDefaultStyleIndex) {
  TExportCellStyle merged(&theExport);
  ReadStyle(aDefaultStyleIndex, merged);
  merged.Borders().AssignNoDefaults(aCellStyle.Borders_ReadOnly());
  return CreateAddStyleUnique(merged, aNumberFormat);
}

// The reverse of CreateAddStyleUnique, except that the number format is not handed back, as a cell
// style has no place for it here.
void TExporterXLSX_StyleSheet::ReadStyle(int32_t aIndex, TExportCellStyle& aCellStyle) {
  if (aIndex < 0 || aIndex >= Count()) return;
  const TExporterXLSX_Style& style = theCellXfs[static_cast<size_t>(aIndex)];
  aCellStyle.Font() = theExport.Fonts().GetI(style.theFontId);
  aCellStyle.Borders() = theExport.Borders().GetI(style.theBorderId);
  aCellStyle.SetAlignment(style.theAlignment);
  aCellStyle.SetVAlignment(style.theVAlignment);
  aCellStyle.SetIndent(style.theIndent);
  aCellStyle.SetWrapText(style.theWrapText);
  aCellStyle.SetOrientation(style.theOrientation);
  aCellStyle.SetRotation(style.theRotation);
  aCellStyle.SetProtection(style.theProtection);
  // A fill id outside the list leaves the background colour of aCellStyle as it was.
  if (style.theFillId >= 0 && style.theFillId < theFills.Count()) aCellStyle.SetBGColor(theFills.Get(style.theFillId));
}

void TExporterXLSX_StyleSheet::ExportXLSX(TWbZipArchive& aZip) {
  TXMLDocument document(u"styleSheet", true);
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsTrim);
  PXMLNode root = document.DocumentElement();
  root->SetAttribute(u"xmlns", u"http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  // The format prescribes this order of the root's children, from numFmts to dxfs, so the calls
  // cannot be rearranged.
  WriteNumFmts(root, theNumFmts);
  WriteFonts(root, theExport.Fonts());
  WriteFills(root, theFills);
  WriteBorders(root, theExport.Borders());
  WriteCellStyleXfs(root);
  WriteCellXfs(root, theCellXfs);
  WriteDxfs(root, theCondFormXfs);
  TMemoryStream stream;
  document.SaveToStream(stream);
  // Saving leaves the position at the end of the text; it goes back to the start so that the
  // archive reads the part from its first byte.
  stream.SetPosition(0);
  aZip.AddFromStream(u"xl/styles.xml", stream, TWbZipCompression::zcDeflate);
}
