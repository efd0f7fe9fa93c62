#include "plugin/SvRkExport.h"

#include <unordered_map>
#include <vector>

#include "lib/qdw/QdwMain.h"
#include "platform/ole/ComObj.h"
#include "platform/ole/ComPtr.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageBox.h"
#include "workbook/ExportCell.h"
#include "workbook/ExportWorkSheet.h"
#include "workbook/WbExport.h"

namespace {

// Captions of the export.
constexpr int32_t kCaptionTitle = 22;
constexpr int32_t kCaptionSaveFailed = 434;
constexpr int32_t kCaptionCutParts = 435;
constexpr int32_t kCaptionGroup = 438, kCaptionLength = 439, kCaptionQuantity = 440;
constexpr int32_t kCaptionDescription = 441, kCaptionExtra = 442;
constexpr int32_t kCaptionWastes = 443;
constexpr int32_t kCaptionStockSheets = 444;

// Host calls: a failing result, or a getter that answers no object, raises.
template <class TObject, class TResult>
TComPtr<TResult> Get(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(TResult**)) {
  TComPtr<TResult> result;
  check((aObject->*aGetter)(result.Out()));
  checkAssigned(result.Get());
  return result;
}

template <class TList, class TResult>
TComPtr<TResult> GetItem(TList* aList, HRESULT (SV_CALL TList::*aGetter)(int32_t, TResult**),
                         int32_t aIndex) {
  TComPtr<TResult> result;
  check((aList->*aGetter)(aIndex, result.Out()));
  checkAssigned(result.Get());
  return result;
}

template <class TObject, class TValue>
TValue GetValue(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(TValue*)) {
  TValue value{};
  check((aObject->*aGetter)(&value));
  return value;
}

template <class TObject>
std::u16string GetText(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(BSTR*)) {
  TBstr text;
  check((aObject->*aGetter)(text.Out()));
  return text.Text();
}

std::u16string GroupOf(IMaterial* aMaterial) { return GetText(aMaterial, &IMaterial::GetGroup); }

std::u16string LengthText(uint32_t aLength) { return Utf8ToString(std::to_string(aLength)); }

// Records under a text key, in the order they were first added.
template <class TRecord>
class TKeyedRecords {
public:
  // Counts aRecord under aKey: a new record, or one more of the record already there.
  void Count(const std::u16string& aKey, TRecord aRecord) {
    auto [it, added] = theIndex.try_emplace(aKey, theRecords.size());
    if (added) {
      theRecords.push_back(std::move(aRecord));
    } else {
      TRecord& known = theRecords[it->second];
      known.SetQuantity(known.Quantity() + 1);
    }
  }
  const std::vector<TRecord>& Records() const { return theRecords; }

private:
  std::vector<TRecord> theRecords;
  std::unordered_map<std::u16string, size_t> theIndex;
};

// The stock sheets by id: the last sheet reference of each id and how often the id was used.
class TStockSheets {
public:
  struct TEntry {
    TComPtr<ISheet> Sheet;
    int32_t Count = 0;
  };

  void Count(int64_t aId, const TComPtr<ISheet>& aSheet) {
    auto [it, added] = theIndex.try_emplace(aId, theEntries.size());
    if (added) theEntries.emplace_back();
    TEntry& entry = theEntries[it->second];
    entry.Sheet = aSheet;
    ++entry.Count;
  }
  const std::vector<TEntry>& Entries() const { return theEntries; }

private:
  std::vector<TEntry> theEntries;
  std::unordered_map<int64_t, size_t> theIndex;
};

// The four keyed tables of one export, filled from the solution.
class TSolutionTables {
public:
  TSolutionTables(ISolution* aSolution, TMaterialKinds aKinds) {
    checkAssigned(aSolution);
    int32_t count = GetValue(aSolution, &ISolution::GetCount);
    for (int32_t i = 0; i < count; ++i) {
      if (Collect(GetItem(aSolution, &ISolution::GetItem, i).Get(), aKinds)) theExported.push_back(i);
    }
  }

