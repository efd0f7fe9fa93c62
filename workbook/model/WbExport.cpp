/*
 * Holds the workbook with its sheets, fonts, borders, names and drawings, hands it to an exporter
 * that writes it out, and supplies the helpers for number formats, cell references, colours and
 * fractions. Saving by file name finds an exporter in the registry by extension, gives it the
 * workbook through CheckOwner, checks the sheet titles and lets it write under a progress display.
 * The date and time formats must be set before a workbook is built, the digit measuring function
 * before one is saved, and WbExportStart must run before exporters are registered. The active and
 * open sheets are borrowed pointers into the sheet list, dropped when their sheet leaves it.
 */
#include "workbook/model/WbExport.h"

#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/RPNResult.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Shell.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExportLNG.h"

// Both formats must be filled before the first TWbExport is made, as its constructor throws
// otherwise. WbExportStop empties them again.
std::u16string WbExportDateFormat;
std::u16string WbExportTimeFormat;
// Null until a measuring unit registers its functions; the two wrappers below throw through
// NoTextMetrics instead of calling a null pointer.
TWbExportGetDigitWidth WbExportGetDigitWidth = nullptr;
TWbExportGetTextWidth WbExportGetTextWidth = nullptr;

namespace {

// Does not return, so a caller may use the function pointer directly after its null check.
[[noreturn]] void NoTextMetrics() {
  throw EWbExportException(
      u"No text metrics are registered: the unit WbExport_Vcl, which measures text for the workbook, must be "
      u"part of the program (see the workbook pack's help on its units).");
}

}  // namespace

int WbExportDigitWidth(const TExportFont& aFont) {
  if (WbExportGetDigitWidth == nullptr) NoTextMetrics();
  return WbExportGetDigitWidth(aFont);
}

int WbExportTextWidth(const std::u16string& aText, const TExportFont& aFont) {
  if (WbExportGetTextWidth == nullptr) NoTextMetrics();
  return WbExportGetTextWidth(aText, aFont);
}

// ---------------------------------------------------------------------------------------
// Font heights

