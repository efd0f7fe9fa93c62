/*
 * Implements the behaviour of a worksheet cell: its place in the row, sheet and workbook, its
 * style, formula, pictures and comment, its change from one kind into another, and the text and
 * number kinds built on it. A cell finds its sheet and workbook by walking up from its owner list,
 * so a detached cell either gets null or a neutral result or raises. Rarely used properties share
 * one lazily created block, and the setters avoid creating it just to store a default. Creation
 * layers the style from general to specific, while copying runs from the derived class down to the
 * base, whose parse of the number format comes last. Transform and the calls built on it can
 * delete the cell they are called on, so callers must go on with the returned pointer.
 */
#include "workbook/model/ExportCell.h"

#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportCellNumberKinds.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/RPNResult.h"
#include "workbook/model/WbExportLNG.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"

namespace {

// The tolerance is absolute: 1e-13 counts as zero, 1e-11 does not. IsEmptyValue and FormatValue
// share this test, so a tiny calculation residue is treated like a true zero in both.
bool IsZero(double aValue) { return std::fabs(aValue) <= 1e-12; }

// Whether AssignNoDefaults from these would change anything.
bool SetsAnything(const TExportFont& aFont) {
  return aFont.Size() >= 0 || !aFont.Style().AllAuto() || aFont.Color() != clNone || !aFont.Name().empty();
}

// A border counts as set when either its style or its colour departs from the default, so one
// coloured side with an automatic style is enough.
bool SetsAnything(const TExportCellBorders& aBorders) {
  for (int i = 0; i < kCellBorderCount; ++i) {
    const TExportCellBorder& border = aBorders.GetI(static_cast<TCellBorder>(i));
    if (border.Style() != TCellBorderStyle::ebAuto || border.Color() != clNone) return true;
  }
  return false;
}

// What a decimal format text is built from.
struct TDecimalFormatKey {
  int DecimalPlaces;
  int IntegerDigits;
  std::u16string PositivePrefix, NegativePrefix, Suffix;
  bool operator==(const TDecimalFormatKey&) const = default;
};

// Joins the positive and negative sections with the semicolon that separates sections in an Excel
// number format. An empty negative text leaves the positive section to stand alone, without a
// trailing semicolon.
std::u16string BuildDecimalFormats(const TDecimalFormatKey& aKey) {
  const std::u16string positive = BuildDecimalFormat(aKey.DecimalPlaces, aKey.IntegerDigits, aKey.PositivePrefix, aKey.Suffix);
  const std::u16string negative = BuildDecimalFormat(aKey.DecimalPlaces, aKey.IntegerDigits, aKey.NegativePrefix, aKey.Suffix);
  return negative.empty() ? positive : positive + u";" + negative;
}

// The number cells of a sheet share a handful of formats, and the writer asks each cell for
// its format: the last few texts are kept instead of being built anew for every cell.
const std::u16string& DecimalFormats(TDecimalFormatKey&& aKey) {
  // An unused slot has no Key, and an empty optional does not compare equal to a real key, so
  // fresh slots cannot match by accident.
  struct TRecent {
    std::optional<TDecimalFormatKey> Key;
    std::u16string Text;
  };
  // Being thread_local, the cache needs no lock, and threads do not see one another's entries.
  thread_local std::array<TRecent, 4> theRecent;
  thread_local size_t theOldest = 0;
  for (const TRecent& recent : theRecent)
    if (recent.Key == aKey) return recent.Text;
  // Slots are replaced in a ring, 0, 1, 2, 3 and back to 0, whatever their recent use. The
  // returned reference points into a slot, so a caller must copy the text before later calls
  // overwrite it, as GetExportNumberFormat does by returning by value.
  TRecent& replaced = theRecent[theOldest];
  theOldest = (theOldest + 1) % theRecent.size();
  // The text is built before the key is moved away, because the build reads the key. If the build
  // throws, the slot still holds its earlier matching pair.
  replaced.Text = BuildDecimalFormats(aKey);
  replaced.Key = std::move(aKey);
  return replaced.Text;
}

// Registers the cell classes of the number-format parser's kinds. All of them are here: the
// linker may drop another unit's static initialiser when nothing else refers to that unit.
[[maybe_unused]] const bool theKindsRegistered = [] {
  WbExportNumberFormatClass(TNumberFormatKind::nfkString) = ClassOf<TExportCellString>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkNumber) = ClassOf<TExportCellNumber>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkPercent) = ClassOf<TExportCellPercent>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkCurrency) = ClassOf<TExportCellCurrency>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkScientific) = ClassOf<TExportCellScientific>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkFraction) = ClassOf<TExportCellFraction>();
  WbExportNumberFormatClass(TNumberFormatKind::nfkDateTime) = ClassOf<TExportCellDateTime>();
  return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------
// TExportCell: place in the model

TExportRow* TExportCell::Row() const {
  // A cell that is not owned by a row's cell list has no row. The sheet and workbook lookups pass
  // this null on instead of failing.
  const auto* cells = OwnerListAs<TExportCells>(OwnerList());
  return cells ? cells->ExportRow() : nullptr;
}

TExportWorkSheet* TExportCell::WorkSheet() const {
  const TExportRow* row = Row();
  return row ? row->WorkSheet() : nullptr;
}

TWbExport* TExportCell::ExportObject() const {
  const TExportWorkSheet* sheet = WorkSheet();
  return sheet ? sheet->ExportObject() : nullptr;
}

// -1 marks a cell without a row. SetRowSpan relies on this to skip the sheet limit for a detached
// cell.
int32_t TExportCell::RowIndex() const {
  const TExportRow* row = Row();
  return row ? row->RowIndex() : -1;
}

// Demands a sheet as well as a row, so callers such as Width and SetWidth may use WorkSheet() of
// the result without a null test. WbInvalidParameters has to leave by an exception, since the row
// is dereferenced right after it.
TExportRow& TExportCell::RowOrRaise(const char16_t* aWhere) const {
  TExportRow* row = Row();
  if (row == nullptr || row->WorkSheet() == nullptr) WbInvalidParameters(aWhere);
  return *row;
}

