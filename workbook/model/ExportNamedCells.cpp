/*
 * Keeps an ordered list of names, each owning the range it stands for, and turns them into the
 * text of defined names. The adding methods end in one routine that checks name and area before it
 * touches the list, and the lookups go through the same list. Whole rows have a negative column
 * and whole columns a negative row, and the checks, the comparison and the text all rely on that.
 * Names can also be copied, from one worksheet to another or as a complete list, and they must be
 * dropped when their sheet goes, because a range only points at its sheet.
 */
#include "workbook/model/ExportNamedCells.h"

#include <vector>

#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/FormulaParser.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlEscape.h"

namespace {

const char16_t* const kNotValid = u"TExportNamedCells.AddCellRangeSpan: Name is not valid.";
const char16_t* const kDefined = u"TExportNamedCells.AddCellRangeSpan: Name is already defined.";

// A sheet's area inside XFD1048576: a block, whole rows (no column) or whole columns (no row).
bool IsValidArea(const TExportWorkSheet* aWorkSheet, int64_t aCol, int64_t aRow, int64_t aColSpan, int64_t aRowSpan) {
  // The parameters are 64 bits wide so that start plus span cannot overflow for large 32-bit
  // input. The span of a negative side is not looked at. With 16384 columns, column 16383 with
  // span 1 passes and with span 2 fails.
  if (aWorkSheet == nullptr || (aCol < 0 && aRow < 0)) return false;
  if (aCol >= 0 && (aColSpan < 1 || aCol + aColSpan > kWbMaxCols)) return false;
  if (aRow >= 0 && (aRowSpan < 1 || aRow + aRowSpan > kWbMaxRows)) return false;
  return true;
}

// An exact match, not containment, and the spans count even on a negative side: whole rows stored
// with a column span of -1 do not match a search with 1. The absolute flags play no part.
bool SameArea(const TExportRange& aRange, const TExportWorkSheet* aWorkSheet, int32_t aCol, int32_t aRow,
              int32_t aColSpan, int32_t aRowSpan) {
  return aRange.WorkSheet() == aWorkSheet && aRange.Col() == aCol && aRange.Row() == aRow &&
         aRange.ColSpan() == aColSpan && aRange.RowSpan() == aRowSpan;
}

}  // namespace

TExportNamedCells::TExportNamedCells() {
  // "Total" and "TOTAL" are therefore one name, for lookups as well as for the duplicate check.
  theList.SetCaseSensitive(false);
  // Deleting an entry or clearing the list frees its range, so references and pointers handed out
  // by the lookups end there.
  theList.SetOwnsObjects(true);
}

TExportNamedCells::~TExportNamedCells() = default;

const TExportRange& TExportNamedCells::GetIN(std::u16string_view aName) const {
  const TExportRange* range = nullptr;
  if (!Find(aName, range))
    throw EWbExportException(u"TExportNamedCells.Items: named cell \"" + std::u16string(aName) + u"\" not found.");
  return *range;
}

void TExportNamedCells::CheckNewName(std::u16string_view aName, const TExportWorkSheet* aWorkSheet, int32_t aColIndex,
                                     int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan) const {
  // Validity comes before the duplicate check, so a malformed name or area is reported as not
  // valid whatever the list holds.
  if (!IsValidName(aName) || !IsValidArea(aWorkSheet, aColIndex, aRowIndex, aColSpan, aRowSpan))
    throw EWbExportException(kNotValid);
  if (Defined(aName)) throw EWbExportException(kDefined);
}

void TExportNamedCells::AddCellRangeSpan(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aColIndex,
                                         int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan) {
  // Must come first: it throws before anything is built or added, which keeps the list unchanged
  // on failure.
  CheckNewName(aName, aWorkSheet, aColIndex, aRowIndex, aColSpan, aRowSpan);
  auto range = std::make_unique<TExportRange>(aWorkSheet);
  range->SetRange(aColIndex, aRowIndex, aColSpan, aRowSpan);
  // From here the list owns the range.
  theList.AddObject(aName, range.release());
}

void TExportNamedCells::AddCell(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aColIndex,
                                int32_t aRowIndex) {
  AddCellRangeSpan(aName, aWorkSheet, aColIndex, aRowIndex, 1, 1);
}

// Names only the cell's own position; the spans of a merged cell are not taken over.
void TExportNamedCells::AddCell(std::u16string_view aName, const TExportCell& aCell) {
  AddCellRangeSpan(aName, aCell.WorkSheet(), aCell.ColIndex(), aCell.RowIndex(), 1, 1);
}

void TExportNamedCells::AddCellRange(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aLeftCol,
                                     int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  // The corners are inclusive, so columns 1 to 3 give a span of 3. A right column left of a
  // non-negative left column gives a span below 1, which the check rejects; rows work the same
  // way.
  AddCellRangeSpan(aName, aWorkSheet, aLeftCol, aTopRow, aRightCol - aLeftCol + 1, aBottomRow - aTopRow + 1);
}

bool TExportNamedCells::Defined(std::u16string_view aName) const {
  const TExportRange* range = nullptr;
  return Find(aName, range);
}

// On a miss outRange is null; on a hit it points into the list, which keeps ownership.
bool TExportNamedCells::Find(std::u16string_view aName, const TExportRange*& outRange) const {
  outRange = nullptr;
  const int32_t index = theList.IndexOf(aName);
  if (index < 0) return false;
  outRange = theList.GetObject(index);
  return true;
}

