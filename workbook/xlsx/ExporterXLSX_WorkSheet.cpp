#include "workbook/xlsx/ExporterXLSX_WorkSheet.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <deque>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/lists/DoubleList.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/FormulaParser.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"
#include "workbook/xlsx/ExporterXLSX_Chain.h"
#include "workbook/xlsx/ExporterXLSX_Comments.h"
#include "workbook/xlsx/ExporterXLSX_CondFormStyles.h"
#include "workbook/xlsx/ExporterXLSX_DataValidation.h"
#include "workbook/xlsx/ExporterXLSX_Drawings.h"
#include "workbook/xlsx/ExporterXLSX_MemoryStreamList.h"
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"
#include "workbook/xlsx/ExporterXLSX_TextPart.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"
#include "workbook/xml/WbXmlEmitter.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbZip.h"

namespace {

// The link targets of one sheet in the order met (duplicates kept) and the hyperlinks
// element they are listed in.
class TExporterXLSX_HyperLinks {
public:
  explicit TExporterXLSX_HyperLinks(PXMLNode aNode) : theHyperLinksNode(aNode) {}
  // Lists a link of the cell block aRef; answers its 1-based position.
  int Add(const std::u16string& aTarget, const std::u16string& aRef);
  const std::vector<std::u16string>& Targets() const { return theHyperLinksList; }

private:
  std::vector<std::u16string> theHyperLinksList;
  PXMLNode theHyperLinksNode;
};

// The style a merged block gives the cells it covers in the rows below its first.
struct TExporterXLSX_ForceRangeStyle {
  int Col, Row, ColSpan, RowSpan, StyleIndex;
  int LastCol() const { return Col + ColSpan - 1; }
  int LastRow() const { return Row + RowSpan - 1; }
  bool Covers(int aCol, int aRow) const { return aCol >= Col && aCol <= LastCol() && aRow >= Row && aRow <= LastRow(); }
};

// The blocks still open as rows pass; lookups drop the blocks that no later cell can meet.
class TExporterXLSX_ForceRangeStyles {
public:
  void Add(const TExporterXLSX_ForceRangeStyle& aStyle) { theStyles.push_back(aStyle); }
  // The style index of the last-added block covering the cell, else -1.
  int FindStyle(int aCol, int aRow);
  // The largest last column of the blocks covering row aRow, else -1.
  int LastColWithStyle(int aRow);
  // The largest last row of all blocks, else -1.
  int LastRowWithStyle() const;

private:
  std::vector<TExporterXLSX_ForceRangeStyle> theStyles;
};

// ---- TExporterXLSX_HyperLinks ----

int TExporterXLSX_HyperLinks::Add(const std::u16string& aTarget, const std::u16string& aRef) {
  theHyperLinksList.push_back(aTarget);
  const int position = static_cast<int>(theHyperLinksList.size());
  theHyperLinksNode->AddChild(u"hyperlink")->SetAttribute(u"ref", aRef)->SetAttribute(u"r:id", u"rId" + IntToStr(position));
  return position;
}

// ---- TExporterXLSX_ForceRangeStyles ----

int TExporterXLSX_ForceRangeStyles::FindStyle(int aCol, int aRow) {
  int found = -1;
  for (size_t i = theStyles.size(); i-- > 0;) {
    const TExporterXLSX_ForceRangeStyle& style = theStyles[i];
    if (style.LastRow() < aRow || (style.LastRow() == aRow && style.LastCol() < aCol)) {
      theStyles.erase(theStyles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (found < 0 && style.Covers(aCol, aRow)) found = style.StyleIndex;
  }
  return found;
}

int TExporterXLSX_ForceRangeStyles::LastColWithStyle(int aRow) {
  std::erase_if(theStyles, [aRow](const TExporterXLSX_ForceRangeStyle& aStyle) { return aStyle.LastRow() < aRow; });
  int last = -1;
  for (const TExporterXLSX_ForceRangeStyle& style : theStyles)
    if (style.Row <= aRow) last = std::max(last, style.LastCol());
  return last;
}

int TExporterXLSX_ForceRangeStyles::LastRowWithStyle() const {
  int last = -1;
  for (const TExporterXLSX_ForceRangeStyle& style : theStyles) last = std::max(last, style.LastRow());
  return last;
}

// Stands inside sheetData while the skeleton is built; never reaches the output.
constexpr std::string_view kSplice = "{96C15ADC-8247-42E4-A5CD-659EA20A8AC0}";
constexpr int kChunkCells = 10000;
// Rows measured at a time, few enough that their texts stay in the cache until written.
constexpr int kMeasuredRows = 256;
constexpr double kMaxColumnWidth = 255.99609375;
constexpr double kInchesPerCentimetre = 0.393700787401574825;

std::u16string CellRef(int aCol, int aRow) { return ColIndexToLetters(aCol) + IntToStr(static_cast<int64_t>(aRow) + 1); }

// "B3", or "B3:D5" for a block of more than one cell.
std::u16string BlockRef(int aCol, int aRow, int aColSpan, int aRowSpan) {
  std::u16string ref = CellRef(aCol, aRow);
  if (aColSpan > 1 || aRowSpan > 1) ref += u":" + CellRef(aCol + aColSpan - 1, aRow + aRowSpan - 1);
  return ref;
}

bool WritesSharedString(const TExportCellString& aCell) {
  return !aCell.Text().empty() && (aCell.UseSharedStrings() || aCell.HasRichText()) && !aCell.FormulaAssigned();
}

int32_t AddSharedString(TWbXLSXSharedStrings_Export& aStrings, const TExportCellString& aCell) {
  if (!aCell.HasRichText()) return aStrings.Add(aCell.StoredText());
  TStringRichTextTagTextList runs;
  aCell.FillTextList(runs, false);
  return aStrings.Add(runs);
}

struct TProtectionAttribute {
  TExportWorkSheetProtectionOption Option;
  const char16_t* Name;
  bool AllowedByDefault;
};
constexpr TProtectionAttribute kProtectionAttributes[] = {
    {TExportWorkSheetProtectionOption::epoSelectLockedCells, u"selectLockedCells", true},
    {TExportWorkSheetProtectionOption::epoSelectUnlockedCells, u"selectUnlockedCells", true},
    {TExportWorkSheetProtectionOption::epoFormatCells, u"formatCells", false},
    {TExportWorkSheetProtectionOption::epoFormatColumns, u"formatColumns", false},
    {TExportWorkSheetProtectionOption::epoFormatRows, u"formatRows", false},
    {TExportWorkSheetProtectionOption::epoInsertColumns, u"insertColumns", false},
    {TExportWorkSheetProtectionOption::epoInsertRows, u"insertRows", false},
    {TExportWorkSheetProtectionOption::epoInsertHyperlinks, u"insertHyperlinks", false},
    {TExportWorkSheetProtectionOption::epoDeleteColumns, u"deleteColumns", false},
    {TExportWorkSheetProtectionOption::epoDeleteRows, u"deleteRows", false},
    {TExportWorkSheetProtectionOption::epoSort, u"sort", false},
    {TExportWorkSheetProtectionOption::epoUseAutoFilter, u"autoFilter", false},
    {TExportWorkSheetProtectionOption::epoUsePivotTables, u"pivotTables", false},
};

// The legacy 16-bit password verifier of the spreadsheet format; only ASCII passwords.
uint16_t SheetPasswordHash(std::u16string_view aPassword) {
  uint32_t hash = 0;
  for (size_t i = 0; i < aPassword.size(); ++i) {
    if (aPassword[i] > 127) throw EWbExportException(WbExportLngInvalidPasswordChars);
    const uint32_t value = aPassword[i] & 0x7FFF;
    const unsigned shift = static_cast<unsigned>((i + 1) % 15);
    hash ^= ((value << shift) | (value >> (15 - shift))) & 0x7FFF;
  }
  return static_cast<uint16_t>(hash ^ aPassword.size() ^ 0xCE4B);
}

// One cell element of a chunk as the ordered pass leaves it: the cell, or none for an
// empty cell that only carries a style (a covered or forced cell), and what the pass gave it.
// A row's elements are its columns from 0 on, one each.
struct TSheetDataCell {
  const TExportCell* Cell;
  int32_t Style;
  int32_t SharedString;  // the index of the cell's text in the shared strings, else -1
};

// One row element of a chunk: its attributes, and its cells up to EndCell.
struct TSheetDataRow {
  int32_t Index;
  int32_t Style;  // -1: none
  double Height;  // pixels; below 0: none
  bool CustomHeight;
  bool Hidden;
  int32_t Level;
  size_t EndCell;
};

// The rows of one chunk. The ordered pass on the save's thread fills it, then the worker
// that deflates the chunk formats it; the cells it names stay until it is formatted.
struct TSheetDataChunk {
  std::vector<TSheetDataRow> Rows;
  std::vector<TSheetDataCell> Cells;
  // The rows below it are formatted once Formatted is set.
  int32_t EndRow = 0;
  std::atomic<bool> Formatted{false};
};

// Formats the rows of a chunk from the chunk and the cells themselves. It only reads the
// model, so that it may run on any thread while the save's thread goes on.
class TSheetDataFormatter {
public:
  TSheetDataFormatter(TWbXmlEmitter& aXml, bool aUse1904) : theXml(aXml), theUse1904(aUse1904) {}
  void Write(const TSheetDataChunk& aChunk);

private:
  void WriteRow(const TSheetDataRow& aRow, const TSheetDataCell* aCell, const TSheetDataCell* aEnd);
  void WriteRowAttributes(const TSheetDataRow& aRow);
  void WriteEmptyCell(int aCol, int aRow, int aStyle);

  void WriteCell(const TExportCell& aCell, int aCol, int aRow, int aStyle, int32_t aSharedString);
  void WriteStringValue(const TExportCellString& aCell, int32_t aSharedString);
  void WriteBooleanValue(const TExportCellBoolean& aCell);
  void WriteDateTimeValue(const TExportCellDateTime& aCell);
  void WriteNumberValue(const TExportCellCustomNumber& aCell);
  void WriteFormula(const TExportCell& aCell);
  void OpenCell(int aCol, int aRow, int aStyle);
  TWbXmlEmitter& Xml() { return theXml; }

  TWbXmlEmitter& theXml;
  bool theUse1904;
  // The inline text of the cell being written.
  std::string theItem;
  // The number text of the value being written.
  std::string theNumber;
};

// The sheet being written and everything its steps share.
class TWorkSheetWriter {
public:
  TWorkSheetWriter(TExporterXLSX_WorkSheetContext& aContext, TExportWorkSheet& aSheet);
  void Write();

private:
  void BuildSkeleton();
  void WriteSheetPr(PXMLNode aRoot);
  void WriteSheetViews(PXMLNode aRoot);
  void WriteSheetFormatPr(PXMLNode aRoot);
  void WriteSheetProtection(PXMLNode aRoot);
  void WritePageSetup(PXMLNode aRoot);
  void WriteHeaderFooter(PXMLNode aRoot);

  void WriteRows();
  void SaveOnTheFly(int aRow);
  void StartSheetDataChunk(int aRow, bool aOpenNext);
  void FormatChunk();
  bool PlannedRowsStayUnchanged() const;
  void FreeFormattedCells();
  void MeasureRowsAhead(int aRow);
  void PlanRow(TExportRow& aRow);
  TSheetDataRow RowAttributes(TExportRow& aRow);
  void PlanCells(TExportRow& aRow);
  void PlanCell(TExportCell& aCell, int aCol, int aRow, int aStyle);
  void PlanEmptyCell(int aStyle) { theChunk->Cells.push_back({nullptr, aStyle, -1}); }
  void PlanForcedRangeCells(int aRow, int aFromCol, TExportRow* aRowObject);
  int ForcedCellStyle(int aCol, int aRow, TExportRow* aRowObject);

  void FinishSkeleton();
  void WriteRangeLists();
  void WriteColumns();
  int ColumnStyle(int aCol, bool& aHidden, int& aLevel);
  void RemoveIfEmpty(PXMLNode& aNode);
  void WriteBreaksCount(PXMLNode& aNode);
  void WriteSheetRels();
  void RegisterSheetObjects(const TExportCell& aCell, int aCol, int aRow);
  void WriteSheetObjects();
  void AddSheetPart();

  int StyleOf(TExportCellStyle& aStyle, const std::u16string& aNumberFormat) {
    return theContext.StyleSheet.CreateAddStyleUnique(aStyle, aNumberFormat);
  }
  double DefaultColWidth() { return theContext.Exporter.SheetDefaultColWidth(theSheet); }
  std::u16string WidthText(double aPixels) {
    const double digit = theSheet.ExportObject()->StandardFontDigitWidth();
    return FloatToXMLText(std::max(std::min(aPixels / digit, kMaxColumnWidth), 0.0));
  }

  TExporterXLSX_WorkSheetContext& theContext;
  TExportWorkSheet& theSheet;
  TWbExport& theExport;
  TXMLDocument theDocument;
  PXMLNode theDimension = nullptr, theCols = nullptr, theMergeCells = nullptr,
           theDataValidations = nullptr, theHyperLinksNode = nullptr, theRowBreaks = nullptr,
           theColBreaks = nullptr;
  TDoubleList theColWidths, theRowHeights;
  TExporterXLSX_ForceRangeStyles theForcedStyles;
  std::unique_ptr<TExporterXLSX_HyperLinks> theHyperLinks;
  TExporterXLSX_Drawings theDrawings;
  TExporterXLSX_CommentsInWorkSheet theComments;
  // The relationship ids of the sheet's drawing and VML parts, -1 for none.
  int theDrawingId = -1;
  int theVmlId = -1;
  TExporterXLSX_MemoryStreamList theChunkList;
  std::unique_ptr<TExporterXLSX_Chunks> theChunks;
  // The chunk being planned, and those handed on until they are formatted.
  std::shared_ptr<TSheetDataChunk> theChunk;
  std::deque<std::shared_ptr<TSheetDataChunk>> theChunksInFormatting;
  int32_t theFormattedRows = 0;
  // The rows saved on the fly at, whose written cells are to be freed once the rows before
  // them are formatted.
  std::deque<int32_t> theCellsToFree;
  int theCellCounter = 1;
  int theMaxCellCount = 0;
};

TWorkSheetWriter::TWorkSheetWriter(TExporterXLSX_WorkSheetContext& aContext, TExportWorkSheet& aSheet)
    : theContext(aContext),
      theSheet(aSheet),
      theExport(*aSheet.ExportObject()),
      theDocument(u"worksheet", true),
      theChunkList([this](int aPosition, int aCount) {
        theExport.NotifyProgress(TExportProgressNotificationType::epnCompress, aPosition, aCount, u"");
      }) {
  theDocument.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsTrim);
  theDocument.WriterSettings().SetWriteBOM(false);
  theDocument.WriterSettings().LineBreak = TXMLLineBreak::lbCRLF;
  theSheet.CalculateColWidths(theContext.Exporter, theColWidths);
}

void TWorkSheetWriter::Write() {
  BuildSkeleton();
  WriteRows();
  FinishSkeleton();
  WriteColumns();
  WriteSheetRels();
  WriteSheetObjects();
  AddSheetPart();
}

// ---- the skeleton ----

void TWorkSheetWriter::BuildSkeleton() {
  PXMLNode root = theDocument.DocumentElement();
  root->SetAttribute(u"xmlns", u"http://schemas.openxmlformats.org/spreadsheetml/2006/main")
      ->SetAttribute(u"xmlns:r", u"http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  WriteSheetPr(root);
  theDimension = root->AddChild(u"dimension");
  WriteSheetViews(root);
  WriteSheetFormatPr(root);
  theCols = root->AddChild(u"cols");
  root->AddChild(u"sheetData")->AddText(Utf8ToString(kSplice));
  WriteSheetProtection(root);
  theSheet.WindowSettings().ExportXLSXAutoFilter(root);
  theMergeCells = root->AddChild(u"mergeCells");
  theDataValidations = root->AddChild(u"dataValidations");
  theHyperLinksNode = root->AddChild(u"hyperlinks");
  theHyperLinks = std::make_unique<TExporterXLSX_HyperLinks>(theHyperLinksNode);
  WritePageSetup(root);
  WriteHeaderFooter(root);
  theRowBreaks = root->AddChild(u"rowBreaks");
  theColBreaks = root->AddChild(u"colBreaks");
}

void TWorkSheetWriter::WriteSheetPr(PXMLNode aRoot) {
  const TExportWindowSettings& window = theSheet.WindowSettings();
  PXMLNode sheetPr = aRoot->AddChild(u"sheetPr");
  if (!theSheet.CodeName().empty()) sheetPr->SetAttribute(u"codeName", theSheet.CodeName());
  if (window.TabColor() != clNone) sheetPr->AddChild(u"tabColor")->SetAttribute(u"rgb", ColorToARGBText(window.TabColor(), true));
  sheetPr->AddChild(u"outlinePr")
      ->SetAttribute(u"summaryBelow", window.ShowGroupButtonsTopRow() ? u"0" : u"1")
      ->SetAttribute(u"summaryRight", window.ShowGroupButtonsLeftCol() ? u"0" : u"1");
  if (theSheet.PageSettings().ScaleType() == TExportScaleType::estFitToPage)
    sheetPr->AddChild(u"pageSetUpPr")->SetAttribute(u"fitToPage", u"1");
}

void TWorkSheetWriter::WriteSheetViews(PXMLNode aRoot) {
  const TExportWindowSettings& window = theSheet.WindowSettings();
  PXMLNode view = aRoot->AddChild(u"sheetViews")->AddChild(u"sheetView");
  if (window.View() == TExportWorksheetView::ewvPageBreakPreview) view->SetAttribute(u"view", u"pageBreakPreview");
  if (window.View() == TExportWorksheetView::ewvPageLayout) view->SetAttribute(u"view", u"pageLayout");
  if (window.Scale() != 100) view->SetAttribute(u"zoomScale", IntToStr(window.Scale()));
  if (window.ShowFormulas()) view->SetAttribute(u"showFormulas", u"1");
  if (!window.ShowZeros()) view->SetAttribute(u"showZeros", u"0");
  if (!window.ShowGridLines()) view->SetAttribute(u"showGridLines", u"0");
  if (!window.ShowHeaders()) view->SetAttribute(u"showRowColHeaders", u"0");
  const TExportCellAddress& topLeft = window.TopLeftCell();
  if (topLeft.Col() > 0 || topLeft.Row() > 0) view->SetAttribute(u"topLeftCell", CellRef(topLeft.Col(), topLeft.Row()));
  view->SetAttribute(u"workbookViewId", u"0");
  const TExportWindowSplit& split = window.Split();
  if (split.Col() > 0 || split.Row() > 0) {
    view->AddChild(u"pane")
        ->SetAttribute(u"xSplit", IntToStr(split.Col()))
        ->SetAttribute(u"ySplit", IntToStr(split.Row()))
        ->SetAttribute(u"topLeftCell", CellRef(split.Col(), split.Row()))
        ->SetAttribute(u"state", u"frozen");
  } else {
    const TExportRange& selection = window.Selection();
    view->AddChild(u"selection")
        ->SetAttribute(u"activeCell", CellRef(std::max(selection.Col(), 0), std::max(selection.Row(), 0)))
        ->SetAttribute(u"sqref", GetRangeXLSXRef(selection));
  }
}

void TWorkSheetWriter::WriteSheetFormatPr(PXMLNode aRoot) {
  aRoot->AddChild(u"sheetFormatPr")
      ->SetAttribute(u"baseColWidth", u"10")
      ->SetAttribute(u"defaultColWidth", WidthText(DefaultColWidth()))
      ->SetAttribute(u"defaultRowHeight", FloatToXMLText(theContext.Exporter.SheetDefaultRowHeight(theSheet, true) * 0.75))
      ->SetAttribute(u"customHeight", u"1");
}

void TWorkSheetWriter::WriteSheetProtection(PXMLNode aRoot) {
  const TExportWorkSheetProtection& protection = theSheet.Protection();
  if (!protection.Enabled()) return;
  PXMLNode node = aRoot->AddChild(u"sheetProtection");
  if (protection.ExcelPassword() != 0 || !protection.Password().empty()) {
    const uint16_t hash =
        protection.ExcelPassword() != 0 ? protection.ExcelPassword() : SheetPasswordHash(protection.Password());
    node->SetAttribute(u"password", IntToHex(hash, 4));
  }
  node->SetAttribute(u"sheet", u"1");
  for (const TProtectionAttribute& option : kProtectionAttributes) {
    const bool allowed = protection.AllowOptions().Contains(option.Option);
    if (allowed != option.AllowedByDefault) node->SetAttribute(option.Name, allowed ? u"0" : u"1");
  }
}

void TWorkSheetWriter::WritePageSetup(PXMLNode aRoot) {
  const TExportPageSettings& page = theSheet.PageSettings();
  const bool horizontal = page.CenterTable().Contains(TExportCenterTableOption::ectHorizontal);
  const bool vertical = page.CenterTable().Contains(TExportCenterTableOption::ectVertical);
  if (horizontal || vertical || page.PrintHeaders() || page.PrintGridLines()) {
    PXMLNode options = aRoot->AddChild(u"printOptions");
    if (horizontal) options->SetAttribute(u"horizontalCentered", u"1");
    if (vertical) options->SetAttribute(u"verticalCentered", u"1");
    if (page.PrintHeaders()) options->SetAttribute(u"headings", u"1");
    if (page.PrintGridLines()) options->SetAttribute(u"gridLines", u"1");
  }
  const auto inches = [](double aCentimetres) { return FloatToXMLText(aCentimetres * kInchesPerCentimetre); };
  aRoot->AddChild(u"pageMargins")
      ->SetAttribute(u"left", inches(page.MarginLeft()))
      ->SetAttribute(u"right", inches(page.MarginRight()))
      ->SetAttribute(u"top", inches(page.MarginTop()))
      ->SetAttribute(u"bottom", inches(page.MarginBottom()))
      ->SetAttribute(u"header", inches(std::max(page.MarginTop() - theSheet.Header().Height(), 0.0)))
      ->SetAttribute(u"footer", inches(std::max(page.MarginBottom() - theSheet.Footer().Height(), 0.0)));
  PXMLNode setup = aRoot->AddChild(u"pageSetup");
  if (page.PrintScale() != 100) setup->SetAttribute(u"scale", IntToStr(page.PrintScale()));
  setup->SetAttribute(u"orientation", PageOrientationText(page.PageOrientation()))
      ->SetAttribute(u"pageOrder", PageOrderText(page.PageOrder()))
      ->SetAttribute(u"paperSize", u"9")
      ->SetAttribute(u"fitToWidth", IntToStr(page.FitWidthToPages()))
      ->SetAttribute(u"fitToHeight", IntToStr(page.FitHeightToPages()));
  if (page.UseFirstPageNumber())
    setup->SetAttribute(u"firstPageNumber", IntToStr(page.FirstPageNumber()))->SetAttribute(u"useFirstPageNumber", u"1");
}

// "&L", "&C" and "&R", each followed by its section's header codes, for the sections that
// have a text.
std::u16string HeaderFooterText(const TExportHeaders& aHeaders) {
  std::u16string text;
  if (!aHeaders.Left().Text().empty()) text += u"&L" + aHeaders.Left().ExcelFormattedText();
  if (!aHeaders.Center().Text().empty()) text += u"&C" + aHeaders.Center().ExcelFormattedText();
  if (!aHeaders.Right().Text().empty()) text += u"&R" + aHeaders.Right().ExcelFormattedText();
  return text;
}

void TWorkSheetWriter::WriteHeaderFooter(PXMLNode aRoot) {
  const TExportHeaders& header = theSheet.Header();
  const TExportHeaders& footer = theSheet.Footer();
  if (!header.TextAssigned() && !footer.TextAssigned()) return;
  PXMLNode node = aRoot->AddChild(u"headerFooter");
  node->AddChild(u"oddHeader")->AddText(HeaderFooterText(header));
  node->AddChild(u"oddFooter")->AddText(HeaderFooterText(footer));
}

// ---- the rows ----

// The rows go in chunks through two steps. The ordered pass, on the save's thread, does all
// that calls back or changes the model or the save's shared state: the on-the-fly saves, the
// heights, the progress, and per cell its calculation, its style, its shared-string index,
// its link, merge and formula-chain entry. It leaves each chunk's rows as a TSheetDataChunk,
// which the worker that deflates the chunk formats. The pass alone cuts the chunks, so the
// bytes do not depend on the number of workers.
void TWorkSheetWriter::WriteRows() {
  theChunks = std::make_unique<TExporterXLSX_Chunks>(theChunkList, theContext.CompressTempStreams);
  StartSheetDataChunk(0, true);
  TExportRows& rows = theSheet.Rows();
  for (int r = 0;; ++r) {
    if (theExport.SaveOnTheFly()) SaveOnTheFly(r);
    if (r >= rows.Count()) break;
    TExportRow& row = *rows.GetER(r);
    if (theCellCounter > kChunkCells) StartSheetDataChunk(r, true);
    if (r >= theRowHeights.Count()) MeasureRowsAhead(r);
    theCellCounter += row.Cells().Count();
    PlanRow(row);
  }
  for (int r = rows.Count(); r <= theForcedStyles.LastRowWithStyle(); ++r) {
    theChunk->Rows.push_back({r, -1, -1, false, false, 0, 0});
    PlanForcedRangeCells(r, 0, nullptr);
    theChunk->Rows.back().EndCell = theChunk->Cells.size();
  }
  StartSheetDataChunk(rows.Count(), false);
  if (theCellsToFree.empty()) return;
  theChunkList.WaitForMembers();
  FreeFormattedCells();
}

// The written cells that the save frees wait until a worker has formatted them.
void TWorkSheetWriter::SaveOnTheFly(int aRow) {
  if (!theSheet.SaveOnTheFlyHook(theContext.Exporter, aRow)) return;
  theCellsToFree.push_back(std::min(aRow, theSheet.Rows().Count()));
  theSheet.CalculateColWidthsRowHeights(theContext.Exporter, theColWidths, theRowHeights, aRow);
}

void TWorkSheetWriter::StartSheetDataChunk(int aRow, bool aOpenNext) {
  theCellCounter = 1;
  if (theChunk) {
    theChunk->EndRow = aRow;
    FormatChunk();
  }
  FreeFormattedCells();
  if (!aOpenNext) return;
  theChunk = std::make_shared<TSheetDataChunk>();
  theChunk->Cells.reserve(kChunkCells + 64);
  const int count = theSheet.Rows().Count();
  theExport.NotifyProgress(TExportProgressNotificationType::epnRow, aRow, count, u"");
  if (theSheet.SaveOnTheFlyOnAddRow() || theSheet.SaveOnTheFlyOnAddRow2())
    theExport.NotifyProgress(TExportProgressNotificationType::epnRow, 1, 2, IntToStr(count));
}

// Hands the planned chunk to the worker that deflates it, or formats it at once.
void TWorkSheetWriter::FormatChunk() {
  const bool use1904 = theExport.Use1904DateSystem();
  theChunksInFormatting.push_back(theChunk);
  theChunks->Add(
      [chunk = std::move(theChunk), use1904](TWbXmlEmitter& aXml) {
        TSheetDataFormatter(aXml, use1904).Write(*chunk);
        chunk->Formatted.store(true, std::memory_order_release);
      },
      PlannedRowsStayUnchanged());
}

// Calculating a formula sets the results of the cells it refers to, on any sheet: in a
// workbook with formulas no worker reads rows. An on-the-fly callback changes only the row
// it is given and those after it.
bool TWorkSheetWriter::PlannedRowsStayUnchanged() const { return !theExport.HasFormulas(); }

// Frees the cells of the on-the-fly saves whose rows are all formatted, in the order saved.
void TWorkSheetWriter::FreeFormattedCells() {
  while (!theChunksInFormatting.empty() && theChunksInFormatting.front()->Formatted.load(std::memory_order_acquire)) {
    theFormattedRows = theChunksInFormatting.front()->EndRow;
    theChunksInFormatting.pop_front();
  }
  while (!theCellsToFree.empty() && theCellsToFree.front() <= theFormattedRows) {
    theSheet.FreeWrittenCells(std::min(theCellsToFree.front(), theSheet.Rows().Count()));
    theCellsToFree.pop_front();
  }
}

// The heights of the next rows are measured just before they are planned, not all at the
// start: the texts that measuring reads are then still in the cache when the pass reads them.
void TWorkSheetWriter::MeasureRowsAhead(int aRow) {
  const int last = std::min(theSheet.Rows().Count(), aRow + kMeasuredRows) - 1;
  theSheet.CalculateRowHeights(theContext.Exporter, theColWidths, theRowHeights, aRow, last);
}

void TWorkSheetWriter::PlanRow(TExportRow& aRow) {
  theChunk->Rows.push_back(RowAttributes(aRow));
  theMaxCellCount = std::max(theMaxCellCount, aRow.Cells().Count());
  PlanCells(aRow);
  theChunk->Rows.back().EndCell = theChunk->Cells.size();
}

TSheetDataRow TWorkSheetWriter::RowAttributes(TExportRow& aRow) {
  const int index = aRow.RowIndex();
  TSheetDataRow row{index, -1, -1, false, aRow.Hidden(), aRow.GroupLevel(), 0};
  if (aRow.HasStyle() || !aRow.ExcelNumberFormat().empty())
    row.Style = StyleOf(aRow.HasStyle() ? aRow.Style() : theSheet.Style(), aRow.ExcelNumberFormat());
  if (index < theRowHeights.Count()) row.Height = theRowHeights[index];
  row.CustomHeight = aRow.CalculateRowHeight() != TExportCalculateRowHeight::erhForceAuto;
  if (aRow.PageBreakBefore())
    theRowBreaks->AddChild(u"brk")
        ->SetAttribute(u"id", IntToStr(index))
        ->SetAttribute(u"max", u"1048575")
        ->SetAttribute(u"man", u"1");
  return row;
}

void TWorkSheetWriter::PlanCells(TExportRow& aRow) {
  const int r = aRow.RowIndex();
  TExportCells& cells = aRow.Cells();
  int p = 0;
  while (p < cells.Count()) {
    TExportCell& cell = *cells.GetC(p);
    const std::u16string format = cell.GetExportNumberFormat();
    const int own = StyleOf(cell.Style(), format);
    const int forced = theForcedStyles.FindStyle(p, r);
    const int written =
        forced >= 0 ? theContext.StyleSheet.CreateAddStyleUniqueApplyBorders(cell.Style(), format, forced) : own;
    if (cell.HasSheetObjects()) RegisterSheetObjects(cell, p, r);
    PlanCell(cell, p, r, written);
    const int colSpan = cell.ColSpan(), rowSpan = cell.RowSpan();
    if (colSpan > 1 || rowSpan > 1)
      theMergeCells->AddChild(u"mergeCell")->SetAttribute(u"ref", BlockRef(p, r, colSpan, rowSpan));
    if (rowSpan > 1) theForcedStyles.Add({p, r + 1, colSpan, rowSpan - 1, own});
    for (int k = 1; k < colSpan; ++k) {
      ++p;
      if (p >= cells.Count()) {
        PlanEmptyCell(own);
      } else {
        TExportCell& covered = *cells.GetC(p);
        if (covered.HasSheetObjects()) RegisterSheetObjects(covered, p, r);
        PlanEmptyCell(
            theContext.StyleSheet.CreateAddStyleUniqueApplyBorders(covered.Style(), covered.GetExportNumberFormat(), own));
      }
    }
    ++p;
  }
  PlanForcedRangeCells(r, p, &aRow);
}

// The pass's step for one cell: what of its writing calls back or changes the model or the
// save's shared state. WriteCell, on a worker, formats the cell from what this leaves.
void TWorkSheetWriter::PlanCell(TExportCell& aCell, int aCol, int aRow, int aStyle) {
  aCell.Calculate();
  int32_t shared = -1;
  if (auto* text = AsCellString(aCell)) {
    if (WritesSharedString(*text)) shared = AddSharedString(theContext.SharedStrings, *text);
    if (text->HyperLinkAssigned()) theHyperLinks->Add(text->HyperLink(), text->RangeWithSpan());
  }
  if (aCell.FormulaAssigned()) theContext.Chain.Add(CellRef(aCol, aRow), theContext.Stem);
  theChunk->Cells.push_back({&aCell, aStyle, shared});
}

void TWorkSheetWriter::PlanForcedRangeCells(int aRow, int aFromCol, TExportRow* aRowObject) {
  const int last = theForcedStyles.LastColWithStyle(aRow);
  for (int p = aFromCol; p <= last; ++p) PlanEmptyCell(ForcedCellStyle(p, aRow, aRowObject));
}

int TWorkSheetWriter::ForcedCellStyle(int aCol, int aRow, TExportRow* aRowObject) {
  const int forced = theForcedStyles.FindStyle(aCol, aRow);
  if (forced >= 0) return forced;
  if (aRowObject != nullptr && aRowObject->HasStyle())
    return StyleOf(aRowObject->Style(), aRowObject->ExcelNumberFormat());
  TExportCol* col = nullptr;
  if (theSheet.FindCol(aCol, col) && col->HasStyle()) return StyleOf(col->Style(), col->ExcelNumberFormat());
  return StyleOf(theSheet.Style(), theSheet.ExcelNumberFormat());
}

// ---- the rows' XML ----

void TSheetDataFormatter::Write(const TSheetDataChunk& aChunk) {
  const TSheetDataCell* cell = aChunk.Cells.data();
  for (const TSheetDataRow& row : aChunk.Rows) {
    const TSheetDataCell* end = aChunk.Cells.data() + row.EndCell;
    WriteRow(row, cell, end);
    cell = end;
  }
}

void TSheetDataFormatter::WriteRow(const TSheetDataRow& aRow, const TSheetDataCell* aCell,
                                   const TSheetDataCell* aEnd) {
  Xml().Start("row");
  WriteRowAttributes(aRow);
  Xml().Open();
  for (int col = 0; aCell != aEnd; ++aCell, ++col) {
    if (aCell->Cell != nullptr) WriteCell(*aCell->Cell, col, aRow.Index, aCell->Style, aCell->SharedString);
    else WriteEmptyCell(col, aRow.Index, aCell->Style);
  }
  Xml().End("row");
}

void TSheetDataFormatter::WriteRowAttributes(const TSheetDataRow& aRow) {
  if (aRow.Style >= 0) Xml().Attribute("s", aRow.Style).Attribute("customFormat", "1");
  if (aRow.Height >= 0) {
    theNumber.clear();
    AppendFloatXMLText(theNumber, aRow.Height * 0.75);
    Xml().Attribute("ht", theNumber);
    if (aRow.CustomHeight) Xml().Attribute("customHeight", "1");
  }
  if (aRow.Hidden) Xml().Attribute("hidden", "1");
  if (aRow.Level != 0) Xml().Attribute("outlineLevel", aRow.Level);
  Xml().Attribute("r", static_cast<int64_t>(aRow.Index) + 1);
}

void TSheetDataFormatter::WriteEmptyCell(int aCol, int aRow, int aStyle) {
  OpenCell(aCol, aRow, aStyle);
  Xml().Close();
}

// ---- the cells ----

// `<c r="B3" s="1"`, the start tag left open.
void TSheetDataFormatter::OpenCell(int aCol, int aRow, int aStyle) {
  char ref[kMaxColLetters + 20];
  char* end = WriteColLetters(ref, aCol);
  end = std::to_chars(end, ref + sizeof(ref), static_cast<int64_t>(aRow) + 1).ptr;
  Xml().Start("c").Attribute("r", std::string_view(ref, static_cast<size_t>(end - ref))).Attribute("s", aStyle);
}

// A cell's element, from the cell and what the ordered pass gave it (PlanCell). It runs on
// the worker that deflates the chunk: it only reads.
void TSheetDataFormatter::WriteCell(const TExportCell& aCell, int aCol, int aRow, int aStyle,
                                    int32_t aSharedString) {
  OpenCell(aCol, aRow, aStyle);
  // Plain numbers, by far the most frequent, are told by their exact type: a dynamic_cast
  // walks the class tree and compares the classes' names.
  if (auto* text = AsCellString(aCell)) {
    WriteStringValue(*text, aSharedString);
  } else if (typeid(aCell) == typeid(TExportCellNumber)) {
    WriteNumberValue(static_cast<const TExportCellNumber&>(aCell));
  } else if (auto* dateTime = dynamic_cast<const TExportCellDateTime*>(&aCell)) {
    WriteDateTimeValue(*dateTime);
  } else if (auto* boolean = dynamic_cast<const TExportCellBoolean*>(&aCell)) {
    WriteBooleanValue(*boolean);
  } else if (auto* number = dynamic_cast<const TExportCellCustomNumber*>(&aCell)) {
    WriteNumberValue(*number);
  } else {
    Xml().Open();
    WriteFormula(aCell);
  }
  Xml().End("c");
}

void TSheetDataFormatter::WriteStringValue(const TExportCellString& aCell, int32_t aSharedString) {
  const bool hasText = !aCell.Text().empty();
  const bool formula = aCell.FormulaAssigned();
  const bool shared = aSharedString >= 0;
  // A formula's text result is a cached value of its own kind; an empty one is left out.
  if (formula && hasText) Xml().Attribute("t", "str");
  else if (hasText || formula) Xml().Attribute("t", shared ? "s" : "inlineStr");
  Xml().Open();
  WriteFormula(aCell);
  if (formula) {
    if (hasText) {
      theItem.clear();
      AppendXLSXTextUtf8(theItem, aCell.Text(), false);
      Xml().ElementAsIs("v", theItem);
    }
  } else if (shared) {
    Xml().ElementAsIs("v", std::to_string(aSharedString));
  } else if (hasText) {
    theItem.clear();
    AppendXLSXTextUtf8(theItem, aCell.Text(), false);
    Xml().Start("is").Open();
    Xml().ElementAsIs("t", theItem);
    Xml().End("is");
  }
}

void TSheetDataFormatter::WriteNumberValue(const TExportCellCustomNumber& aCell) {
  Xml().Open();
  WriteFormula(aCell);
  if (aCell.IsEmptyValue() || (aCell.FormulaAssigned() && std::fabs(aCell.Value()) <= 1e-12)) return;
  theNumber.clear();
  AppendFloatXMLText(theNumber, aCell.Value());
  Xml().ElementAsIs("v", theNumber);
}

// A date before 1900-01-01 has no serial in a 1900 workbook: it goes in as its text. A date
// of a 1904 workbook counts from 1904-01-01; a time alone or a duration counts from 0 in both.
void TSheetDataFormatter::WriteDateTimeValue(const TExportCellDateTime& aCell) {
  double value = aCell.DateTime();
  if (theUse1904 && aCell.DateTimeType().Contains(TExportCellDateTimeType::dtDate)) value -= 1462;
  const bool empty = aCell.IsEmptyValue();
  const bool asText = !empty && value < 0 && !theUse1904;
  if (asText) Xml().Attribute("t", "inlineStr");
  Xml().Open();
  WriteFormula(aCell);
  if (empty) return;
  if (asText) {
    theItem.clear();
    AppendXLSXTextUtf8(theItem, aCell.FormattedText(), false);
    Xml().Start("is").Open();
    Xml().ElementAsIs("t", theItem);
    Xml().End("is");
    return;
  }
  theNumber.clear();
  AppendFloatXMLText(theNumber, value);
  Xml().ElementAsIs("v", theNumber);
}

// Any value but 0 is true; a formula's false result is left for the reader to compute.
void TSheetDataFormatter::WriteBooleanValue(const TExportCellBoolean& aCell) {
  Xml().Attribute("t", "b");
  Xml().Open();
  WriteFormula(aCell);
  const double value = aCell.TExportCellCustomNumber::Value();
  if (aCell.IsEmptyValue() || (aCell.FormulaAssigned() && value == 0)) return;
  Xml().ElementAsIs("v", value != 0 ? "1" : "0");
}

// The parsed formula's own text carries the references as rows and columns moved them; a
// text that does not parse goes in as it was given. It goes through the XML writer, which
// escapes it and refuses what no document may hold. The pass's Calculate has parsed the
// formula, and the pass has put the cell in the formula chain.
void TSheetDataFormatter::WriteFormula(const TExportCell& aCell) {
  if (!aCell.FormulaAssigned()) return;
  const TRPNFormula* parsed = aCell.RPNFormula_ReadOnly();
  std::u16string formula = parsed ? parsed->AsString() : std::u16string();
  if (formula.empty()) formula = FormulaTextToXML(aCell.Formula());
  if (formula.empty()) return;
  TXMLWriter& xml = Xml().Writer();
  xml.OpenElement(u"f");
  xml.FinishOpenElement();
  xml.Text(formula);
  xml.CloseElement(u"f", false);
}

// ---- after the rows ----

void TWorkSheetWriter::FinishSkeleton() {
  theDimension->SetAttribute(u"ref", BlockRef(0, 0, std::max(theMaxCellCount, 1), std::max(theSheet.Rows().Count(), 1)));
  if (theMergeCells->ChildCount() > 0)
    theMergeCells->SetAttribute(u"count", IntToStr(theMergeCells->ChildCount()));
  RemoveIfEmpty(theMergeCells);
  WriteRangeLists();
  RemoveIfEmpty(theDataValidations);
  RemoveIfEmpty(theHyperLinksNode);
}

// Conditional formats go before the dataValidations element, as the schema orders them.
void TWorkSheetWriter::WriteRangeLists() {
  const int32_t maxCols = theContext.Exporter.MaxColCount();
  const int32_t maxRows = theContext.Exporter.MaxRowCount();
  TExportConditionalFormattingList& formats = theSheet.ConditionalFormattingList();
  formats.Compress();
  for (int32_t i = 0; i < formats.Count(); ++i)
    if (formats.GetI(i)->Ranges().IsInWorksheet(maxCols, maxRows))
      ExportConditionalFormattingXLSX(*formats.GetI(i), theDocument.DocumentElement(), theDataValidations,
                                      theContext.StyleSheet.CondFormXfs());
  TExportDataValidationList& validations = theSheet.DataValidationList();
  validations.Compress();
  for (int32_t i = 0; i < validations.Count(); ++i)
    if (validations.GetI(i)->Ranges().IsInWorksheet(maxCols, maxRows))
      ExportDataValidationXLSX(*validations.GetI(i), theDataValidations);
}

void TWorkSheetWriter::RemoveIfEmpty(PXMLNode& aNode) {
  if (aNode->ChildCount() > 0) return;
  aNode->DeleteSelf();
  aNode = nullptr;
}

void TWorkSheetWriter::WriteBreaksCount(PXMLNode& aNode) {
  if (aNode->ChildCount() == 0) return RemoveIfEmpty(aNode);
  const std::u16string count = IntToStr(aNode->ChildCount());
  aNode->SetAttribute(u"count", count)->SetAttribute(u"manualBreakCount", count);
}

int TWorkSheetWriter::ColumnStyle(int aCol, bool& aHidden, int& aLevel) {
  aHidden = false;
  aLevel = 0;
  if (aCol < theSheet.Cols().Count()) {
    TExportCol& col = *theSheet.Cols().GetEC(aCol);
    aHidden = col.Hidden();
    aLevel = col.GroupLevel();
    if (col.PageBreakBefore())
      theColBreaks->AddChild(u"brk")
          ->SetAttribute(u"id", IntToStr(aCol))
          ->SetAttribute(u"max", u"16383")
          ->SetAttribute(u"man", u"1");
    return StyleOf(col.Style(), col.ExcelNumberFormat());
  }
  return StyleOf(theSheet.Style(), theSheet.ExcelNumberFormat());
}

void TWorkSheetWriter::WriteColumns() {
  const double defaultWidth = DefaultColWidth();
  struct TWritten {
    PXMLNode Node;
    int Last;
    double Width;
    int Style, Level;
    bool Hidden;
  } previous{nullptr, -1, 0, 0, 0, false};
  for (int i = 0; i < theColWidths.Count(); ++i) {
    bool hidden;
    int level;
    const int style = ColumnStyle(i, hidden, level);
    const double width = theColWidths[i] >= 0 ? theColWidths[i] : defaultWidth;
    if (style == 0 && width == defaultWidth && !hidden && level == 0) continue;
    // Only a neighbour joins the element before it: a column left out between them keeps
    // the default.
    if (previous.Node != nullptr && previous.Last == i - 1 && width == previous.Width && style == previous.Style &&
        hidden == previous.Hidden && level == previous.Level) {
      previous.Node->SetAttribute(u"max", IntToStr(i + 1));
      previous.Last = i;
      continue;
    }
    PXMLNode col = theCols->AddChild(u"col")
                       ->SetAttribute(u"min", IntToStr(i + 1))
                       ->SetAttribute(u"max", IntToStr(i + 1))
                       ->SetAttribute(u"width", WidthText(width))
                       ->SetAttribute(u"customWidth", u"1");
    if (hidden) col->SetAttribute(u"hidden", u"1");
    if (level != 0) col->SetAttribute(u"outlineLevel", IntToStr(level));
    col->SetAttribute(u"style", IntToStr(style));
    previous = {col, i, width, style, level, hidden};
  }
  const int sheetStyle = StyleOf(theSheet.Style(), theSheet.ExcelNumberFormat());
  if (sheetStyle > 0 && theColWidths.Count() < 16384)
    theCols->AddChild(u"col")
        ->SetAttribute(u"min", IntToStr(theColWidths.Count() + 1))
        ->SetAttribute(u"max", u"16384")
        ->SetAttribute(u"width", WidthText(defaultWidth))
        ->SetAttribute(u"style", IntToStr(sheetStyle));
  RemoveIfEmpty(theCols);
  WriteBreaksCount(theRowBreaks);
  WriteBreaksCount(theColBreaks);
}

void TWorkSheetWriter::WriteSheetRels() {
  const std::vector<std::u16string>& targets = theHyperLinks->Targets();
  const bool comments = theComments.CommentCount() > 0;
  if (targets.empty() && theDrawings.Empty() && !comments) return;
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  WriteRelationshipsStart(xml);
  const std::string type = std::string(kOfficeRelationships) + "hyperlink";
  for (size_t i = 0; i < targets.size(); ++i)
    xml.Start("Relationship")
        .Attribute("Id", "rId" + std::to_string(i + 1))
        .Attribute("Type", type)
        .Attribute("Target", targets[i])
        .Attribute("TargetMode", "External")
        .Close();
  int next = static_cast<int>(targets.size()) + 1;
  if (!theDrawings.Empty()) {
    theDrawingId = next++;
    xml.Start("Relationship")
        .Attribute("Id", "rId" + std::to_string(theDrawingId))
        .Attribute("Type", std::string(kOfficeRelationships) + "drawing")
        .Attribute("Target", u"/xl/drawings/drawing" + theContext.Stem + u".xml")
        .Close();
  }
  if (comments) {
    xml.Start("Relationship")
        .Attribute("Id", "rId" + std::to_string(next++))
        .Attribute("Type", std::string(kOfficeRelationships) + "comments")
        .Attribute("Target", TExporterXLSX_CommentsInWorkSheet::CommentsPartName(theContext.Stem))
        .Close();
    theVmlId = next++;
    xml.Start("Relationship")
        .Attribute("Id", "rId" + std::to_string(theVmlId))
        .Attribute("Type", std::string(kOfficeRelationships) + "vmlDrawing")
        .Attribute("Target", TExporterXLSX_CommentsInWorkSheet::VmlPartName(theContext.Stem))
        .Close();
  }
  xml.End("Relationships");
  part.AddTo(theContext.Zip, u"xl/worksheets/_rels/sheet" + theContext.Stem + u".xml.rels");
}

// Right before the cell is written: its placements, and its comment when that has text.
void TWorkSheetWriter::RegisterSheetObjects(const TExportCell& aCell, int aCol, int aRow) {
  theDrawings.Register(aCell);
  if (aCell.CommentAssigned()) theComments.CreateAddComment(*aCell.Comment_ReadOnly(), aCol, aRow);
}

void TWorkSheetWriter::WriteSheetObjects() {
  PXMLNode root = theDocument.DocumentElement();
  if (theDrawingId >= 0) {
    theDrawings.WriteSheetDrawing(theContext.Zip, theContext.Stem, theContext.Exporter, theSheet, theColWidths,
                                  theRowHeights);
    theContext.DrawingNames.push_back(u"/xl/drawings/drawing" + theContext.Stem + u".xml");
    root->AddChild(u"drawing")->SetAttribute(u"r:id", u"rId" + IntToStr(theDrawingId));
  }
  if (theVmlId >= 0) {
    theComments.ExportCommentXLSX(theContext.Zip, theContext.Stem);
    theComments.ExportVmlDrawingXLSX(theContext.Zip, theContext.Exporter, theSheet, theColWidths, theRowHeights,
                                     theContext.Stem);
    theContext.CommentNames.push_back(TExporterXLSX_CommentsInWorkSheet::CommentsPartName(theContext.Stem));
    root->AddChild(u"legacyDrawing")->SetAttribute(u"r:id", u"rId" + IntToStr(theVmlId));
  }
}

void TWorkSheetWriter::AddSheetPart() {
  TMemoryStream whole;
  theDocument.SaveToStream(whole);
  const std::string_view bytes(reinterpret_cast<const char*>(whole.Memory()), static_cast<size_t>(whole.GetSize()));
  const size_t splice = bytes.find(kSplice);
  const size_t after = splice + kSplice.size();
  auto head = std::make_unique<TMemoryStream>();
  head->WriteBuffer(bytes.data(), static_cast<int64_t>(splice));
  auto tail = std::make_unique<TMemoryStream>();
  tail->WriteBuffer(bytes.data() + after, static_cast<int64_t>(bytes.size() - after));
  theChunkList.AddStream(std::move(head), 0);
  theChunkList.AddStream(std::move(tail));
  theChunkList.Seek(0, TSeekOrigin::soBeginning);
  theContext.Zip.AddFromStream(u"xl/worksheets/sheet" + theContext.Stem + u".xml", theChunkList,
                               TWbZipCompression::zcDeflate);
}

}  // namespace

void WriteWorkSheet(TExporterXLSX_WorkSheetContext& aContext, TExportWorkSheet& aSheet) {
  TWorkSheetWriter(aContext, aSheet).Write();
}