std::u16string TExportCell::RangeNoSpan() const { return GetCellRefSimple(ColIndex(), RowIndex()); }

std::u16string TExportCell::RangeWithSpan() const {
  return GetCellRefSimple(ColIndex(), RowIndex(), ColSpan(), RowSpan());
}

// ---------------------------------------------------------------------------------------
// TExportCell: life

void TExportCell::DoCreate() {
  TOwnedListObject::DoCreate();
  // The three pointers are found in a chain, so a non-null book implies a non-null sheet and row.
  // The formula adjustment at the end uses both without testing them again.
  TExportRow* row = Row();
  TExportWorkSheet* sheet = row ? row->WorkSheet() : nullptr;
  TWbExport* book = sheet ? sheet->ExportObject() : nullptr;
  // The style is bound to the workbook before anything is assigned to it. InitStyle then lays down
  // the inherited style, and the sheet's new-cell settings come last so that they override it.
  theStyle.Bind(book);
  InitStyle(row, sheet);
  if (sheet) ApplyNewCellProperties(*sheet);
  // A cell inserted before the row's last one moves the columns after it, in its row.
  if (book && book->AutoAdjustFormulas() && ColIndex() < row->Cells().Count() - 1)
    book->AdjustFormulas(sheet, ColIndex(), 1, RowIndex(), 0, true);
}

// Creates the block of rare properties on first use. Calling this for a default value would cost
// memory in a plain cell, which is why the setters test theExtras first.
TExportCell::TExtras& TExportCell::Extras() {
  if (!theExtras) theExtras = std::make_unique<TExtras>();
  return *theExtras;
}

// Clearing a formula on a cell that has no extras is a no-op. The workbook is notified just for a
// non-empty formula, and a detached cell stores its text without notifying anyone.
void TExportCell::SetFormulaText(const std::u16string& aFormula) {
  if (!theExtras && aFormula.empty()) return;
  Extras().Formula = aFormula;
  if (TWbExport* book = ExportObject(); book && !aFormula.empty()) book->NoteFormulaSet();
}

std::u16string TExportCell::Name() const {
  std::u16string name;
  if (const TWbExport* book = ExportObject()) book->NamedCells().FindFromCell(*this, name);
  return name;
}

// Gives the cell's range, with its current spans, a workbook name; an empty name removes the
// present one. A name that SameText finds equal to the present one changes nothing, which also
// covers clearing a cell that has no name.
TExportCell* TExportCell::SetName(const std::u16string& aName) {
  TWbExport* book = ExportObject();
  if (book == nullptr) WbInvalidParameters(u"TExportCell.SetName");
  TExportNamedCells& names = book->NamedCells();
  const std::u16string earlier = Name();
  if (SameText(earlier, aName)) return this;
  if (aName.empty()) {
    names.Remove(earlier);
    return this;
  }
  // The check comes before the removal, so a new name refused by an exception leaves the earlier
  // name in place.
  names.CheckNewName(aName, WorkSheet(), ColIndex(), RowIndex(), ColSpan(), RowSpan());
  if (!earlier.empty()) names.Remove(earlier);
  names.AddCellRangeSpan(aName, WorkSheet(), ColIndex(), RowIndex(), ColSpan(), RowSpan());
  return this;
}

// Parses the formula text on first request and keeps the result until ClearRPNFormula drops it.
// Returns null without a formula, and the CalculateFormula methods use that as their test. An
// assigned formula implies that theExtras exists.
TRPNFormula* TExportCell::RPNFormula() {
  if (!FormulaAssigned()) return nullptr;
  if (!theExtras->Parsed) {
    theExtras->Parsed = std::make_unique<TRPNFormula>(this);
    theExtras->Parsed->AssignFromStringFormula(theExtras->Formula);
  }
  return theExtras->Parsed.get();
}

void TExportCell::ClearRPNFormula() {
  if (theExtras) theExtras->Parsed.reset();
}

void TExportCell::Calculate() {
  if (FormulaAssigned()) CalculateFormula(true, nullptr);
}

// Here the result is left in the parsed formula. The string and custom-number kinds override this
// to store it as their own text or value as well.
void TExportCell::CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList) {
  if (TRPNFormula* formula = RPNFormula()) formula->CalculateResult(aForceRecalculate, aCallList);
}

void TExportCell::SetExcelNumberFormatText(std::u16string aValue) {
  if (theExtras || !aValue.empty()) Extras().ExcelNumberFormat = std::move(aValue);
}

// A 1 by 1 span is the default and needs no extras. No limits are checked and no neighbouring
// cells are created here; SetColSpan and SetRowSpan take care of that.
void TExportCell::SetSpans(int32_t aColSpan, int32_t aRowSpan) {
  if (!theExtras && aColSpan == 1 && aRowSpan == 1) return;
  // Extras() has to come first, since it creates the block that the next statement reaches through
  // theExtras directly.
  Extras().ColSpan = aColSpan;
  theExtras->RowSpan = aRowSpan;
}

// Builds the starting style in order of precedence: sheet, then the defaults of the cell kind,
// then the row or column. A styled row wins outright, and the column is not consulted in that
// case.
void TExportCell::InitStyle(TExportRow* aRow, TExportWorkSheet* aSheet) {
  if (aSheet) theStyle.Assign(aSheet->Style());
  ApplyCellKindDefaults();
  if (aRow && aRow->HasStyle()) {
    theStyle.Assign(aRow->Style());
  } else if (TExportCol* col = nullptr; aSheet && aSheet->FindCol(ColIndex(), col) && col->HasStyle()) {
    theStyle.Assign(col->Style());
  }
}