// Compares with the cell's spans, so a merged cell is matched by a name for its full block.
bool TExportNamedCells::FindFromCell(const TExportCell& aCell, std::u16string& outName) const {
  return FindFromRangeSpan(aCell.WorkSheet(), aCell.ColIndex(), aCell.RowIndex(), aCell.ColSpan(), aCell.RowSpan(),
                           outName);
}

bool TExportNamedCells::FindFromRangeSpan(const TExportWorkSheet* aWorkSheet, int32_t aColIndex, int32_t aRowIndex,
                                          int32_t aColSpan, int32_t aRowSpan, std::u16string& outName) const {
  // Callers get an empty name, not their old text, when nothing matches.
  outName.clear();
  for (int32_t i = 0; i < Count(); ++i) {
    if (!SameArea(GetII(i), aWorkSheet, aColIndex, aRowIndex, aColSpan, aRowSpan)) continue;
    outName = GetN(i);
    return true;
  }
  return false;
}

bool TExportNamedCells::Remove(std::u16string_view aName) {
  const int32_t index = theList.IndexOf(aName);
  if (index < 0) return false;
  Remove(index);
  return true;
}

void TExportNamedCells::RemoveWorkSheet(const TOwnedListObject* aWorkSheet) {
  // Runs backwards because each removal shifts the entries behind it.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TExportWorkSheet* sheet = GetII(i).WorkSheet();
    // Only addresses are compared, as the sheet may already be partly destroyed. Ranges without a
    // sheet stay.
    if (sheet && static_cast<const TOwnedListObject*>(sheet) == aWorkSheet) Remove(i);
  }
}

void TExportNamedCells::AssignFromWorkSheet(const TExportWorkSheet& aFrom, TExportWorkSheet& aDest,
                                            bool aAllowAssignCells) {
  TWbExport* destBook = aDest.ExportObject();
  const TWbExport* fromBook = aFrom.ExportObject();
  if (destBook == nullptr || fromBook == nullptr) return;
  // Without aAllowAssignCells only areas wider or higher than one count, both for dropping and for
  // copying, so names of single cells on the target sheet are left alone.
  const auto copied = [aAllowAssignCells](const TExportRange& aRange) {
    return aAllowAssignCells || aRange.ColSpan() > 1 || aRange.RowSpan() > 1;
  };
  TExportNamedCells& dest = destBook->NamedCells();
  for (int32_t i = dest.Count() - 1; i >= 0; --i)
    if (dest.GetII(i).WorkSheet() == &aDest && copied(dest.GetII(i))) dest.Remove(i);
  // A snapshot: the source list may be the list that grows.
  const TExportNamedCells& from = fromBook->NamedCells();
  struct TArea {
    std::u16string Name;
    int32_t Col, Row, ColSpan, RowSpan;
  };
  std::vector<TArea> areas;
  for (int32_t i = 0; i < from.Count(); ++i) {
    const TExportRange& range = from.GetII(i);
    if (range.WorkSheet() != &aFrom || !copied(range)) continue;
    areas.push_back({from.GetN(i), range.Col(), range.Row(), range.ColSpan(), range.RowSpan()});
  }
  // A name still defined in the target workbook, for instance for another sheet, keeps its area;
  // adding it again would throw.
  for (const TArea& area : areas)
    if (!dest.Defined(area.Name)) dest.AddCellRangeSpan(area.Name, &aDest, area.Col, area.Row, area.ColSpan, area.RowSpan);
}

void TExportNamedCells::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportNamedCells*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  // Without this check, assigning a list to itself would clear it before the copy.
  if (dest == this) return;
  dest->Clear();
  for (int32_t i = 0; i < Count(); ++i) {
    auto range = std::make_unique<TExportRange>();
    // Copies the sheet pointer and the absolute flags too, so the new names refer to the same
    // sheets as the old ones.
    range->Assign(&GetII(i));
    dest->theList.AddObject(GetN(i), range.release());
  }
}

std::u16string TExportNamedCells::DefinedNamesXML(int32_t aSheetIndex) const {
  std::u16string text;
  for (int32_t i = 0; i < Count(); ++i) {
    text += u"<definedName name=\"" + EscapedXml(GetN(i), kXmlPartEscape) + u"\"";
    // Without this attribute a name applies to the whole workbook; with it, to the sheet at that
    // index.
    if (aSheetIndex >= 0) text += u" localSheetId=\"" + IntToStr(aSheetIndex) + u"\"";
    // The reference is escaped as well, since a sheet title may hold characters such as "&".
    text += u">" + EscapedXml(RangeReferenceText(GetII(i)), kXmlPartEscape) + u"</definedName>";
  }
  return text;
}

std::u16string RangeReferenceText(const TExportRange& aRange) {
  const TExportWorkSheet* sheet = aRange.WorkSheet();
  const std::u16string prefix = u"'" + QuoteSheetName(sheet ? sheet->Title() : std::u16string(), true) + u"'!";
  // Rows are stored from 0 and written from 1: row 0 with a span of 2 becomes "$1:$2". Adding in
  // 64 bits keeps the largest row value from overflowing.
  if (aRange.Col() < 0)
    return prefix + u"$" + IntToStr(int64_t{aRange.Row()} + 1) + u":$" + IntToStr(int64_t{aRange.BottomRow()} + 1);
  if (aRange.Row() < 0)
    return prefix + u"$" + ColIndexToLetters(aRange.Col()) + u":$" + ColIndexToLetters(aRange.RightCol());
  // All four parts are written as absolute, whatever flags the range itself carries.
  return prefix + GetCellRef(aRange.Col(), aRange.Row(), aRange.ColSpan(), aRange.RowSpan(), true, true, true, true);
}
