#include "workbook/model/ExportRangesList.h"

#include "workbook/lists/WbHashedStrings.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/WbExport.h"

namespace {

bool Holds(const TExportRange& aRange, int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  return aRange.LeftCol() <= aLeftCol && aRange.TopRow() <= aTopRow && aRange.RightCol() >= aRightCol &&
         aRange.BottomRow() >= aBottomRow;
}

bool IsExactly(const TExportRangeList& aRanges, int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol,
               int32_t aBottomRow) {
  if (aRanges.Count() != 1) return false;
  const TExportRange& range = *aRanges.GetI(0);
  return range.LeftCol() == aLeftCol && range.TopRow() == aTopRow && range.RightCol() == aRightCol &&
         range.BottomRow() == aBottomRow;
}

int32_t RightColOf(const TExportCell& aCell) { return aCell.ColIndex() + aCell.ColSpan() - 1; }
int32_t BottomRowOf(const TExportCell& aCell) { return aCell.RowIndex() + aCell.RowSpan() - 1; }

}  // namespace

TOwnedListObjectClass TExportRangesList::ItemClass() const {
  throw EWbExportException(u"TExportRangesList.ItemClass: internal error. Do not call this function.");
}

TExportRangesListItem* TExportRangesList::GetI(int32_t aIndex) const {
  auto* item = dynamic_cast<TExportRangesListItem*>(TOwnedList::GetI(aIndex));
  if (item == nullptr) throw EConvertError(u"Invalid class typecast");
  return item;
}

TExportRangesListItem* TExportRangesList::AddItem() {
  return static_cast<TExportRangesListItem*>(TOwnedListObject::CreateAdd(ItemClass(), this));
}

TExportRangesListItem* TExportRangesList::FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol,
                                                        int32_t aBottomRow) const {
  TExportRange* range = nullptr;
  return FindFromRange(aLeftCol, aTopRow, aRightCol, aBottomRow, range);
}

TExportRangesListItem* TExportRangesList::FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol,
                                                        int32_t aBottomRow, TExportRange*& outRange) const {
  for (int32_t i = 0; i < Count(); ++i) {
    TExportRangesListItem* item = GetI(i);
    const TExportRangeList& ranges = item->Ranges();
    for (int32_t r = 0; r < ranges.Count(); ++r) {
      if (!Holds(*ranges.GetI(r), aLeftCol, aTopRow, aRightCol, aBottomRow)) continue;
      outRange = ranges.GetI(r);
      return item;
    }
  }
  outRange = nullptr;
  return nullptr;
}

TExportRangesListItem* TExportRangesList::FindFromCell(const TExportCell& aCell) const {
  TExportRange* range = nullptr;
  return FindFromCell(aCell, range);
}

TExportRangesListItem* TExportRangesList::FindFromCell(const TExportCell& aCell, TExportRange*& outRange) const {
  return FindFromRange(aCell.ColIndex(), aCell.RowIndex(), RightColOf(aCell), BottomRowOf(aCell), outRange);
}

TExportRangesListItem* TExportRangesList::ExtractCreateRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol,
                                                             int32_t aBottomRow) {
  TExportRangesListItem* found = FindFromRange(aLeftCol, aTopRow, aRightCol, aBottomRow);
  if (found != nullptr && IsExactly(found->Ranges(), aLeftCol, aTopRow, aRightCol, aBottomRow)) return found;
  if (found != nullptr) found->Ranges().ExtractRange(aLeftCol, aTopRow, aRightCol, aBottomRow);
  TExportRangesListItem* item = AddItem();
  item->Ranges().AddRange(aLeftCol, aTopRow, aRightCol, aBottomRow);
  if (found != nullptr) item->AssignProperties(*found);
  return item;
}

void TExportRangesList::DeleteRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  for (int32_t i = Count() - 1; i >= 0; --i) {
    TExportRangeList& ranges = GetI(i)->Ranges();
    if (IsExactly(ranges, aLeftCol, aTopRow, aRightCol, aBottomRow)) Delete(i);
    else ranges.ExtractRange(aLeftCol, aTopRow, aRightCol, aBottomRow);
  }
}

void TExportRangesList::DeleteCell(const TExportCell& aCell) {
  DeleteRange(aCell.ColIndex(), aCell.RowIndex(), RightColOf(aCell), BottomRowOf(aCell));
}

void TExportRangesList::DeleteRow(int32_t aRowIndex) { DeleteRange(0, aRowIndex, MaxRightCol(), aRowIndex); }

void TExportRangesList::Compress() {
  TWbHashedStringObjDictionary<TExportRangesListItem> kept;
  for (int32_t i = 0; i < Count();) {
    TExportRangesListItem* item = GetI(i);
    bool isNew = false;
    const int32_t index = kept.Add(item->GetFootPrint(), isNew);
    if (isNew) {
      kept.SetPObject(index, item);
      ++i;
      continue;
    }
    TExportRangeList& into = kept.GetObject(index)->Ranges();
    const TExportRangeList& ranges = item->Ranges();
    for (int32_t r = 0; r < ranges.Count(); ++r) {
      const TExportRange& range = *ranges.GetI(r);
      into.AddRange(range.LeftCol(), range.TopRow(), range.RightCol(), range.BottomRow());
    }
    Delete(i);
  }
}