void TExportCell::ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) {
  // A working copy that would take nothing from the sheet's settings is not made.
  if (SetsAnything(aWorkSheet.NewCellFont())) theStyle.Font().AssignNoDefaults(aWorkSheet.NewCellFont());
  // Font() and Borders() give a modifiable object to work on, so the test in front avoids making
  // one when the sheet's settings hold nothing but defaults.
  if (SetsAnything(aWorkSheet.NewCellBorders())) theStyle.Borders().AssignNoDefaults(aWorkSheet.NewCellBorders());
  if (aWorkSheet.NewCellVAlignment != TCellVAlignment::cavAuto) theStyle.SetVAlignment(aWorkSheet.NewCellVAlignment);
  // Goes through the cell's own setter and not through theStyle, so that wrapping also takes the
  // cell out of the column width calculation.
  SetWrapText(aWorkSheet.NewCellWrapText);
  if (aWorkSheet.NewCellBGColor != clNone) theStyle.SetBGColor(aWorkSheet.NewCellBGColor);
}

// Copies what the cell kinds have in common. Derived classes copy their own fields first and then
// call this, so that the parse of an explicit number format below has the last word on fields such
// as decimal places.
void TExportCell::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportCell*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->theStyle.Assign(theStyle);
  dest->SetFormulaText(Formula());
  // Parsing lets the destination's own class take from the format what it understands, even when
  // the source is of another kind. An empty format is not parsed, and the fields copied before it
  // stay.
  dest->SetExcelNumberFormat(ExcelNumberFormat(), true);
  dest->theValueAssigned = theValueAssigned;
  // The spans are stored directly, without SetColSpan, so copying does not append filler cells to
  // the destination row.
  dest->SetSpans(ColSpan(), RowSpan());
  dest->theCalculateColWidth = theCalculateColWidth;
  // Assigned drawings imply that theExtras exists, so it can be dereferenced here. Without
  // drawings in the source, the destination's own are dropped, so the copy does not keep a
  // mixture.
  if (DrawingsAssigned()) dest->Drawings().Assign(*theExtras->Drawings);
  else if (dest->theExtras) dest->theExtras->Drawings.reset();
  if (const TExportCellComment* comment = Comment_ReadOnly()) dest->Comment().Assign(comment);
  else dest->RemoveComment();
}

// Adds to Assign what the sheets hold for ranges rather than in the cell itself. That part is
// skipped when either cell is not on a sheet.
void TExportCell::FullAssign(const TExportCell& aSourceCell) {
  // Assign goes first because it copies the spans, and Block() of this cell is computed from them
  // below.
  Assign(&aSourceCell);
  const TExportWorkSheet* from = aSourceCell.WorkSheet();
  TExportWorkSheet* to = WorkSheet();
  if (from != nullptr && to != nullptr) to->CopyRangeProperties(*from, aSourceCell.Block(), Block(), true);
}

// ---------------------------------------------------------------------------------------
// TExportCell: conditional format and data validation

TWbRect TExportCell::Block() const {
  // Both corners are inclusive, hence the minus one: column 2 with a column span of 3 gives a
  // right edge of 4.
  return {ColIndex(), RowIndex(), ColIndex() + ColSpan() - 1, RowIndex() + RowSpan() - 1};
}

// True when nothing beyond the cell itself hangs on it. Even a comment object with empty text
// prevents disposal, which is stricter than CommentAssigned, and so does a range list of the sheet
// that holds this cell.
bool TExportCell::IsDisposable() const {
  if (DrawingsAssigned() || Comment_ReadOnly() != nullptr) return false;
  const TExportWorkSheet* sheet = WorkSheet();
  return sheet == nullptr || !sheet->RangeListsHold(*this);
}

// ---------------------------------------------------------------------------------------
// TExportCell: pictures and charts

TExportCellDrawings& TExportCell::Drawings() {
  TExtras& extras = Extras();
  if (!extras.Drawings) extras.Drawings = std::make_unique<TExportCellDrawings>(this);
  return *extras.Drawings;
}

// An existing but empty drawing list counts as none, so having merely called Drawings() does not
// change the answer.
bool TExportCell::DrawingsAssigned() const {
  const TExportCellDrawings* drawings = Drawings_ReadOnly();
  return drawings != nullptr && drawings->Count() > 0;
}

// Creates the comment on demand. CommentAssigned stays false until the comment gets some text, so
// asking for it here does not make the cell count as commented.
TExportCellComment& TExportCell::Comment() {
  TExtras& extras = Extras();
  if (!extras.Comment) extras.Comment = std::make_unique<TExportCellComment>(this);
  return *extras.Comment;
}

bool TExportCell::CommentAssigned() const {
  const TExportCellComment* comment = Comment_ReadOnly();
  return comment != nullptr && !comment->Text().empty();
}

void TExportCell::RemoveComment() {
  if (theExtras) theExtras->Comment.reset();
}

TWbExport& TExportCell::ExportObjectOrRaise(const char16_t* aWhere) const {
  TWbExport* book = ExportObject();
  if (book == nullptr) WbInvalidParameters(aWhere);
  return *book;
}