namespace {

// The height for font size n is in slot n - 1.
struct TRecFontSizes {
  std::u16string_view Name;
  // Pixels by size 1..70; 0 where no height is known, which leaves the size-based estimate.
  std::array<uint16_t, 70> Height;
};

// An entry written as {} holds zeros throughout. The names are compared exactly, so one in other
// letter case is not found, and the entry count in the type has to grow with the list.
constexpr std::array<TRecFontSizes, 113> kFontSizes = {{
    {u"Arial", {2, 4, 5, 6, 7, 10, 12, 14, 15, 16, 17, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 104}},
    {u"Arial Black", {}},
    {u"Arial Narrow", {}},
    {u"Arial Unicode MS", {}},
    {u"Baskerville Old Face", {}},
    {u"Batang", {}},
    {u"Bauhaus 93", {}},
    {u"Bell MT", {}},
    {u"Berlin Sans FB", {}},
    {u"Berlin Sans FB Demi", {}},
    {u"Book Antiqua", {}},
    {u"Bookman Old Style", {}},
    {u"Calibri", {3, 4, 5, 6, 9, 10, 11, 13, 14, 15, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"Calibri Light", {}},
    {u"Californian FB", {}},
    {u"Cambria", {}},
    {u"Cambria Math", {11, 16, 22, 28, 39, 45, 50, 61, 67, 73, 84, 89, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"Candara", {}},
    {u"Centaur", {}},
    {u"Century", {}},
    {u"Century Gothic", {}},
    {u"Chaparral Pro", {}},
    {u"Charlemagne Std", {}},
    {u"Chiller", {}},
    {u"Colonna MT", {}},
    {u"Comic Sans MS", {}},
    {u"Consolas", {}},
    {u"Constantia", {}},
    {u"Cooper Black", {}},
    {u"Cooper Std Black", {}},
    {u"Corbel", {}},
    {u"Cordia New", {}},
    {u"CordiaUPC", {}},
    {u"Courier", {}},
    {u"Courier New", {}},
    {u"Default", {}},
    {u"DejaVu Sans", {}},
    {u"DejaVu Sans Condensed", {}},
    {u"DejaVu Sans Light", {}},
    {u"DejaVu Sans Mono", {}},
    {u"DejaVu Serif", {}},
    {u"DejaVu Serif Condensed", {}},
    {u"Fixedsys", {}},
    {u"Footlight MT Light", {}},
    {u"Franklin Gothic Medium", {}},
    {u"Freestyle Script", {}},
    {u"Gabriola", {}},
    {u"Garamond", {}},
    {u"Gautami", {}},
    {u"Georgia", {}},
    {u"Impact", {}},
    {u"Jokerman", {}},
    {u"Juice ITC", {}},
    {u"Letter Gothic Std", {}},
    {u"Levenim MT", {}},
    {u"Liberation Mono", {}},
    {u"Liberation Sans", {}},
    {u"Liberation Sans Narrow", {}},
    {u"Liberation Serif", {}},
    {u"Lucida Bright", {}},
    {u"Lucida Calligraphy", {}},
    {u"Lucida Console", {}},
    {u"Lucida Fax", {}},
    {u"Lucida Handwriting", {}},
    {u"Lucida Sans", {}},
    {u"Lucida Sans Typewriter", {}},
    {u"Lucida Sans Unicode", {}},
    {u"Microsoft Sans Serif", {}},
    {u"Minion Pro", {}},
    {u"Minion Pro Cond", {}},
    {u"Minion Pro Med", {}},
    {u"Minion Pro SmBd", {}},
    {u"Miriam", {}},
    {u"Miriam Fixed", {}},
    {u"Mistral", {}},
    {u"Modern", {}},
    {u"Modern No. 20", {}},
    {u"Monotype Corsiva", {}},
    {u"MS Gothic", {}},
    {u"MS Outlook", {}},
    {u"MS Reference Sans Serif", {}},
    {u"MS Reference Specialty", {}},
    {u"MS Sans Serif", {13, 13, 13, 13, 13, 13, 13, 13, 13, 16, 16, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"MS Serif", {}},
    {u"MS UI Gothic", {}},
    {u"Myriad Pro", {}},
    {u"Myriad Pro Cond", {}},
    {u"Myriad Pro Light", {}},
    {u"Palatino Linotype", {}},
    {u"Roman", {}},
    {u"Script", {}},
    {u"Segoe Print", {}},
    {u"Segoe Script", {}},
    {u"Segoe UI", {}},
    {u"Segoe UI Light", {}},
    {u"Segoe UI Semibold", {}},
    {u"Segoe UI Symbol", {}},
    {u"Small Fonts", {}},
    {u"Stencil", {}},
    {u"Stencil Std", {}},
    {u"Sylfaen", {}},
    {u"Symbol", {}},
    {u"System", {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"Tahoma", {2, 4, 5, 6, 8, 10, 11, 13, 14, 16, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"Tekton Pro", {}},
    {u"Tekton Pro Cond", {}},
    {u"Tekton Pro Ext", {}},
    {u"Tempus Sans ITC", {}},
    {u"Terminal", {}},
    {u"Times New Roman", {2, 4, 5, 5, 8, 10, 12, 14, 15, 15, 17, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"Traditional Arabic", {}},
    {u"Trebuchet MS", {}},
    {u"Verdana", {}},
}};

// The height record of a font name, or nullptr. Names compare as bytes, which is much
// quicker than the character traits' loop.
const TRecFontSizes* FontSizesOf(std::u16string_view aName) {
  // Without this an empty name could match an entry that has no name, which appears when the array
  // is declared larger than its list.
  if (aName.empty()) return nullptr;
  for (const TRecFontSizes& record : kFontSizes)
    if (record.Name.size() == aName.size() &&
        std::memcmp(record.Name.data(), aName.data(), aName.size() * sizeof(char16_t)) == 0)
      return &record;
  return nullptr;
}

}  // namespace

// The conversions truncate toward zero as std::trunc does.
int32_t GetRowHeightFromFont(const TExportFont& aFont) {
  // The result is the larger of 1.75 times the size and 1.124 times the table height. Arial 10
  // gives 17 from 17.5 and 17 from 16 * 1.124 = 17.98, so 17; Cambria Math 10 gives 17 and 82 from
  // 73 * 1.124, so 82.
  const int32_t size = aFont.Size();
  int32_t height = static_cast<int32_t>(size * 1.75);
  // The range check keeps size - 1 inside the 70 slots. A stored 0 gives 0 here and loses to the
  // estimate.
  if (size >= 1 && size <= 70)
    if (const TRecFontSizes* found = FontSizesOf(aFont.Name()))
      height = std::max(static_cast<int32_t>(found->Height[static_cast<size_t>(size - 1)] * 1.124), height);
  // The extra quarter is applied after the larger height was chosen: 17 becomes 21.
  if (aFont.Style().Escapement() == TExportFontStyleEscapement::efeSubscript)
    height = static_cast<int32_t>(height * 1.25);
  return height;
}

// ---------------------------------------------------------------------------------------
// TWbCustomExporter

bool TWbCustomExporter::CheckOwner(TWbExport* aOwner) {
  // The owner is set before the check that may throw, so callers put their ReleaseOwner guard in
  // place before they call this.
  theOwner = aOwner;
  if (WbExportGetDigitWidth == nullptr) NoTextMetrics();
  return true;
}

void TWbCustomExporter::ExportToStream(TStream&) {}

// Reads nothing from the stream: it takes the workbook as owner and empties its sheet list, so
// that what is loaded replaces the old sheets instead of joining them.
bool TWbCustomExporter::ImportFromStream(TStream&, TWbExport* aOwner) {
  theOwner = aOwner;
  aOwner->WorkSheets().Clear();
  return true;
}

double TWbCustomExporter::GetMultiLineRowHeight(const TExportCellString&, double) { return 0; }

// A default width of 0 or less counts as not set and gives 80.
double TWbCustomExporter::SheetDefaultColWidth(const TExportWorkSheet& aSheet) const {
  const double width = aSheet.Cols().DefaultWidth();
  return width > 0 ? width : 80;
}

double TWbCustomExporter::SheetDefaultRowHeight(const TExportWorkSheet& aSheet, bool aIsEmptyRow,
                                                bool& aMatchFontHeight) const {
  // A default height set on the sheet counts for empty rows alone; a row with content gets the
  // height of the sheet's font. aMatchFontHeight tells the caller whether the height returned
  // equals that font height.
  const double fontHeight = GetRowHeightFromFont(aSheet.Style().Font_ReadOnly());
  const double height = aSheet.Rows().DefaultHeight();
  if (height > 0 && aIsEmptyRow) {
    // The two heights are compared with a relative tolerance, since a stored height may carry
    // rounding errors: at 20 a difference of up to 2e-11 still matches.
    aMatchFontHeight = std::fabs(height - fontHeight) <= 1e-12 * std::max(std::fabs(height), std::fabs(fontHeight));
    return height;
  }
  aMatchFontHeight = true;
  return fontHeight;
}

double TWbCustomExporter::SheetDefaultRowHeight(const TExportWorkSheet& aSheet, bool aIsEmptyRow) const {
  bool match;
  return SheetDefaultRowHeight(aSheet, aIsEmptyRow, match);
}

void TWbCustomExporter::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TWbCustomExporter*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  // The filter text and the extensions are copied; the owner is not, as it belongs to the save or
  // load in progress.
  dest->theFilterText = theFilterText;
  dest->theExtList = theExtList;
}

// ---------------------------------------------------------------------------------------
// TWbExport

TWbExport::TWbExport() {
  // Thrown before a member is built, so a failed construction leaves nothing to undo.
  if (WbExportDateFormat.empty() || WbExportTimeFormat.empty())
    throw EWbExportException(
        u"The global variables for the date and time cells have not been specified.\r\n\r\n"
        u"Please define WbExportDateFormat and WbExportTimeFormat (e.g. at the initialization of your program), "
        u"for example:\r\n"
        u"  WbExportDateFormat := WBEXPORT_SYS_DATE;\r\n  WbExportTimeFormat := WBEXPORT_SYS_TIME;\r\n"
        u"or:\r\n"
        u"  WbExportDateFormat := 'dd.mm.yyyy';\r\n  WbExportTimeFormat := 'hh:nn:ss';");
  // The font list must exist before StandardFont is called, which puts the standard font at index
  // 0, where later calls look for it.
  theFonts = std::make_unique<TExportFontList>();
  theBorders = std::make_unique<TExportCellBordersList>();
  StandardFont();
  theWorkSheets = std::make_unique<TExportWorkSheets>(this);
  // The callback holds this workbook's address, so the sheet list must not outlive the workbook.
  theWorkSheets->SetOnNotify([this](TOwnedList*, TOwnedListObject* aItem, TListNotification aAction) {
    DoWorkSheetsNotify(aItem, aAction);
  });
  theNamedCells = std::make_unique<TExportNamedCells>();
  theApplication = u"Microsoft Excel";
  theApplicationVersion = u"12.000";
  theDefaultFontName = u"Arial";
  theDrawings = std::make_unique<TExportDrawings>(this);
}

TWbExport::~TWbExport() {
  // Set before the sheets go, so that their removal notices skip the work on names and formulas.
  // The sheets are destroyed first, while the fonts, borders and names still exist.
  theIsDestroying = true;
  theWorkSheets.reset();
  theDrawings.reset();
  theBorders.reset();
  theFonts.reset();
  theNamedCells.reset();
}

// Gives a name's position in one list that runs through the workbook's own names first and then
// those of the sheets in order. With 2 workbook names and 3 on sheet 0, the second name of sheet 1
// is 2 + 3 + 1 = 6. An unknown name or sheet gives -1.
int32_t TWbExport::GetNamedCellGlobalIndex(int32_t aIndex, std::u16string_view aName) {
  const TExportNamedCells* list = GetNamedCellsList(aIndex);
  if (list == nullptr || !list->Defined(aName)) return -1;
  int32_t position = 0;
  // Index -1 stands for the workbook's own names. A sheet without a name list gives a null pointer
  // and adds nothing.
  for (int32_t i = -1; i < aIndex; ++i)
    if (const TExportNamedCells* before = i < 0 ? theNamedCells.get() : theWorkSheets->GetWS(i)->NamedCells_ReadOnly())
      position += before->Count();
  for (int32_t i = 0; i < list->Count(); ++i)
    if (SameText(list->GetN(i), aName)) return position + i;
  return -1;
}

TExportNamedCells* TWbExport::GetNamedCellsList(int32_t aIndex) {
  // The same numbering as in GetNamedCellGlobalIndex: -1 is the workbook, 0 and up are sheets, and
  // anything else gives nullptr.
  if (aIndex == -1) return theNamedCells.get();
  if (aIndex < 0 || aIndex >= theWorkSheets->Count()) return nullptr;
  return &theWorkSheets->GetWS(aIndex)->NamedCells();
}

void TWbExport::DoWorkSheetsNotify(TOwnedListObject* aItem, TListNotification aAction) {
  // Any other action is treated as the sheet leaving the list.
  if (aAction == TListNotification::lnAdded) return;
  // The stored pointers are cast to the base type and compared by address. This comes before the
  // check for destruction so that neither pointer is left dangling then either.
  if (static_cast<TOwnedListObject*>(theActiveWorkSheet) == aItem) theActiveWorkSheet = nullptr;
  if (static_cast<TOwnedListObject*>(theOpenWorkSheet) == aItem) theOpenWorkSheet = nullptr;
  // While the workbook is being destroyed there is no point in mending names and formulas that go
  // as well.
  if (theIsDestroying) return;
  // Names of the sheet going away go with it; parsed formulas that point into it are parsed
  // again when needed.
  const TOwnedListObject* gone = aItem;
  theNamedCells->RemoveWorkSheet(gone);
  for (int32_t s = 0; s < theWorkSheets->Count(); ++s)
    if (TExportNamedCells* names = theWorkSheets->GetWS(s)->NamedCells_ReadOnly()) names->RemoveWorkSheet(gone);
  // The flag spares a walk over all cells when the workbook holds no formulas.
  if (!theHasFormulas) return;
  // A formula that has not been parsed yet holds no pointer to the sheet, so the read-only access
  // is enough and parses nothing.
  ForEachFormulaCell([gone](TExportCell*& aCell) {
    if (const TRPNFormula* formula = aCell->RPNFormula_ReadOnly(); formula && formula->RefersTo(gone))
      aCell->ClearRPNFormula();
  });
}

// Visits the formula cells sheet by sheet, row by row. The visitor may assign a new cell to the
// reference, which changes the local pointer here and not the list. It must not add or remove rows
// or cells, as the indexes would then skip some or visit them twice.
void TWbExport::ForEachFormulaCell(const std::function<void(TExportCell*&)>& aVisit) {
  for (int32_t s = 0; s < theWorkSheets->Count(); ++s) {
    TExportRows& rows = theWorkSheets->GetWS(s)->Rows();
    for (int32_t r = 0; r < rows.Count(); ++r) {
      TExportCells& cells = rows.GetI(r)->Cells();
      for (int32_t c = 0; c < cells.Count(); ++c) {
        TExportCell* cell = cells.GetC(c);
        if (cell->FormulaAssigned()) aVisit(cell);
      }
    }
  }
}

void TWbExport::AdjustFormulas(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols,
                               int32_t aFromRow, int32_t aIncRows, bool aIncColsOnlyInFromRow) {
  // Formulas on all sheets are visited, not just those on aWorksheet, because a formula elsewhere
  // may refer to it.
  if (theIsDestroying || !theHasFormulas) return;
  // Every formula is parsed first: its rebuilt text is what the file receives.
  ForEachFormulaCell([&](TExportCell*& aCell) {
    aCell->RPNFormula()->Adjust(aWorksheet, aFromCol, aIncCols, aFromRow, aIncRows, aIncColsOnlyInFromRow);
  });
}

// With aOnlyInvalidCells, the cells whose class already fits their formula's result are left
// alone, and the others are calculated. aTransformCells lets a cell change its class to the
// guessed one.
void TWbExport::RecalculateFormulas(bool aTransformCells, bool aOnlyInvalidCells) {
  if (!theHasFormulas) return;
  // The marks are cleared in a full pass of their own before the first calculation. Done cell by
  // cell in the loop below, a formula could still pick up the old result of a cell that comes
  // later.
  if (!aOnlyInvalidCells) {
    ForEachFormulaCell([](TExportCell*& aCell) {
      if (TRPNFormula* formula = aCell->RPNFormula_ReadOnly()) formula->SetCalculated(false);
    });
  }
  ForEachFormulaCell([aTransformCells, aOnlyInvalidCells](TExportCell*& aCell) {
    const TRPNFormula* formula = aCell->RPNFormula();
    // A formula with no parsed items has nothing to calculate, so the cell keeps its value.
    if (formula->Count() == 0) return;
    TOwnedListObjectClass guessed = formula->GuessCellType();
    // The general number class is replaced by the plain number cell, the kind a cell is then
    // compared with and turned into.
    if (guessed == ClassOf<TExportCellCustomNumber>()) guessed = ClassOf<TExportCellNumber>();
    if (aOnlyInvalidCells && aCell->ClassType() == guessed) return;
    // From here on the cell must be reached through aCell, since Transform hands back the cell to
    // go on with. That is why the formula is fetched again for the calculation below instead of
    // using the earlier pointer.
    if (aTransformCells && aCell->ClassType() != guessed) aCell = aCell->Transform(guessed);
    // A pass of its own for every cell, in which what earlier cells found is reused.
    TRPNCallList callList(true);
    const TVariant result = aCell->RPNFormula()->CalculateResult(true, &callList);
    // SetSqlText also returns the cell to go on with, so its result has to be taken over before
    // the next call.
    aCell = aCell->SetSqlText(TRPNResult::GetS(result));
    // Kinds that read the text otherwise (Booleans, dates) take the result itself too.
    aCell->CalculateFormula(true, nullptr);
  });
}

// A negative position appends, another one inserts there. The new sheet becomes the active one,
// and an empty title leaves the sheet's title as it was created.
TExportWorkSheet* TWbExport::AddWorkSheet(const std::u16string& aTitle, int32_t aPosition) {
  TExportWorkSheet* sheet = aPosition < 0 ? TOwnedListObject::CreateAdd<TExportWorkSheet>(theWorkSheets.get())
                                          : TOwnedListObject::CreateInsert<TExportWorkSheet>(theWorkSheets.get(), aPosition);
  if (!aTitle.empty()) sheet->SetTitle(aTitle);
  theActiveWorkSheet = sheet;
  return sheet;
}

// Without a remembered sheet the last one is taken, and a workbook with no sheets gets one first,
// so the result is usable at once. The choice is kept for later calls.
TExportWorkSheet* TWbExport::ActiveWorkSheet() {
  if (theActiveWorkSheet) return theActiveWorkSheet;
  if (theWorkSheets->Count() == 0) AddWorkSheet(u"");
  theActiveWorkSheet = theWorkSheets->GetWS(theWorkSheets->Count() - 1);
  return theActiveWorkSheet;
}

void TWbExport::SetActiveWorkSheet(TExportWorkSheet* aWorkSheet) {
  // Null and sheets that are not in this workbook's list are ignored. The pointer therefore stays
  // within the list, on which DoWorkSheetsNotify relies to clear it.
  if (aWorkSheet && theWorkSheets->IndexOf(aWorkSheet) >= 0) theActiveWorkSheet = aWorkSheet;
}

// Falls back to the first sheet, where ActiveWorkSheet takes the last: with three sheets and none
// chosen, this gives index 0 and the other index 2. A sheet added here becomes the active one too.
TExportWorkSheet* TWbExport::OpenWorkSheet() {
  if (theOpenWorkSheet) return theOpenWorkSheet;
  if (theWorkSheets->Count() == 0) AddWorkSheet(u"");
  theOpenWorkSheet = theWorkSheets->GetWS(0);
  return theOpenWorkSheet;
}

void TWbExport::SetOpenWorkSheet(TExportWorkSheet* aWorkSheet) {
  if (aWorkSheet && theWorkSheets->IndexOf(aWorkSheet) >= 0) theOpenWorkSheet = aWorkSheet;
}

// Index 0 of the font list is the standard font. It is created if the list is empty, so the
// constructor's early call reserves that place.
const TExportFont& TWbExport::StandardFont() {
  if (theFonts->Count() == 0) theFonts->CreateAddUnique(TExportFont(u"Arial", 10, TFontStyles(), clBlack));
  return theFonts->GetI(0);
}

int TWbExport::StandardFontDigitWidth() { return WbExportDigitWidth(StandardFont()); }

// Collects the titles in lower case and cut to the sheet name limit, and compares their number
// with the number of sheets. An empty title is not collected and a duplicate is collected once, so
// both leave the set too small: "Data" and "data" give 1 title for 2 sheets. Titles that differ
// only after the cut clash as well.
void TWbExport::CheckWorkSheetTitles() const {
  std::set<std::u16string> titles;
  for (int32_t i = 0; i < theWorkSheets->Count(); ++i) {
    const std::u16string& title = theWorkSheets->GetWS(i)->Title();
    if (!title.empty()) titles.insert(LowerCase(CutSheetName(title)));
  }
  if (static_cast<int32_t>(titles.size()) != theWorkSheets->Count())
    throw EWbExportException(u"There are invalid title names in your export (e.g. duplicates or empty titles).");
}

bool TWbExport::SaveToFile(const std::u16string& aFileName, bool aExecuteFileAfterExport) {
  TWbCustomExporter* exporter = FindExporterByFileName(aFileName);
  // An unknown extension ends here, before a file is opened.
  if (exporter == nullptr) throw EWbExportFileNameException(Format(WbExportLngFileNotProcessed, aFileName));
  return SaveToFile(aFileName, *exporter, aExecuteFileAfterExport);
}

bool TWbExport::SaveToFile(const std::u16string& aFileName, TWbCustomExporter& aExporter,
                           bool aExecuteFileAfterExport) {
  // The inner block ends the stream's life before the file is opened for the user. The guard is
  // declared ahead of the stream, so the stream is closed first and the exporter lets go of the
  // workbook after that, also when an exception passes through.
  bool saved = false;
  {
    const TScopeExit release([&aExporter] { aExporter.ReleaseOwner(); });
    // Asked before the stream is created, so an exporter that refuses leaves the file untouched.
    if (!aExporter.CheckOwner(this)) return false;
    TSafeFileStream stream(aFileName);
    // The owner check has been done above, hence the false.
    saved = DoSaveToStream(stream, aExporter, false);
    // Reached when the exporter has finished without an exception.
    if (saved) stream.Commit();
  }
  if (saved && aExecuteFileAfterExport) win::ShellExecuteW(nullptr, u"open", aFileName, u"", ExtractFileDir(aFileName), 0);
  return saved;
}

bool TWbExport::SaveToFile(const std::u16string& aFileName, TWbExporterClass aExporterClass,
                           bool aExecuteFileAfterExport) {
  // The exporter made here lives for this one save; the guard in the called method releases the
  // workbook before it is destroyed.
  const std::unique_ptr<TWbCustomExporter> exporter = aExporterClass();
  return SaveToFile(aFileName, *exporter, aExecuteFileAfterExport);
}

bool TWbExport::SaveToStream(TStream& aStream, TWbCustomExporter& aExporter) {
  // In place before DoSaveToStream calls CheckOwner, which sets the owner and may then throw.
  const TScopeExit release([&aExporter] { aExporter.ReleaseOwner(); });
  return DoSaveToStream(aStream, aExporter, true);
}

bool TWbExport::SaveToStream(TStream& aStream, TWbExporterClass aExporterClass) {
  const std::unique_ptr<TWbCustomExporter> exporter = aExporterClass();
  return SaveToStream(aStream, *exporter);
}

// The common end of the save methods. The titles are checked before the exporter writes its first
// byte, so invalid ones throw with nothing written to the stream.
bool TWbExport::DoSaveToStream(TStream& aStream, TWbCustomExporter& aExporter, bool aCheckOwner) {
  if (aCheckOwner && !aExporter.CheckOwner(this)) return false;
  CheckWorkSheetTitles();
  // Lives until the method ends, so the progress display goes away also when the exporter throws.
  TWbExportProgressDisplayScope display(*this);
  aExporter.ExportToStream(aStream);
  return true;
}

// Neither load method reads anything here: both return false and leave the workbook as it is.
bool TWbExport::LoadFromFile(const std::u16string&) { return false; }

bool TWbExport::LoadFromStream(TStream&, TWbCustomExporter&) { return false; }

void TWbExport::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TWbExport*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  // Copying onto itself would lose the names, as the target's list is cleared before the source's
  // is read.
  if (dest == this) return;
  dest->theDefaultFontName = theDefaultFontName;
  // The sheets come before the names, because the names further down are tied to the target's
  // sheets by position.
  dest->theWorkSheets->Assign(*theWorkSheets);
  dest->theTitle = theTitle;
  dest->theAuthor = theAuthor;
  dest->theApplication = theApplication;
  dest->theUse1904DateSystem = theUse1904DateSystem;
  dest->theMaxRows = theMaxRows;
  dest->theAutoDeleteEmptyCellsAndRows = theAutoDeleteEmptyCellsAndRows;
  dest->theIgnoreOtherData = theIgnoreOtherData;
  dest->theSaveOnTheFly = theSaveOnTheFly;
  dest->theLoadOnTheFly = theLoadOnTheFly;
  dest->theLoadOnTheFlyOnAddWorkSheet = theLoadOnTheFlyOnAddWorkSheet;
  dest->theLoadOnTheFlyOnAddRow = theLoadOnTheFlyOnAddRow;
  dest->theOnTheFlyParam = theOnTheFlyParam;
  // The target's sheets have been replaced, so its remembered ones no longer hold. The next call
  // of ActiveWorkSheet or OpenWorkSheet chooses anew.
  dest->theActiveWorkSheet = nullptr;
  dest->theOpenWorkSheet = nullptr;
  // Names take the target's sheet at the position of their own.
  dest->theNamedCells->Clear();
  for (int32_t i = 0; i < theNamedCells->Count(); ++i) {
    const TExportRange& range = theNamedCells->GetII(i);
    // A range on the source's sheet 2 goes to the target's sheet 2. A name whose range has no
    // sheet gets -1 and is left out.
    const int32_t position = range.WorkSheet() ? range.WorkSheet()->IndexInList() : -1;
    if (position < 0 || position >= dest->theWorkSheets->Count()) continue;
    dest->theNamedCells->AddCellRangeSpan(theNamedCells->GetN(i), dest->theWorkSheets->GetWS(position), range.Col(),
                                          range.Row(), range.ColSpan(), range.RowSpan());
  }
}

// ---------------------------------------------------------------------------------------
// Date placeholders and number formats

namespace {

// 1-based position of aWhat in aText, 0 when absent (as the comparisons of the format
// classification count).
size_t Pos(std::u16string_view aWhat, std::u16string_view aText) {
  const size_t found = aText.find(aWhat);
  return found == std::u16string_view::npos ? 0 : found + 1;
}

bool Contains(std::u16string_view aText, std::u16string_view aWhat) { return aText.find(aWhat) != std::u16string_view::npos; }

bool IsPlaceholder(std::u16string_view aLower) {
  return aLower == WBEXPORT_SYS_DATE || aLower == WBEXPORT_SYS_DATETIME || aLower == WBEXPORT_SYS_DATETIME_WS ||
         aLower == WBEXPORT_SYS_TIME || aLower == WBEXPORT_SYS_TIME_WS;
}

// Looks for the usual pairs first and then for two fitting letters anywhere: "mmm yyyy" passes
// through its m and y. One letter alone is not enough, so the d in "[red]0.00" does not make it a
// date. The section must be in lower case.
bool IsDateTimeSection(std::u16string_view aSection) {
  if (!aSection.empty() && aSection[0] == u'%' && IsPlaceholder(aSection)) return true;
  for (const char16_t* pattern : {u"d/m", u"m/d", u"d-m", u"m-d", u"h:m", u"[h]:m"})
    if (Contains(aSection, pattern)) return true;
  auto has = [&](char16_t c) { return aSection.find(c) != std::u16string_view::npos; };
  return (has(u'h') && has(u'm')) || (has(u'd') && has(u'm')) || (has(u'm') && has(u'y'));
}

// How many of aChars follow one another in aText from aStart on.
uint8_t CountRun(std::u16string_view aText, size_t aStart, std::u16string_view aChars) {
  uint8_t count = 0;
  for (size_t i = aStart; i < aText.size() && aChars.find(aText[i]) != std::u16string_view::npos; ++i) ++count;
  return count;
}

// Reads the decimals, the integer digits and the thousands separator out of a section in lower
// case. Without a 0 in it the decimals are -1 and the integer digits keep their default.
void ParseDigits(std::u16string_view s, TNumberFormatRec& aRec) {
  // The 3 steps over "0." and the first decimal, which the 1 counts: in "0.00" the run then finds
  // one more, so 2.
  if (const size_t point = s.find(u"0."); point != std::u16string_view::npos)
    aRec.DecimalPlaces = static_cast<int8_t>(std::min(99, 1 + CountRun(s, point + 3, u"0#")));
  else aRec.DecimalPlaces = Contains(s, u"0") ? 0 : -1;
  // Counts zeros from the first one on, passing over commas: "0,000" gives 4 digits and sets the
  // separator, while "#,##0.00" stops at the point and gives 1.
  if (const size_t zero = s.find(u'0'); zero != std::u16string_view::npos) {
    int digits = 1;
    for (size_t i = zero + 1; i < s.size() && (s[i] == u'0' || s[i] == u','); ++i) {
      if (s[i] == u',') aRec.ThousandSep = true;
      else ++digits;
    }
    aRec.IntegerDigits = static_cast<uint8_t>(std::min(99, digits));
  }
}

// The currency text of a section and where it starts (1-based), or an empty text.
std::pair<size_t, size_t> CurrencyBounds(std::u16string_view aSection) {
  // Quoted text comes before a "[$" mark. The pair serves as a 0-based start and an end just past
  // the text: 0.00 "EUR" gives 6 and 9. A mark that is not closed gives two equal numbers, which
  // the caller takes as no currency.
  if (const size_t quote = aSection.find(u'"'); quote != std::u16string_view::npos) {
    const size_t end = aSection.find(u'"', quote + 1);
    return {quote + 1, end == std::u16string_view::npos ? quote + 1 : end};
  }
  if (const size_t dollar = aSection.find(u"[$"); dollar != std::u16string_view::npos) {
    size_t end = aSection.find(u']', dollar + 2);
    const size_t dash = aSection.find(u'-', dollar + 2);
    // What follows a dash inside the brackets is not part of the currency text, so the nearer of
    // dash and bracket ends it.
    if (dash != std::u16string_view::npos && (end == std::u16string_view::npos || dash < end)) end = dash;
    return {dollar + 2, end == std::u16string_view::npos ? dollar + 2 : end};
  }
  return {0, 0};
}

}  // namespace

// Replaces a placeholder by the system's format and turns the result into spreadsheet notation,
// where m also stands for minutes: "hh:nn ampm" becomes "hh:mm am/pm". Text that is no placeholder
// skips the first step but is converted as well.
std::u16string WbExportSysFormatToFormat(std::u16string_view aFormat) {
  const TFormatSettings& settings = FormatSettings();
  const std::u16string lower = LowerCase(aFormat);
  std::u16string result(aFormat);
  if (!lower.empty() && lower[0] == u'%') {
    if (lower == WBEXPORT_SYS_DATE) result = settings.ShortDateFormat;
    else if (lower == WBEXPORT_SYS_DATETIME) result = settings.ShortDateFormat + u" " + settings.LongTimeFormat;
    else if (lower == WBEXPORT_SYS_DATETIME_WS) result = settings.ShortDateFormat + u" " + settings.ShortTimeFormat;
    else if (lower == WBEXPORT_SYS_TIME) result = settings.LongTimeFormat;
    else if (lower == WBEXPORT_SYS_TIME_WS) result = settings.ShortTimeFormat;
  }
  std::u16string converted;
  for (size_t i = 0; i < result.size(); ++i) {
    if (LowerCase(std::u16string_view(result).substr(i, 4)) == u"ampm") {
      converted += u"am/pm";
      // Together with the loop's own step this passes over the four letters just replaced.
      i += 3;
    } else if (result[i] == u'n' || result[i] == u'N') {
      converted += result[i] == u'n' ? u'm' : u'M';
    } else {
      converted += result[i];
    }
  }
  return converted;
}

// Classifies the format by its first section and fills aRec on the way. The order of the tests
// decides: date, percent, fraction, and then currency or plain number if there is no exponent.
TNumberFormatKind ParseExcelNumberFormatKind(std::u16string_view aFormat, TNumberFormatRec& aRec) {
  // Clears what an earlier call left, so the kinds returned early come with default details.
  aRec = TNumberFormatRec();
  const std::u16string f = LowerCase(aFormat);
  if (f.empty() || f == u"general") return TNumberFormatKind::nfkGeneral;
  if (f == u"@") return TNumberFormatKind::nfkString;
  const size_t semicolon = aFormat.find(u';');
  // The first section ends at the semicolon. A text that starts with one is taken whole, as its
  // first section would be empty.
  const std::u16string_view section =
      semicolon != std::u16string_view::npos && semicolon >= 1 ? aFormat.substr(0, semicolon) : aFormat;
  if (section.empty()) return TNumberFormatKind::nfkNumber;
  const std::u16string sec = LowerCase(section);
  const size_t bracket = sec.find(u']');
  // Drops a leading bracket, so "[red]0.00" is read as "0.00". The date test below gets the
  // section with its bracket, which it needs for "[h]:mm".
  const std::u16string s = bracket == std::u16string::npos ? sec : sec.substr(bracket + 1);
  if (IsDateTimeSection(sec)) return TNumberFormatKind::nfkDateTime;
  aRec.ThousandSep = Contains(s, u"#,##");
  // Searched in the whole format, because the red part stands behind the first semicolon, as in
  // "0.00;[red]-0.00".
  aRec.NegativeRed = Contains(f, u";[red]");
  ParseDigits(s, aRec);
  if (!s.empty() && s.back() == u'%') return TNumberFormatKind::nfkPercent;
  if (Contains(s, u"?/?")) {
    aRec.FractionDigits = static_cast<uint8_t>(std::min(4, 1 + CountRun(s, s.find(u'/') + 2, u"?")));
    return TNumberFormatKind::nfkFraction;
  }
  if (!Contains(s, u"e+")) {
    const auto [start, end] = CurrencyBounds(sec);
    if (start < end) {
      // The bounds were found in the lower case copy but are applied to the original section, so
      // the currency keeps its capitals. This relies on both having the same length.
      aRec.CurrencyStr.assign(section.substr(start, end - start));
      const size_t startPos = start;  // 1-based start is start, as the text begins after the mark
      // Compares where the currency starts with the first 0 and a fill star. 0.00 "EUR" has 6
      // against 1, so after; "$"* 0 has 1 against a star at 4, so before with fill; "$"#,##0 has
      // no star, which counts as 0, so plain before.
      if (startPos >= Pos(u"0", s)) aRec.CurrencyPos = TExportCellCurrencyPosition::ecpAfter;
      else if (startPos < Pos(u"*", s)) aRec.CurrencyPos = TExportCellCurrencyPosition::ecpBeforeFill;
      else aRec.CurrencyPos = TExportCellCurrencyPosition::ecpBefore;
      return TNumberFormatKind::nfkCurrency;
    }
    return TNumberFormatKind::nfkNumber;
  }
  // The 3 steps over "e+" and the first zero: "0.00e+00" gives 2 digits, and more than 3 are held
  // at 3.
  aRec.ExponentDigits = static_cast<uint8_t>(std::min(3, 1 + CountRun(s, s.find(u"e+") + 3, u"0")));
  return TNumberFormatKind::nfkScientific;
}

TOwnedListObjectClass& WbExportNumberFormatClass(TNumberFormatKind aKind) {
  // Created at the first call, so cell classes can be registered through the returned reference
  // during program start in any order. The kind is the index, so a kind numbered 8 or higher needs
  // a larger array.
  static std::array<TOwnedListObjectClass, 8> theClasses{};
  return theClasses[static_cast<size_t>(aKind)];
}

void ParseExcelNumberFormat(std::u16string_view aFormat, TOwnedListObjectClass& aCellClass, TNumberFormatRec& aRec) {
  aCellClass = WbExportNumberFormatClass(ParseExcelNumberFormatKind(aFormat, aRec));
}

std::u16string BuildDecimalFormat(int aDecimalPlaces, int aIntegerDigits, std::u16string_view aPrefix,
                                  std::u16string_view aSuffix) {
  // Negative decimals mean that there is no format to build. Otherwise at least one integer digit
  // is written: 2 decimals, 1 digit and the suffix "%" give "0.00%".
  if (aDecimalPlaces < 0) return {};
  std::u16string digits(static_cast<size_t>(std::max(aIntegerDigits, 1)), u'0');
  if (aDecimalPlaces > 0) digits += u"." + std::u16string(static_cast<size_t>(aDecimalPlaces), u'0');
  return std::u16string(aPrefix) + digits + std::u16string(aSuffix);
}

// ---------------------------------------------------------------------------------------
// Cell references

int32_t ColLettersToIndex(std::u16string_view aText) {
  // Reads the letters as digits from 1 to 26, so "AA" is 1 * 26 + 1 = 27 and the index 26. Other
  // characters are passed over and text from a colon on is cut off: "$AB12" gives 27.
  const std::u16string upper = UpperCase(aText.substr(0, aText.find(u':')));
  int32_t value = 0;
  int letters = 0;
  for (const char16_t c : upper) {
    if (c < u'A' || c > u'Z') continue;
    // The limit of three letters keeps the value small (ZZZ is index 18277), so the sum cannot
    // overflow.
    if (++letters > 3) return -1;
    value = value * 26 + (c - u'A' + 1);
  }
  return letters == 0 ? -1 : value - 1;
}

std::u16string ColIndexToLetters(int32_t aCol) {
  std::u16string letters;
  // The reverse of ColLettersToIndex, from the last letter to the first. Index 26 gives n = 27, an
  // A, then n = 1, another A: "AA". The 64 bits let the largest index take the + 1, and a negative
  // index gives an empty text.
  for (int64_t n = static_cast<int64_t>(aCol) + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  return letters;
}

int32_t RowTextToIndex(std::u16string_view aText) {
  // Characters that are not digits are passed over, so "$12" gives 11. A text without digits gives
  // -1, and so does "0".
  int64_t value = 0;
  bool any = false;
  for (const char16_t c : aText) {
    if (c < u'0' || c > u'9') continue;
    any = true;
    value = value * 10 + (c - u'0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // limit is one above the largest index because 1 is taken off at the end.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return -1;
  }
  return any ? static_cast<int32_t>(value - 1) : -1;
}

// Collects letters and dollar signs up to the first digit and digits after that. "$B$7" splits
// into "$B$" and "7" and gives column 1, row 6, both absolute. The outputs are written on success
// alone.
bool ParseCellRef(std::u16string_view aText, int32_t& aCol, int32_t& aRow, bool& aColAbsolute, bool& aRowAbsolute) {
  const std::u16string upper = UpperCase(aText);
  std::u16string letters;
  std::u16string digits;
  for (const char16_t c : upper) {
    if ((c == u'$' || (c >= u'A' && c <= u'Z')) && digits.empty()) letters += c;
    else if (c >= u'0' && c <= u'9' && !letters.empty()) digits += c;
    else return false;
  }
  // Digits are accepted only after a letter or dollar sign, so from here on letters has at least
  // one character and front and back may be read.
  if (digits.empty()) return false;
  const int32_t col = ColLettersToIndex(letters);
  const int32_t row = RowTextToIndex(digits);
  if (col < 0 || row < 0) return false;
  aColAbsolute = letters.front() == u'$';
  aRowAbsolute = letters.back() == u'$';
  aCol = col;
  aRow = row;
  return true;
}

bool ParseCellRef(std::u16string_view aText, int32_t& aCol, int32_t& aRow) {
  bool colAbsolute;
  bool rowAbsolute;
  return ParseCellRef(aText, aCol, aRow, colAbsolute, rowAbsolute);
}

bool ParseColRange(std::u16string_view aText, int32_t& aFirstCol, int32_t& aLastCol) {
  const size_t colon = aText.find(u':');
  // A colon in front has no first column. "B:D" gives 1 and 3, while a reversed range such as
  // "D:B" fails. The outputs are written before that check, so the caller must look at the result
  // first.
  if (colon == std::u16string_view::npos || colon < 1) return false;
  aFirstCol = ColLettersToIndex(aText.substr(0, colon));
  aLastCol = ColLettersToIndex(aText.substr(colon + 1));
  return aFirstCol >= 0 && aLastCol >= aFirstCol;
}

bool ParseRowRange(std::u16string_view aText, int32_t& aFirstRow, int32_t& aLastRow) {
  const size_t colon = aText.find(u':');
  // The same rules as for columns: "2:5" gives 1 and 4, and "5:2" fails with its outputs already
  // written.
  if (colon == std::u16string_view::npos || colon < 1) return false;
  aFirstRow = RowTextToIndex(aText.substr(0, colon));
  aLastRow = RowTextToIndex(aText.substr(colon + 1));
  return aFirstRow >= 0 && aLastRow >= aFirstRow;
}

bool ParseCellRange(std::u16string_view aText, int32_t& aCol1, int32_t& aRow1, int32_t& aCol2, int32_t& aRow2,
                    bool aRangeOnly, bool& aCol1Abs, bool& aRow1Abs, bool& aCol2Abs, bool& aRow2Abs) {
  const size_t colon = aText.find(u':');
  // The shortest reference has two characters, so a colon further left cannot follow a cell, and
  // the text then fails as a single reference. The corners are not put in order: "C3:A1" comes
  // back as it stands.
  if (colon != std::u16string_view::npos && colon >= 2)
    return ParseCellRef(aText.substr(0, colon), aCol1, aRow1, aCol1Abs, aRow1Abs) &&
           ParseCellRef(aText.substr(colon + 1), aCol2, aRow2, aCol2Abs, aRow2Abs);
  if (aRangeOnly || !ParseCellRef(aText, aCol1, aRow1, aCol1Abs, aRow1Abs)) return false;
  // A single cell is a range whose corners are the same; the flags of the second corner are false
  // whatever the first one has.
  aCol2 = aCol1;
  aRow2 = aRow1;
  aCol2Abs = false;
  aRow2Abs = false;
  return true;
}

bool ParseCellRange(std::u16string_view aText, int32_t& aCol1, int32_t& aRow1, int32_t& aCol2, int32_t& aRow2,
                    bool aRangeOnly) {
  bool flags[4];
  return ParseCellRange(aText, aCol1, aRow1, aCol2, aRow2, aRangeOnly, flags[0], flags[1], flags[2], flags[3]);
}

std::u16string GetCellRef(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan, bool aCol1Abs,
                          bool aRow1Abs, bool aCol2Abs, bool aRow2Abs) {
  std::u16string ref;
  // A negative column or row leaves that part out, which gives whole rows or columns: column 1,
  // row -1 and a column span of 3 give "B:D".
  if (aCol >= 0) ref += (aCol1Abs ? u"$" : u"") + ColIndexToLetters(aCol);
  if (aRow >= 0) ref += (aRow1Abs ? u"$" : u"") + IntToStr(static_cast<int64_t>(aRow) + 1);
  if (aColSpan > 1 || aRowSpan > 1) {
    ref += u":";
    if (aCol >= 0 && aColSpan >= 0)
      ref += (aCol2Abs ? u"$" : u"") + ColIndexToLetters(aCol + std::max(aColSpan, 1) - 1);
    // The last row counted from 0 is aRow + span - 1, and the 1 for the text cancels the - 1: row
    // 0 with 3 rows ends at 3. A span of 0 counts as 1.
    if (aRow >= 0 && aRowSpan >= 0)
      ref += (aRow2Abs ? u"$" : u"") + IntToStr(static_cast<int64_t>(aRow) + std::max(aRowSpan, 1));
  }
  return ref;
}

std::u16string GetCellRefSimple(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan, bool aAbsolute) {
  return GetCellRef(aCol, aRow, aColSpan, aRowSpan, aAbsolute, aAbsolute, aAbsolute, aAbsolute);
}

std::u16string CutSheetName(std::u16string_view aName) {
  // Spreadsheet programs allow 31 characters in a sheet name, counted here in UTF-16 units.
  if (aName.size() <= 31) return std::u16string(aName);
  size_t length = 31;
  if (aName[30] >= 0xD800 && aName[30] <= 0xDBFF) length = 30;  // keep the pair whole
  return std::u16string(aName.substr(0, length));
}

std::u16string QuoteSheetName(std::u16string_view aName, bool aCut31) {
  // Cut before the apostrophes are doubled, so the limit counts the title's own characters and no
  // doubled pair is split. "It's" becomes "It''s"; the outer quotes are left to the caller.
  const std::u16string name = aCut31 ? CutSheetName(aName) : std::u16string(aName);
  std::u16string quoted;
  for (const char16_t c : name) {
    quoted += c;
    if (c == u'\'') quoted += c;
  }
  return quoted;
}

std::u16string GetSheetColRangeRef(std::u16string_view aSheetTitle, int32_t aCol, int32_t aColCount) {
  // Sheet Data with column 1 and a count of 3 gives 'Data'!$B:$D. A count below 1 is taken as 1.
  return u"'" + QuoteSheetName(aSheetTitle, true) + u"'!$" + ColIndexToLetters(aCol) + u":$" +
         ColIndexToLetters(aCol + std::max(aColCount, 1) - 1);
}

std::u16string GetSheetRowRangeRef(std::u16string_view aSheetTitle, int32_t aRow, int32_t aRowCount) {
  // Row 0 with a count of 2 gives 'Data'!$1:$2.
  return u"'" + QuoteSheetName(aSheetTitle, true) + u"'!$" + IntToStr(static_cast<int64_t>(aRow) + 1) + u":$" +
         IntToStr(static_cast<int64_t>(aRow) + std::max(aRowCount, 1));
}

// ---------------------------------------------------------------------------------------
// Colours, fractions, rectangles

namespace {

int HexValue(char16_t aChar) {
  if (aChar >= u'0' && aChar <= u'9') return aChar - u'0';
  if (aChar >= u'A' && aChar <= u'F') return aChar - u'A' + 10;
  if (aChar >= u'a' && aChar <= u'f') return aChar - u'a' + 10;
  return -1;
}

// The colour of 3 (RGB) or 6 (RRGGBB) hexadecimal digits; clNone for anything else.
TColor ReadHexColor(std::u16string_view aDigits) {
  // Works for 3 or 6 digits, the lengths ColorFromHexText passes on, which make each channel 1 or
  // 2 digits wide.
  int channels[3];
  const size_t width = aDigits.size() / 3;
  for (size_t i = 0; i < 3; ++i) {
    int value = 0;
    for (size_t j = 0; j < width; ++j) {
      const int digit = HexValue(aDigits[i * width + j]);
      if (digit < 0) return clNone;
      value = value * 16 + digit;
    }
    // Times 17 doubles a single digit: F becomes FF, or 255.
    channels[i] = width == 1 ? value * 17 : value;
  }
  // Red is in the lowest byte, the reverse of the text's order: "FF8000" gives 255 + 128 * 256 =
  // 33023.
  return channels[0] + channels[1] * 256 + channels[2] * 65536;
}

}  // namespace

// The length alone decides. With 4 or 7 characters the first is dropped, such as a leading "#",
// and with 8 the first two, without a look at what they are.
TColor ColorFromHexText(std::u16string_view aText) {
  switch (aText.size()) {
    case 3:
    case 6: return ReadHexColor(aText);
    case 4:
    case 7: return ReadHexColor(aText.substr(1));
    case 8: return ReadHexColor(aText.substr(2));
    default: return clNone;
  }
}

std::u16string FractionText(int32_t aMaxDenominator, double aValue) {
  if (!std::isfinite(aValue)) return {};
  // From 2^53 on a double holds no fraction, and the whole part may not fit 64 bits.
  if (std::fabs(aValue) >= 9007199254740992.0) return FloatToStrFixed(aValue, 0, false, TFormatSettings());
  int64_t whole = static_cast<int64_t>(std::trunc(aValue));
  const double rest = std::fabs(aValue - std::trunc(aValue));
  int64_t numerator = 0;
  int64_t denominator = 1;
  if (rest != 0) {
    int64_t h1 = 1, h2 = 0, k1 = 0, k2 = 1;  // the two convergents before
    double x = rest;
    for (;;) {
      const double term = std::trunc(x);
      const auto a = static_cast<int64_t>(term);
      const int64_t h = a * h1 + h2;
      const int64_t k = a * k1 + k2;
      // The fraction found in the step before stays as the result.
      if (k > aMaxDenominator) break;
      numerator = h;
      denominator = k;
      h2 = h1;
      h1 = h;
      k2 = k1;
      k1 = k;
      // Stops at an exact hit, tested first so that nothing is divided by zero, or when the
      // remainder is too small to matter. The bound also keeps the next term within 31 bits, so
      // its products with earlier numbers fit 64 bits.
      if (x == term || 1 / (x - term) > 2147483647.0) break;
      x = 1 / (x - term);
    }
  }
  if (numerator != 0 && numerator == denominator) {  // 0.999 rounds up to the next whole number
    whole += aValue < 0 ? -1 : 1;
    numerator = 0;
  }
  std::u16string text;
  if (whole != 0) text = IntToStr(whole);
  // A value that rounds to nothing is written as "0" without a sign: -0.01 with a limit of 9 does
  // so.
  if (numerator == 0) return whole != 0 ? text : u"0";
  // The whole part carries the sign if there is one. With none, the minus must be set here: -0.5
  // gives "-1/2".
  if (whole != 0) text += u" ";
  else if (aValue < 0) text = u"-";
  return text + Format(u"%d/%d", numerator, denominator);
}

// All four edges belong to the rectangle, so Left equal to Right is one column wide and not empty.
bool RectIsEmpty(const TWbRect& aRect) { return aRect.Right < aRect.Left || aRect.Bottom < aRect.Top; }

bool IntersectRects(TWbRect& aResult, const TWbRect& aA, const TWbRect& aB) {
  aResult = {std::max(aA.Left, aB.Left), std::max(aA.Top, aB.Top), std::min(aA.Right, aB.Right),
             std::min(aA.Bottom, aB.Bottom)};
  if (!RectIsEmpty(aResult)) return true;
  // Rectangles that do not meet leave a default one in aResult instead of edges that cross.
  aResult = TWbRect();
  return false;
}

// Gives the parts of aB that aA does not cover, not the other way round. A full cover gives no
// parts and true; no overlap, or an empty aB, gives aB itself and false.
bool SubtractRect(std::vector<TWbRect>& aResult, const TWbRect& aA, const TWbRect& aB) {
  aResult.clear();
  TWbRect overlap;
  if (RectIsEmpty(aB) || !IntersectRects(overlap, aA, aB)) {
    aResult.push_back(aB);
    return false;
  }
  // The strips above and below take the full width and those at the sides just the height of the
  // overlap, so no corner is counted twice. For aB 0,0,9,9 and aA 3,3,5,5 they are 0,0,9,2, then
  // 0,3,2,5, then 6,3,9,5 and 0,6,9,9. The steps of 1 follow from the inclusive edges.
  if (overlap.Top > aB.Top) aResult.push_back({aB.Left, aB.Top, aB.Right, overlap.Top - 1});
  if (overlap.Left > aB.Left) aResult.push_back({aB.Left, overlap.Top, overlap.Left - 1, overlap.Bottom});
  if (overlap.Right < aB.Right) aResult.push_back({overlap.Right + 1, overlap.Top, aB.Right, overlap.Bottom});
  if (overlap.Bottom < aB.Bottom) aResult.push_back({aB.Left, overlap.Bottom + 1, aB.Right, aB.Bottom});
  return true;
}

// ---------------------------------------------------------------------------------------
// Progress

TWbExportProgressDlgClass WbExportProgressDlgClass = nullptr;

TWbExportProgressDisplayScope::TWbExportProgressDisplayScope(TWbExport& aExport) : theExport(aExport) {
  // No dialog is made when a callback is set, because NotifyProgress would hand everything to the
  // callback and leave the dialog idle.
  if (WbExportProgressDlgClass != nullptr && aExport.theUseProgress && !aExport.theOnProgress)
    aExport.theProgressDlg = WbExportProgressDlgClass();
}

TWbExportProgressDisplayScope::~TWbExportProgressDisplayScope() { theExport.theProgressDlg.reset(); }

void TWbExport::NotifyProgress(TExportProgressNotificationType aType, int32_t aPos, int32_t aCount,
                               const std::u16string& aText) {
  if (!theUseProgress) return;
  // The callback takes precedence over the dialog and does not receive aText.
  if (theOnProgress) {
    theOnProgress(this, aType, aPos, aCount);
    return;
  }
  if (!theProgressDlg) return;
  TWbExportProgressDlgWrapper& display = *theProgressDlg;
  // The cases that return have set the position themselves or show nothing; those that break share
  // the call at the end.
  switch (aType) {
    case TExportProgressNotificationType::epnStart:
      display.SetCaption(aText);
      display.SetPosition(0, 1);
      return;
    case TExportProgressNotificationType::epnWorksheet:
      // Sheets are counted from 0, so a position equal to the count would show "4/3" for three
      // sheets.
      if (aPos >= aCount) return;
      display.SetCaption(WbExportLngWorksheet + u" " + IntToStr(static_cast<int64_t>(aPos) + 1) + u"/" + IntToStr(aCount) +
                         (aText.empty() ? u"" : u": " + aText));
      display.SetPosition(0, 1);
      return;
    case TExportProgressNotificationType::epnRow:
      display.SetCaption2(aText.empty() ? std::u16string() : Format(WbExportLngExportedRows, aText));
      display.SetPosition(aPos, aCount);
      return;
    case TExportProgressNotificationType::epnSharedString: display.SetCaption(WbExportLngSharedStrings); break;
    case TExportProgressNotificationType::epnSave: display.SetCaption(WbExportLngSaving); break;
    case TExportProgressNotificationType::epnLoad: display.SetCaption(WbExportLngLoading); break;
    case TExportProgressNotificationType::epnDrawings: display.SetCaption(WbExportLngDrawings); break;
    case TExportProgressNotificationType::epnCompress: display.SetCaption(WbExportLngCompressing); break;
    case TExportProgressNotificationType::epnFinish: display.SetCaption(u""); break;
  }
  display.SetPosition(aPos, aCount);
}

// ---------------------------------------------------------------------------------------
// Exporter registry, unit start and stop

std::vector<std::unique_ptr<TWbCustomExporter>>* WbExportRegisteredExporters = nullptr;

void RegisterExporter(std::unique_ptr<TWbCustomExporter> aExporter, int32_t aIndex) {
  // Before WbExportStart or after WbExportStop there is no list; the exporter is then destroyed on
  // return.
  if (WbExportRegisteredExporters == nullptr) return;
  auto& list = *WbExportRegisteredExporters;
  // A negative index or one past the end appends. The place matters, as FindExporterByExtension
  // takes the first match: a lower index wins over other exporters for the same extension.
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= list.size())
    list.push_back(std::move(aExporter));
  else
    list.insert(list.begin() + aIndex, std::move(aExporter));
}

std::u16string NormalizeExtension(std::u16string_view aExtension) {
  std::u16string extension = LowerCase(aExtension);
  // ".XLSX" and "xlsx" both become "xlsx"; one leading dot is removed.
  if (!extension.empty() && extension.front() == u'.') extension.erase(0, 1);
  return extension;
}

// The exporters' own extensions are compared as they are, so they must be listed in lower case and
// without the dot. The registry keeps ownership of the exporter returned.
TWbCustomExporter* FindExporterByExtension(std::u16string_view aExtension) {
  const std::u16string extension = NormalizeExtension(aExtension);
  if (extension.empty() || WbExportRegisteredExporters == nullptr) return nullptr;
  for (const auto& exporter : *WbExportRegisteredExporters)
    for (const std::u16string& candidate : exporter->ExtList())
      if (candidate == extension) return exporter.get();
  return nullptr;
}

TWbCustomExporter* FindExporterByFileName(std::u16string_view aFileName) {
  // The dot is searched after the last separator, so the one in "out.d/report" does not count as
  // an extension. Of several dots the last one decides.
  const size_t nameStart = aFileName.find_last_of(u"/\\");
  const std::u16string_view name = nameStart == std::u16string_view::npos ? aFileName : aFileName.substr(nameStart + 1);
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? nullptr : FindExporterByExtension(name.substr(dot));
}

// Makes a new registry without looking for an old one, so each call needs a WbExportStop before
// the next.
void WbExportStart() {
  InitWbExportLng();
  WbExportRegisteredExporters = new std::vector<std::unique_ptr<TWbCustomExporter>>();
}

void WbExportStop() {
  // The global pointer is cleared before the exporters are destroyed, so code that runs while they
  // go finds no registry instead of a half-destroyed one. If WbExportStart never ran, the pointer
  // is null and nothing is deleted.
  std::unique_ptr<std::vector<std::unique_ptr<TWbCustomExporter>>> registry(WbExportRegisteredExporters);
  WbExportRegisteredExporters = nullptr;
  registry.reset();
  // With the formats empty, a new workbook cannot be built until they are set again.
  WbExportDateFormat.clear();
  WbExportTimeFormat.clear();
  DoneWbExportLng();
}