  const std::vector<TCutInfo>& CutParts() const { return theCutParts.Records(); }
  const std::vector<TWasteInfo>& Wastes() const { return theWastes.Records(); }
  const std::vector<TStockSheets::TEntry>& StockSheets() const { return theStockSheets.Entries(); }
  // The indexes of the solution sheets that took part.
  const std::vector<int32_t>& Exported() const { return theExported; }

private:
  // Answers whether the item took part.
  bool Collect(ISolutionSheet* aItem, TMaterialKinds aKinds) {
    TComPtr<ISheet> sheet = Get(aItem, &ISolutionSheet::GetSheet);
    auto kind = static_cast<unsigned>(
        GetValue(Get(sheet.Get(), &ISheet::GetMaterial).Get(), &IMaterial::GetKind));
    // TMaterialKinds holds the kinds 0 to 7; a kind beyond them is in no set.
    if (kind > 7 || (aKinds & (1u << kind)) == 0) return false;
    theStockSheets.Count(GetValue(sheet.Get(), &ISheet::GetId), sheet);
    CollectCutParts(aItem);
    CollectWastes(aItem, sheet.Get());
    return true;
  }

  void CollectCutParts(ISolutionSheet* aItem) {
    int32_t count = GetValue(Get(aItem, &ISolutionSheet::GetFormats).Get(), &ISolutionFormats::GetCount);
    for (int32_t j = 0; j < count; ++j) {
      auto part = GetItem(Get(aItem, &ISolutionSheet::GetFormats).Get(), &ISolutionFormats::GetItem, j);
      TCutInfo info(Get(part.Get(), &ISolutionFormat::GetFormat).Get());
      // The group's length goes first, so that no two different parts share a key.
      std::u16string key = LengthText(static_cast<uint32_t>(info.MaterialGroup().size())) + u":" +
                           info.Key();
      theCutParts.Count(key, std::move(info));
    }
  }

  void CollectWastes(ISolutionSheet* aItem, ISheet* aSheet) {
    int32_t count = GetValue(Get(aItem, &ISolutionSheet::GetWastes).Get(), &ISolutionWastes::GetCount);
    for (int32_t j = 0; j < count; ++j) {
      auto waste = GetItem(Get(aItem, &ISolutionSheet::GetWastes).Get(), &ISolutionWastes::GetItem, j);
      auto material = Get(aSheet, &ISheet::GetMaterial);
      uint32_t minimum = GetValue(material.Get(), &IMaterial::GetMinWasteLength);
      if (GetValue(waste.Get(), &ISolutionWaste::GetLength) < minimum) continue;
      TWasteInfo info(waste.Get(), material.Get());
      std::u16string key = info.Key();
      theWastes.Count(key, std::move(info));
    }
  }

  TKeyedRecords<TCutInfo> theCutParts;
  TKeyedRecords<TWasteInfo> theWastes;
  TStockSheets theStockSheets;
  std::vector<int32_t> theExported;
};

}  // namespace

TCutInfo::TCutInfo(IFormat* aFormat)
    : theMaterialGroup(GroupOf(Get(aFormat, &IFormat::GetMaterial).Get())),
      theLength(GetValue(aFormat, &IFormat::GetLength)),
      theDescription(GetText(aFormat, &IFormat::GetDescription)),
      theKey(theMaterialGroup + u":" + LengthText(theLength) + u":" + theDescription) {}

TWasteInfo::TWasteInfo(ISolutionWaste* aWaste, IMaterial* aMaterial)
    : theMaterialGroup(GroupOf(aMaterial)),
      theLength(GetValue(aWaste, &ISolutionWaste::GetLength)),
      theKey(theMaterialGroup + u":" + LengthText(theLength)) {}