// Puts a drawing that the workbook already holds, given by its index, on this cell. The workbook
// is dereferenced unchecked: callers must have passed ExportObjectOrRaise first.
TExportCellDrawing* TExportCell::Place(int32_t aDrawingIndex, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                       int32_t aHeight) {
  TExportDrawing* drawing = ExportObject()->Drawings().GetI(aDrawingIndex);
  return Drawings().Add(drawing, aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::AddImage(const std::u16string& aFileName, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                          int32_t aHeight) {
  // The workbook is resolved before the image is added, so a detached cell raises without having
  // loaded anything.
  TWbExport& book = ExportObjectOrRaise(u"TExportCell.AddImage");
  return Place(book.Drawings().AddImage(aFileName), aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::AddImage(std::unique_ptr<TStream> aStream, const std::u16string& aFileName,
                                          int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
  TWbExport& book = ExportObjectOrRaise(u"TExportCell.AddImage");
  return Place(book.Drawings().AddImage(std::move(aStream), aFileName), aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::AddImage(TStream& aStream, const std::u16string& aFileName, int32_t aLeft,
                                          int32_t aTop, int32_t aWidth, int32_t aHeight) {
  TWbExport& book = ExportObjectOrRaise(u"TExportCell.AddImage");
  return Place(book.Drawings().AddImage(aStream, aFileName), aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::AddChart(TOwnedListObjectClass aChartType, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                          int32_t aHeight) {
  TWbExport& book = ExportObjectOrRaise(u"TExportCell.AddChart");
  return Place(book.Drawings().AddChart(WorkSheet(), aChartType), aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::ReuseImage(int32_t aDrawingIndex, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                            int32_t aHeight) {
  TWbExport& book = ExportObjectOrRaise(u"TExportCell.ReuseImage");
  // Drawings of other kinds, such as charts, share the same index list, so the type is tested
  // before the drawing is placed again.
  if (dynamic_cast<TExportImage*>(book.Drawings().GetI(aDrawingIndex)) == nullptr)
    throw EWbExportException(WbExportLngDrawingNotImage);
  return Place(aDrawingIndex, aLeft, aTop, aWidth, aHeight);
}

TExportCellDrawing* TExportCell::ReuseImage(const TExportCellDrawing& aCellDrawing, int32_t aLeft, int32_t aTop,
                                            int32_t aWidth, int32_t aHeight) {
  return ReuseImage(aCellDrawing.DrawingIndex(), aLeft, aTop, aWidth, aHeight);
}

// ---------------------------------------------------------------------------------------
// TExportCell: setters

TExportCell* TExportCell::SetAlignment(TCellHAlignment aAlignment) {
  theStyle.SetAlignment(aAlignment);
  return this;
}

TExportCell* TExportCell::SetAlignment(TAlignment aAlignment, TCellHAlignment aDefaultForLeft) {
  theStyle.SetAlignment(aAlignment, aDefaultForLeft);
  return this;
}

TExportCell* TExportCell::SetVAlignment(TCellVAlignment aVAlignment) {
  theStyle.SetVAlignment(aVAlignment);
  return this;
}

TExportCell* TExportCell::SetVAlignment(TVerticalAlignment aVAlignment, TCellVAlignment aDefaultForTop) {
  theStyle.SetVAlignment(aVAlignment, aDefaultForTop);
  return this;
}

TExportCell* TExportCell::SetIndent(uint8_t aIndent) {
  theStyle.SetIndent(aIndent);
  return this;
}

TExportCell* TExportCell::SetOrientation(TExportFlowOrientation aOrientation) {
  theStyle.SetOrientation(aOrientation);
  // Vertical text takes the cell out of the column width calculation. Setting another orientation
  // later does not bring it back; that takes a call of SetCalculateColWidth. Rotation, wrapping
  // and column spans work the same way.
  if (aOrientation == TExportFlowOrientation::efoTopToBottom) theCalculateColWidth = false;
  return this;
}

TExportCell* TExportCell::SetRotation(TExportCellRotation aRotation) {
  theStyle.SetRotation(aRotation);
  if (aRotation != 0) theCalculateColWidth = false;
  return this;
}

TExportCell* TExportCell::SetWrapText(bool aWrapText) {
  theStyle.SetWrapText(aWrapText);
  if (aWrapText) theCalculateColWidth = false;
  return this;
}

TExportCell* TExportCell::SetBGColor(TColor aBGColor) {
  theStyle.SetBGColor(aBGColor);
  return this;
}

TExportCell* TExportCell::SetFontColor(TColor aFontColor) {
  theStyle.SetFontColor(aFontColor);
  return this;
}

TExportCell* TExportCell::SetFontSize(int32_t aFontSize) {
  theStyle.SetFontSize(aFontSize);
  return this;
}

TExportCell* TExportCell::SetFontSizeAdd(int32_t aAddFontSize) {
  theStyle.SetFontSizeAdd(aAddFontSize);
  return this;
}

TExportCell* TExportCell::SetFontName(std::u16string aFontName) {
  theStyle.SetFontName(std::move(aFontName));
  return this;
}

TExportCell* TExportCell::SetFontStyle(TFontStyles aFontStyle) {
  theStyle.SetFontStyle(aFontStyle);
  return this;
}

TExportCell* TExportCell::SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor) {
  theStyle.SetBorder(aBorder, aStyle, aColor);
  return this;
}

TExportCell* TExportCell::SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor) {
  theStyle.SetBorders(aBorders, aStyle, aColor);
  return this;
}

// Values below 1 are raised to 1. The cell must have a column index, and the span must end within
// kWbMaxCols; the sum is made in 64 bits so that a huge span cannot overflow and slip past the
// test.
TExportCell* TExportCell::SetColSpan(int32_t aColSpan) {
  const int32_t span = std::max(aColSpan, 1);
  if (ColIndex() < 0 || static_cast<int64_t>(ColIndex()) + span > kWbMaxCols)
    WbInvalidParameters(u"TExportCell.SetColSpan");
  SetSpans(span, RowSpan());
  TExportCells& cells = RowOrRaise(u"TExportCell.SetColSpan").Cells();
  // The row must own a cell for each column the span covers. With column index 2, a span of 3 and
  // 3 cells in the row, two empty cells are appended to reach 5. Being added at the end, they do
  // not trigger the formula adjustment in DoCreate. Narrowing the span later does not remove them.
  while (cells.Count() < ColIndex() + span) {
    TOwnedListObject::CreateAdd<TExportCellEmpty>(&cells)->StyleClear();
  }
  if (span > 1) theCalculateColWidth = false;
  return this;
}

// The limit applies just to a cell that has a row, as RowIndex is -1 otherwise. Unlike SetColSpan,
// this adds no cells or rows below.
TExportCell* TExportCell::SetRowSpan(int32_t aRowSpan) {
  const int32_t span = std::max(aRowSpan, 1);
  if (RowIndex() >= 0 && static_cast<int64_t>(RowIndex()) + span > kWbMaxRows)
    WbInvalidParameters(u"TExportCell.SetRowSpan");
  SetSpans(ColSpan(), span);
  return this;
}

// Not const because asking for the width creates the sheet's column object when it is missing.
// Height creates nothing and returns -1 for a cell without a row.
double TExportCell::Width() {
  TExportWorkSheet* sheet = RowOrRaise(u"TExportCell.Width").WorkSheet();
  return sheet->FindCreateCol(ColIndex())->Width();
}

double TExportCell::Height() const {
  const TExportRow* row = Row();
  return row ? row->Height() : -1;
}

TExportCell* TExportCell::SetWidth(double aWidth) {
  TExportWorkSheet* sheet = RowOrRaise(u"TExportCell.SetWidth").WorkSheet();
  sheet->FindCreateCol(ColIndex())->SetWidth(aWidth);
  return this;
}

TExportCell* TExportCell::SetHeight(double aHeight) {
  RowOrRaise(u"TExportCell.SetHeight").SetHeight(aHeight);
  return this;
}

TExportCell* TExportCell::SetCalculateRowHeight(TExportCalculateRowHeight aMode) {
  RowOrRaise(u"TExportCell.SetCalculateRowHeight").SetCalculateRowHeight(aMode);
  return this;
}

// Switching the calculation on is silently refused while the text is wrapped, vertical or rotated,
// or the cell spans columns, since the setters for those properties switch it off. Switching it
// off is accepted in any state.
TExportCell* TExportCell::SetCalculateColWidth(bool aValue) {
  if (aValue && (theStyle.WrapText() || theStyle.Orientation() == TExportFlowOrientation::efoTopToBottom ||
                 theStyle.Rotation() != 0 || ColSpan() != 1))
    return this;
  theCalculateColWidth = aValue;
  return this;
}

// Stores the formula and reports whether the cell now has one. With aClearParsed the cached parse
// is dropped, so the next RPNFormula call reads the new text; with false it is kept.
bool TExportCell::DoSetFormula(const std::u16string& aFormula, bool aClearParsed) {
  if (aClearParsed) ClearRPNFormula();
  const std::u16string trimmed = Trim(aFormula);
  // Trimming serves just to find the first visible character; the text is stored with its spaces.
  // "A1+B1" becomes "=A1+B1", while " =A1" stays as it is.
  SetFormulaText(!trimmed.empty() && trimmed[0] != u'=' ? u"=" + aFormula : aFormula);
  // A formula counts as a value, so a cell that holds just a formula is not taken for an unset
  // one. Clearing the formula does not reset the flag.
  if (FormulaAssigned()) theValueAssigned = true;
  return FormulaAssigned();
}

TExportCell* TExportCell::SetFormula(const std::u16string& aFormula) {
  DoSetFormula(aFormula, true);
  return this;
}

// The corners are inclusive, so columns 1 to 3 give a span of 3 - 1 + 1 = 3.
TExportCell* TExportCell::SetFormulaSum(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  return SetFormulaSumSpan(aLeftCol, aTopRow, aRightCol - aLeftCol + 1, aBottomRow - aTopRow + 1);
}

TExportCell* TExportCell::SetFormulaSumSpan(int32_t aColIndex, int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan) {
  return SetFormula(u"SUM(" + GetCellRefSimple(aColIndex, aRowIndex, aColSpan, aRowSpan) + u")");
}

// Stores the format text and, with aParse, lets the cell take its details from it. The class
// suggested by the parser is ignored here: the cell keeps its kind.
// SetExcelNumberFormatAndTransform is the call that follows the suggestion.
TExportCell* TExportCell::SetExcelNumberFormat(const std::u16string& aValue, bool aParse) {
  SetExcelNumberFormatText(aValue);
  if (aParse && !aValue.empty()) {
    TOwnedListObjectClass cellClass = nullptr;
    TNumberFormatRec rec;
    ParseExcelNumberFormat(aValue, cellClass, rec);
    AssignNumberFormatRec(rec);
  }
  return this;
}

// Changes the cell to the kind that the format describes and carries the value over as text. This
// cell may be deleted on the way, so the caller must use the result.
TExportCell* TExportCell::SetExcelNumberFormatAndTransform(const std::u16string& aValue) {
  SetExcelNumberFormatText(aValue);
  if (aValue.empty()) return this;
  TOwnedListObjectClass cellClass = nullptr;
  TNumberFormatRec rec;
  ParseExcelNumberFormat(aValue, cellClass, rec);
  // The text is read before Transform, which may delete this cell. From there on the function
  // works through the returned pointer alone.
  const std::u16string sqlText = GetSqlText();
  TExportCell* cell = Transform(cellClass);
  // The result is taken again because SetSqlText may replace the cell too: an empty cell turns
  // into a string cell when it gets text.
  cell = cell->SetSqlText(sqlText);
  cell->AssignNumberFormatRec(rec);
  return cell;
}

// ---------------------------------------------------------------------------------------
// TExportCell: transforming and styles

TExportCell* TExportCell::Transform(TOwnedListObjectClass aCellClass) {
  // Replaces this cell in its row with a new one of the given class and deletes this one. With a
  // null class or the present class the same cell is returned untouched. aCellClass must be a cell
  // class, because the created object is cast without a check.
  if (aCellClass == nullptr || aCellClass == ClassType()) return this;
  TExportCells* cells = dynamic_cast<TExportCells*>(OwnerList());
  TWbExport* book = ExportObject();
  if (cells == nullptr || book == nullptr)
    throw EWbExportException(u"TExportCell.Transform: The cell is not a part of a row.");
  // The replacement is inserted beside the old cell and the old one is then deleted, so no column
  // moves in the end. With adjustment left on, DoCreate would treat the insertion as a shift and
  // rewrite formulas.
  const bool adjust = book->AutoAdjustFormulas();
  book->SetAutoAdjustFormulas(false);
  // Restores the setting on normal return and on an exception alike. It captures the book and the
  // flag by value and not this, since it runs after this cell has been deleted.
  const TScopeExit restore([book, adjust] { book->SetAutoAdjustFormulas(adjust); });
  TExportCell* cell = static_cast<TExportCell*>(TOwnedListObject::CreateInsert(aCellClass, cells, ColIndex()));
  // The format that the new cell got at creation is remembered because Assign overwrites it with
  // the source's. It is put back below if the source had none. A "general" format is cleared first
  // so that it does not block this.
  const std::u16string defaultFormat = cell->ExcelNumberFormat();
  if (SameText(ExcelNumberFormat(), u"general")) SetExcelNumberFormatText(u"");
  cell->Assign(this);
  if (!defaultFormat.empty() && cell->ExcelNumberFormat().empty()) cell->SetExcelNumberFormat(defaultFormat, true);
  // Nothing may touch a member after this point, and pointers to the old cell held elsewhere
  // become invalid.
  delete this;
  return cell;
}

// Leaves the style as it is when the cell has no sheet or the column has no style of its own.
// StyleAssignFromRow does the same for the row.
void TExportCell::StyleAssignFromCol() {
  TExportCol* col = nullptr;
  if (TExportWorkSheet* sheet = WorkSheet(); sheet && sheet->FindCol(ColIndex(), col) && col->HasStyle())
    theStyle.Assign(col->Style());
}

void TExportCell::StyleAssignFromRow() {
  if (TExportRow* row = Row(); row && row->HasStyle()) theStyle.Assign(row->Style());
}

void TExportCell::StyleAssignFromSheet() {
  if (TExportWorkSheet* sheet = WorkSheet()) theStyle.Assign(sheet->Style());
}

void TExportCell::StyleClear() { theStyle.Clear(); }

// ---------------------------------------------------------------------------------------
// TExportCell: measuring

double TExportCell::GetCellHeight(TWbCustomExporter&, double) const {
  // The base height depends on the font alone, as for a single line. The string kind overrides
  // this for wrapped and rich text.
  return GetRowHeightFromFont(theStyle.Font_ReadOnly());
}

double TExportCell::GetCellWidth(TWbCustomExporter& aExporter) const {
  return WbExportTextWidth(GetFormattedText(), theStyle.Font_ReadOnly()) + aExporter.ColWidthMargin();
}

// ---------------------------------------------------------------------------------------
// TExportCellEmpty

TExportCell* TExportCellEmpty::SetSqlText(const std::u16string& aText) {
  // Empty text keeps the cell empty. Other text turns it into a string cell and deletes this one,
  // so the rest works on the new cell.
  if (aText.empty()) return this;
  auto* cell = static_cast<TExportCellString*>(Transform(ClassOf<TExportCellString>()));
  cell->SetText(aText);
  return cell;
}

// ---------------------------------------------------------------------------------------
// TExportCellString

void TExportCellString::ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) {
  TExportCell::ApplyNewCellProperties(aWorkSheet);
  if (aWorkSheet.NewCellStringAlignment != TCellHAlignment::cahAuto)
    Style().SetAlignment(aWorkSheet.NewCellStringAlignment);
  // The setter may still choose shared strings for a long text even when the sheet's setting is
  // off.
  SetUseSharedStrings(aWorkSheet.NewCellStringUseSharedStrings);
  // Only the text of the format is stored; it is not parsed.
  if (!aWorkSheet.NewCellStringFormat.empty()) SetExcelNumberFormat(aWorkSheet.NewCellStringFormat, false);
}

// Passes the workbook's Texts() along with the characters, or null while the cell is detached. It
// leaves the value flag and wrapping alone, which is what AssignTo needs.
void TExportCellString::StoreText(std::u16string_view aText) {
  TWbExport* book = ExportObject();
  theText.Set(aText, book ? &book->Texts() : nullptr);
}

void TExportCellString::TakeText(const std::u16string& aText) {
  StoreText(aText);
  SetValueAssigned(true);
  // A line break in the text is taken as a wish for several lines. Later text without one does not
  // switch wrapping off again.
  if (aText.find(u"\r\n") != std::u16string::npos) SetWrapText(true);
  // Text of 256 characters or more forces shared strings, the same limit as in
  // SetUseSharedStrings. Shorter text leaves the present choice alone.
  theUseSharedStrings = theUseSharedStrings || aText.size() >= 256;
}

// New text drops the rich text runs, since their character positions belong to the old text.
// AppendFormattedText calls TakeText directly to keep them.
TExportCellString* TExportCellString::SetText(const std::u16string& aText) {
  TakeText(aText);
  FreeRichText();
  return this;
}

void TExportCellString::FreeRichText() {
  if (theExtras) theExtras->RichTextTags.reset();
}

TStringRichTextTags& TExportCellString::RichTextTags() {
  std::unique_ptr<TStringRichTextTags>& tags = Extras().RichTextTags;
  if (!tags) tags = std::make_unique<TStringRichTextTags>(this);
  return *tags;
}

// Without rich text the list gets the whole text as a single run with a null font, which the
// measuring code reads as the cell's own font.
void TExportCellString::FillTextList(TStringRichTextTagTextList& aTextList, bool aForceEscapementFont) const {
  if (HasRichText()) {
    theExtras->RichTextTags->FillTextList(Text(), aTextList, aForceEscapementFont);
    return;
  }
  aTextList.Clear();
  aTextList.Add(Text(), nullptr);
}

TExportCellString* TExportCellString::AppendFormattedText(const std::u16string& aText, const TExportFont& aFont) {
  // Character positions start at 1: appending "de" to "abc" formats 2 characters from position 4.
  // The sum is made in 64 bits and checked before the text changes, so the casts below cannot
  // truncate.
  const int64_t start = static_cast<int64_t>(Text().size()) + 1;
  if (start + static_cast<int64_t>(aText.size()) > INT32_MAX) WbInvalidParameters(u"TExportCellString.AppendFormattedText");
  TakeText(Text() + aText);
  return ApplyRichTextFormatting(static_cast<int32_t>(start), static_cast<int32_t>(aText.size()), aFont);
}

TExportCellString* TExportCellString::ApplyRichTextFormatting(int32_t aStartChar, int32_t aLength,
                                                              const TExportFont& aFont) {
  // An empty range is ignored without an error, so appending an empty text adds no run.
  if (aStartChar <= 0 || aLength <= 0) return this;
  if (static_cast<int64_t>(aStartChar) + aLength > INT32_MAX)
    WbInvalidParameters(u"TExportCellString.ApplyRichTextFormatting");
  RichTextTags().ApplyFormatting(aStartChar, aLength, aFont);
  return this;
}

TExportCellString* TExportCellString::SetUseSharedStrings(bool aValue) {
  // A request for false is overruled for text longer than 255 characters.
  theUseSharedStrings = aValue || Text().size() > 255;
  return this;
}

TExportCellString* TExportCellString::SetHyperLink(const std::u16string& aHyperLink) {
  if (theExtras || !aHyperLink.empty()) Extras().HyperLink = aHyperLink;
  return this;
}

bool TExportCellString::IsDisposable() const { return TExportCell::IsDisposable() && !HyperLinkAssigned(); }

double TExportCellString::GetCellHeight(TWbCustomExporter& aExporter, double aColWidth) const {
  // Wrapped text is measured over several lines unless the cell spans rows. Multi-line mode does
  // so for any column span, forced automatic mode only for a cell of one column. A cell without a
  // row is treated as single-line.
  if (WrapText() && RowSpan() <= 1) {
    const TExportRow* row = Row();
    const TExportCalculateRowHeight mode = row ? row->CalculateRowHeight() : TExportCalculateRowHeight::erhSingleLine;
    if (mode == TExportCalculateRowHeight::erhMultiLine ||
        (mode == TExportCalculateRowHeight::erhForceAuto && ColSpan() <= 1))
      return aExporter.GetMultiLineRowHeight(*this, aColWidth);
  }
  if (!HasRichText()) return TExportCell::GetCellHeight(aExporter, aColWidth);
  TStringRichTextTagTextList runs;
  FillTextList(runs, false);
  // Starts from the cell's own font, so the line is never lower than that font needs, and grows to
  // the tallest run.
  double height = GetRowHeightFromFont(Font_ReadOnly());
  for (int32_t i = 0; i < runs.Count(); ++i)
    if (const TExportFont* font = runs[i].Font()) height = std::max<double>(height, GetRowHeightFromFont(*font));
  return height;
}

double TExportCellString::GetCellWidth(TWbCustomExporter& aExporter) const {
  if (!HasRichText()) return TExportCell::GetCellWidth(aExporter);
  TStringRichTextTagTextList runs;
  FillTextList(runs, false);
  double width = aExporter.ColWidthMargin();
  for (int32_t i = 0; i < runs.Count(); ++i) {
    const TExportFont* font = runs[i].Font();
    width += WbExportTextWidth(runs[i].Text(), font ? *font : Font_ReadOnly());
    // The spacing goes between runs and not before the first: three runs add it twice, while the
    // margin is counted once.
    if (i > 0) width += aExporter.RichTextRunSpacing();
  }
  return width;
}

void TExportCellString::CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList) {
  // The result replaces the text through SetText, so earlier rich text formatting is lost. Without
  // a formula the text stays as it is.
  if (TRPNFormula* formula = RPNFormula()) SetText(TRPNResult::GetS(formula->CalculateResult(aForceRecalculate, aCallList)));
}

TExportCell* TExportCellString::SetSqlText(const std::u16string& aText) {
  SetText(aText);
  return this;
}

void TExportCellString::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellString*>(aDest); dest && dest != this) {
    // StoreText is used and not SetText, so the copy does not mark a value or switch on wrapping
    // by itself; the base class then copies those states from the source. The whole block is
    // skipped when the destination is not a string cell.
    dest->StoreText(Text());
    dest->SetUseSharedStrings(theUseSharedStrings);
    dest->SetHyperLink(HyperLink());
    if (HasRichText()) dest->RichTextTags().Assign(*theExtras->RichTextTags);
    else dest->FreeRichText();
  }
  TExportCell::AssignTo(aDest);
}

// ---------------------------------------------------------------------------------------
// TExportCellCustomNumber

TExportCellCustomNumber* TExportCellCustomNumber::SetValue(double aValue) {
  // The flag tells a zero that was set from a number that was never given, a difference on which
  // IsEmptyValue depends.
  theValue = aValue;
  SetValueAssigned(true);
  return this;
}

TExportCellCustomNumber* TExportCellCustomNumber::SetEmptyIfZero(bool aValue) {
  theEmptyIfZero = aValue;
  return this;
}

bool TExportCellCustomNumber::IsEmptyValue() const {
  // NaN and the infinities are treated as no value. A zero is empty if it was never set or if the
  // cell asks for zeros to be hidden; otherwise it is a real value.
  if (!std::isfinite(theValue)) return true;
  return IsZero(theValue) && (!ValueAssigned() || theEmptyIfZero);
}

void TExportCellCustomNumber::CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList) {
  if (TRPNFormula* formula = RPNFormula()) SetValue(TRPNResult::GetN(formula->CalculateResult(aForceRecalculate, aCallList)));
}

void TExportCellCustomNumber::ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) {
  TExportCell::ApplyNewCellProperties(aWorkSheet);
  theEmptyIfZero = aWorkSheet.NewCellNumberEmptyIfZero;
}

void TExportCellCustomNumber::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellCustomNumber*>(aDest); dest && dest != this) {
    dest->theValue = theValue;
    dest->theEmptyIfZero = theEmptyIfZero;
  }
  TExportCell::AssignTo(aDest);
}

