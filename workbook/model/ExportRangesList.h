#pragma once
// Sheet lists keyed by cell ranges: each item holds one set of properties and the ranges it
// applies to. Conditional formats and data validations are kept this way, not in the cells.
//
// Rectangles are given as left column, top row, right column, bottom row: 0-based, inclusive.

#include <cstdint>
#include <string>

#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportRange.h"

class TExportCell;

class TExportRangesListItem : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportRangesListItem)

  TExportRangeList& Ranges() { return theRanges; }
  const TExportRangeList& Ranges() const { return theRanges; }
  // Equal for two items exactly when their properties are equal.
  virtual std::u16string GetFootPrint() const = 0;
  // The properties of an item of the same class, not its ranges.
  virtual void AssignProperties(const TExportRangesListItem& aFrom) = 0;

  // The last row and column of a sheet.
  static constexpr int32_t MaxBottomRow() { return 1048575; }
  static constexpr int32_t MaxRightCol() { return 16383; }

private:
  TExportRangeList theRanges;
};

class TExportRangesList : public TOwnedList {
public:
  explicit TExportRangesList(TPersistent* aOwnerObject = nullptr) : TOwnedList(aOwnerObject) {}
  ~TExportRangesList() override { Clear(); }

  // The class of the items to make; the base list makes none.
  virtual TOwnedListObjectClass ItemClass() const;
  TExportRangesListItem* GetI(int32_t aIndex) const;
  TExportRangesListItem* AddItem();
  // The first item with a range that holds the whole rectangle, and that range; null and
  // null when none does.
  TExportRangesListItem* FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) const;
  TExportRangesListItem* FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow,
                                       TExportRange*& outRange) const;
  // The same for the cell's block (its position and spans).
  TExportRangesListItem* FindFromCell(const TExportCell& aCell) const;
  TExportRangesListItem* FindFromCell(const TExportCell& aCell, TExportRange*& outRange) const;
  // An item that covers exactly the rectangle and nothing else, so that it can be changed on
  // its own: the item holding it when that has no other range, else a new item with the
  // holder's properties, the rectangle being cut out of the holder.
  TExportRangesListItem* ExtractCreateRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  // Frees the items that have exactly this rectangle, cuts it out of all others (which may
  // be left without ranges).
  void DeleteRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  void DeleteCell(const TExportCell& aCell);
  void DeleteRow(int32_t aRowIndex);
  // Items of equal properties become the first of them, holding all their ranges.
  void Compress();

  static constexpr int32_t MaxBottomRow() { return TExportRangesListItem::MaxBottomRow(); }
  static constexpr int32_t MaxRightCol() { return TExportRangesListItem::MaxRightCol(); }
};

// A ranges list whose items are of class TItem.
template <typename TItem>
class TExportRangesListOf : public TExportRangesList {
public:
  using TExportRangesList::TExportRangesList;

  TOwnedListObjectClass ItemClass() const override { return ClassOf<TItem>(); }
  TItem* GetI(int32_t aIndex) const { return static_cast<TItem*>(TExportRangesList::GetI(aIndex)); }
  TItem* AddItem() { return static_cast<TItem*>(TExportRangesList::AddItem()); }
  TItem* FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) const {
    return static_cast<TItem*>(TExportRangesList::FindFromRange(aLeftCol, aTopRow, aRightCol, aBottomRow));
  }
  TItem* FindFromRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow,
                       TExportRange*& outRange) const {
    return static_cast<TItem*>(TExportRangesList::FindFromRange(aLeftCol, aTopRow, aRightCol, aBottomRow, outRange));
  }
  TItem* FindFromCell(const TExportCell& aCell) const {
    return static_cast<TItem*>(TExportRangesList::FindFromCell(aCell));
  }
  TItem* ExtractCreateRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
    return static_cast<TItem*>(TExportRangesList::ExtractCreateRange(aLeftCol, aTopRow, aRightCol, aBottomRow));
  }
};