namespace {

struct THeaderCell {
  int32_t Caption;
  int32_t Width;  // pixels
};

constexpr TColor kHeaderBackground = 0x800000;  // navy, as 0x00BBGGRR
constexpr TColor kHeaderFont = 0xFFFFFF;

TExportWorkSheet* AddWorkSheet(TWbExport& aBook, const TQdwLanguageManager& aLanguage,
                               int32_t aTitle, std::initializer_list<THeaderCell> aHeader) {
  TExportWorkSheet* sheet = aBook.AddWorkSheet(aLanguage.GetCaption(aTitle), -1);
  TExportRow* row = sheet->AddRow(-1);
  for (const THeaderCell& header : aHeader) {
    row->AddCellString(aLanguage.GetCaption(header.Caption))
        ->SetBGColor(kHeaderBackground)
        ->SetFontColor(kHeaderFont)
        ->SetWidth(header.Width)
        ->SetWrapText(true)
        ->SetAlignment(TCellHAlignment::cahCenter)
        ->SetVAlignment(TCellVAlignment::cavCenter)
        ->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  }
  return sheet;
}

void AddText(TExportRow* aRow, const std::u16string& aText) {
  aRow->AddCellString(aText)->SetWrapText(true)->SetCalculateRowHeight(
      TExportCalculateRowHeight::erhForceAuto);
}

// Lengths are hundredths, written as the unit's value with two decimals.
void AddLength(TExportRow* aRow, uint32_t aLength) { aRow->AddCellNumber(aLength / 100.0, 2); }

void AddQuantity(TExportRow* aRow, int32_t aQuantity) { aRow->AddCellNumber(aQuantity, 0); }

void WriteCutParts(TExportWorkSheet* aSheet, const std::vector<TCutInfo>& aParts) {
  for (const TCutInfo& part : aParts) {
    TExportRow* row = aSheet->AddRow(-1);
    AddText(row, part.MaterialGroup());
    AddLength(row, part.Length());
    AddQuantity(row, part.Quantity());
    AddText(row, part.Description());
    row->AddCellString(u"");
  }
}

void WriteWastes(TExportWorkSheet* aSheet, const std::vector<TWasteInfo>& aWastes) {
  for (const TWasteInfo& waste : aWastes) {
    TExportRow* row = aSheet->AddRow(-1);
    AddText(row, waste.MaterialGroup());
    AddLength(row, waste.Length());
    AddQuantity(row, waste.Quantity());
  }
}

void WriteStockSheets(TExportWorkSheet* aSheet, const std::vector<TStockSheets::TEntry>& aSheets) {
  for (const TStockSheets::TEntry& entry : aSheets) {
    TExportRow* row = aSheet->AddRow(-1);
    AddText(row, GroupOf(Get(entry.Sheet.Get(), &ISheet::GetMaterial).Get()));
    AddLength(row, GetValue(entry.Sheet.Get(), &ISheet::GetLength));
    AddQuantity(row, entry.Count);
  }
}

// Fills the worksheets from the solution; answers the indexes of the sheets that took part.
std::vector<int32_t> WriteSolution(ISolution* aSolution, TMaterialKinds aKinds, TExportWorkSheet* aStock,
                                   TExportWorkSheet* aParts, TExportWorkSheet* aWastes) {
  TSolutionTables tables(aSolution, aKinds);
  WriteCutParts(aParts, tables.CutParts());
  WriteWastes(aWastes, tables.Wastes());
  WriteStockSheets(aStock, tables.StockSheets());
  return tables.Exported();
}

// Tells the host which sheets were exported; a failing call raises and flags no further sheet.
void FlagExported(ISolution* aSolution, const std::vector<int32_t>& aExported) {
  for (int32_t index : aExported) {
    check(GetItem(aSolution, &ISolution::GetItem, index)->SetExported(true));
  }
}

}  // namespace

TSvpResult SaveResultWorkbook(uint32_t aWindow, const std::u16string& aPath, ISolution* aSolution,
                              TMaterialKinds aKinds, const TQdwLanguageManager& aLanguage) {
  Application()->SetHandle(reinterpret_cast<win::HWND>(static_cast<uintptr_t>(aWindow)));
  TWbExport book;
  TExportWorkSheet* stock = AddWorkSheet(book, aLanguage, kCaptionStockSheets,
                                         {{kCaptionGroup, 200}, {kCaptionLength, 100}, {kCaptionQuantity, 100}});
  TExportWorkSheet* parts = AddWorkSheet(book, aLanguage, kCaptionCutParts,
                                         {{kCaptionGroup, 200}, {kCaptionLength, 100}, {kCaptionQuantity, 100},
                                          {kCaptionDescription, 400}, {kCaptionExtra, 150}});
  TExportWorkSheet* wastes = AddWorkSheet(book, aLanguage, kCaptionWastes,
                                          {{kCaptionGroup, 200}, {kCaptionLength, 100}, {kCaptionQuantity, 100}});
  std::vector<int32_t> exported = WriteSolution(aSolution, aKinds, stock, parts, wastes);

  bool saved = false;
  try {
    saved = book.SaveToFile(aPath, false);
    if (saved) FlagExported(aSolution, exported);
  } catch (const std::exception&) {
    saved = false;
  }
  if (saved) return TSvpResult::vprOK;
  aLanguage.FormatMessageBox(kCaptionSaveFailed, {aPath}, kCaptionTitle, win::MB_ICONERROR);
  return TSvpResult::vprFailed;
}