// ---------------------------------------------------------------------------------------
// TExportCellNumber

void TExportCellNumber::DoCreate() {
  TExportCellCustomNumber::DoCreate();
  // The number defaults are two decimals and at least one whole digit. They are set after the base
  // creation, which has by then applied the style and the sheet's settings.
  SetDecimalPlaces(2);
  SetIntegerDigits(1);
}

// InitStyle calls this after the sheet's style and before that of the row or column, so those can
// still replace the right alignment.
void TExportCellNumber::ApplyCellKindDefaults() { Style().SetAlignment(TCellHAlignment::cahRight); }

void TExportCellNumber::ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) {
  TExportCellCustomNumber::ApplyNewCellProperties(aWorkSheet);
  if (aWorkSheet.NewCellNumberAlignment != TCellHAlignment::cahAuto)
    Style().SetAlignment(aWorkSheet.NewCellNumberAlignment);
}

// The range is -1 to 99, so -5 becomes -1 and 120 becomes 99. -1 means no fixed number of
// decimals; zero padding of the whole part does not go with it, so the digits fall back to 1.
TExportCellNumber* TExportCellNumber::SetDecimalPlaces(int aDecimalPlaces) {
  theDecimalPlaces = static_cast<TDecimalPlaces>(std::clamp(aDecimalPlaces, -1, 99));
  if (theDecimalPlaces == -1) theIntegerDigits = 1;
  return this;
}

