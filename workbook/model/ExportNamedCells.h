#pragma once
// Defined names of a workbook or of one worksheet: a name for a cell or a block of cells, or
// for whole rows or whole columns, with the text the workbook part receives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/Persistent.h"
#include "workbook/lists/WbHashedStrings.h"
#include "workbook/model/ExportRange.h"

class TExportCell;
class TExportWorkSheet;

class TExportNamedCells : public TPersistent {
public:
  TExportNamedCells();
  ~TExportNamedCells() override;

  int32_t Count() const { return theList.Count(); }
  // The area of the name at aIndex.
  const TExportRange& GetII(int32_t aIndex) const { return *theList.GetObject(aIndex); }
  const std::u16string& GetN(int32_t aIndex) const { return theList.Get(aIndex); }
  // Raises EWbExportException "TExportNamedCells.Items: named cell "<aName>" not found.".
  const TExportRange& GetIN(std::u16string_view aName) const;
  void Clear() { theList.Clear(true); }

  // Raise EWbExportException for a name that is not valid or is defined already; the list
  // is then unchanged. Areas need a sheet and lie within XFD1048576; a negative column or row
  // stands for whole rows or columns (not both).
  void AddCellRangeSpan(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aColIndex, int32_t aRowIndex,
                        int32_t aColSpan, int32_t aRowSpan);
  void AddCell(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aColIndex, int32_t aRowIndex);
  void AddCell(std::u16string_view aName, const TExportCell& aCell);
  void AddCellRange(std::u16string_view aName, TExportWorkSheet* aWorkSheet, int32_t aLeftCol, int32_t aTopRow,
                    int32_t aRightCol, int32_t aBottomRow);
  // The checks of AddCellRangeSpan without adding.
  void CheckNewName(std::u16string_view aName, const TExportWorkSheet* aWorkSheet, int32_t aColIndex,
                    int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan) const;

  bool Defined(std::u16string_view aName) const;
  bool Find(std::u16string_view aName, const TExportRange*& outRange) const;
  bool FindFromCell(const TExportCell& aCell, std::u16string& outName) const;
  // The first name whose area is exactly this one.
  bool FindFromRangeSpan(const TExportWorkSheet* aWorkSheet, int32_t aColIndex, int32_t aRowIndex, int32_t aColSpan,
                         int32_t aRowSpan, std::u16string& outName) const;
  void Remove(int32_t aIndex) { theList.Delete(aIndex); }
  bool Remove(std::u16string_view aName);
  // Drops every name whose area lies on aWorkSheet, which may be a sheet being freed.
  void RemoveWorkSheet(const TOwnedListObject* aWorkSheet);

  // When a worksheet is copied: aDest's workbook names of aDest that are cells (every name
  // with aAllowAssignCells) are dropped, then those of aFrom are added again for aDest.
  static void AssignFromWorkSheet(const TExportWorkSheet& aFrom, TExportWorkSheet& aDest, bool aAllowAssignCells);
  // The definedName elements; aSheetIndex >= 0 adds localSheetId.
  std::u16string DefinedNamesXML(int32_t aSheetIndex) const;

protected:
  // Copies the names with their areas as they are.
  void AssignTo(TPersistent* aDest) const override;

private:
  mutable TWbHashedStringObjDictionary<TExportRange> theList;
};

// "'Data'!$B$2:$C$3", "'Data'!$1:$2" or "'Data'!$A:$A".
std::u16string RangeReferenceText(const TExportRange& aRange);