TExportCellNumber* TExportCellNumber::SetIntegerDigits(int aIntegerDigits) {
  theIntegerDigits = static_cast<TIntegerDigits>(std::clamp(aIntegerDigits, 1, 99));
  // Padding needs a fixed format, so asking for more than one whole digit turns -1 decimals into
  // 0. Between them the two setters keep -1 decimals and several whole digits from occurring
  // together.
  if (theIntegerDigits > 1 && theDecimalPlaces == -1) theDecimalPlaces = 0;
  return this;
}

void TExportCellNumber::AssignNumberFormatRec(const TNumberFormatRec& aRec) {
  // The order decides a conflict: a record with -1 decimals and 3 whole digits ends as 0 decimals
  // and 3 digits, because the second call wins.
  SetDecimalPlaces(aRec.DecimalPlaces);
  SetIntegerDigits(aRec.IntegerDigits);
  theThousandSep = aRec.ThousandSep;
  theNegativeRed = aRec.NegativeRed;
}

std::u16string TExportCellNumber::GetFormatPrefix(bool aNegative) const {
  std::u16string prefix;
  // With red negatives and thousand separators the negative prefix is [Red]\-#,## and the positive
  // one #,##. The backslash makes the minus a literal character, needed because a separate
  // negative section does not show a sign of its own.
  if (aNegative) prefix = (theNegativeRed ? u"[Red]" : u"") + std::u16string(u"\\-");
  if (theThousandSep) prefix += u"#,##";
  return prefix;
}

std::u16string TExportCellNumber::GetExportNumberFormat() const {
  const std::u16string& explicitFormat = ExcelNumberFormat();
  // An explicit format wins, except "@", Excel's text format, for which the number format is built
  // from the fields instead.
  if (!explicitFormat.empty() && explicitFormat != u"@") return explicitFormat;
  return DecimalFormats({theDecimalPlaces, theIntegerDigits, GetFormatPrefix(false), GetFormatPrefix(true), GetFormatSuffix()});
}

std::u16string TExportCellNumber::GetSqlText() const {
  if (IsEmptyValue()) return {};
  // Default-constructed settings are used here and in SetSqlText, not those from FormatSettings(),
  // so the text reads back the same way it was written.
  return FloatToStr(Value(), TFormatSettings());
}

TExportCell* TExportCellNumber::SetSqlText(const std::u16string& aText) {
  // Text that is not a number leaves the old value in place, in contrast to SetFormattedText,
  // which resets the cell.
  if (const std::optional<double> value = TryStrToFloat(aText, TFormatSettings())) SetValue(*value);
  return this;
}

void TExportCellNumber::SetFormattedText(const std::u16string& aText) {
  if (const std::optional<double> value = TryStrToFloat(aText, FormatSettings())) {
    SetValue(*value);
    return;
  }
  SetValue(0);
  // Must follow SetValue, which marks the value as assigned. Together the two lines leave an unset
  // zero, which IsEmptyValue reports as empty.
  SetValueAssigned(false);
}

std::u16string TExportCellNumber::FormatValue(double aValue) const {
  // The same rule as in IsEmptyValue, but applied to the number passed in, which need not be the
  // cell's own.
  if (!std::isfinite(aValue) || (IsZero(aValue) && (!ValueAssigned() || EmptyIfZero()))) return {};
  TFormatSettings settings = FormatSettings();
  if (theDecimalPlaces < 0) return FloatToStr(aValue, settings);
  // Settings without a thousand separator get one that differs from a comma decimal separator: a
  // dot beside a decimal comma, otherwise an apostrophe.
  if (theThousandSep && settings.ThousandSeparator == 0)
    settings.ThousandSeparator = settings.DecimalSeparator == u',' ? u'.' : u'\'';
  if (theIntegerDigits <= 1) return FloatToStrFixed(aValue, theDecimalPlaces, theThousandSep, settings);
  // The whole part filled with zeros, then the fraction formatted alone.
  const double whole = std::trunc(aValue);
  // Formatted without sign and separators so that the length counts digits alone. With 6 whole
  // digits, 1234 becomes "001234".
  std::u16string digits = FloatToStrFixed(std::fabs(whole), 0, false, settings);
  const bool padded = digits.size() < theIntegerDigits;
  if (padded) digits.insert(0, theIntegerDigits - digits.size(), u'0');
  // Separators are inserted from the right so that positions further left stay valid: "001234"
  // gets one at index 3. The loop stops before index 0, so a three-digit group gets no leading
  // separator.
  if (theThousandSep && (padded || digits.size() > 3))
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(digits.begin() + i, settings.ThousandSeparator);
  // The whole part of -0.5 compares equal to zero, so the sign has to be taken from the value
  // itself in that case.
  std::u16string text = (whole < 0 || (whole == 0 && aValue < 0) ? u"-" : u"") + digits;
  if (theDecimalPlaces > 0) {
    const std::u16string fraction = FloatToStrFixed(std::fabs(aValue - whole), theDecimalPlaces, false, settings);
    text += fraction.substr(fraction.find(settings.DecimalSeparator));
  }
  return text;
}

void TExportCellNumber::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellNumber*>(aDest); dest && dest != this) {
    // The fields are copied as they are, without the setters, since the source already holds a
    // valid pair. The base call that follows may replace them from an explicit number format.
    dest->theDecimalPlaces = theDecimalPlaces;
    dest->theIntegerDigits = theIntegerDigits;
    dest->theThousandSep = theThousandSep;
    dest->theNegativeRed = theNegativeRed;
  }
  TExportCellCustomNumber::AssignTo(aDest);
}
