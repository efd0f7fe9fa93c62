#include "plugin/SvRkExport.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lib/qdw/QdwMain.h"
#include "platform/ole/ComObj.h"
#include "platform/ole/ComPtr.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageBox.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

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
inline void Check(HRESULT aResult) {
  if (Failed(aResult)) check(aResult);
}

template <class TObject, class TResult>
TComPtr<TResult> Get(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(TResult**)) {
  TComPtr<TResult> result;
  Check((aObject->*aGetter)(result.Out()));
  if (!result) check(E_POINTER);
  return result;
}

template <class TList, class TResult>
TComPtr<TResult> GetItem(TList* aList, HRESULT (SV_CALL TList::*aGetter)(int32_t, TResult**),
                         int32_t aIndex) {
  TComPtr<TResult> result;
  Check((aList->*aGetter)(aIndex, result.Out()));
  if (!result) check(E_POINTER);
  return result;
}

template <class TObject, class TValue>
TValue GetValue(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(TValue*)) {
  TValue value{};
  Check((aObject->*aGetter)(&value));
  return value;
}

// A text the host answered, held while it is looked at.
class THostText {
public:
  template <class TObject>
  THostText(TObject* aObject, HRESULT (SV_CALL TObject::*aGetter)(BSTR*)) {
    Check((aObject->*aGetter)(theText.Out()));
  }
  std::u16string_view View() const { return {theText.Get(), SysStringLen(theText.Get())}; }

private:
  TBstr theText;
};

std::u16string GroupOf(IMaterial* aMaterial) {
  return std::u16string(THostText(aMaterial, &IMaterial::GetGroup).View());
}

// The distinct material groups of one export, each held once at a fixed place, so that
// records refer to their group and equal groups are the same object.
class TGroupNames {
public:
  const std::u16string& Of(IMaterial* aMaterial) {
    const THostText text(aMaterial, &IMaterial::GetGroup);
    const std::u16string_view group = text.View();
    // Parts of one material tend to come in runs.
    if (theLast != nullptr && *theLast == group) return *theLast;
    auto found = theIndex.find(group);
    if (found == theIndex.end()) {
      const std::u16string& added = theNames.emplace_back(group);
      found = theIndex.emplace(added, &added).first;
    }
    theLast = found->second;
    return *theLast;
  }

private:
  std::deque<std::u16string> theNames;
  std::unordered_map<std::u16string_view, const std::u16string*> theIndex;
  const std::u16string* theLast = nullptr;
};

// Texts kept for the length of one export, packed into large blocks; a kept text stays where
// it is.
class TTextStore {
public:
  std::u16string_view Keep(std::u16string_view aText) {
    if (aText.size() > theFree) {
      const size_t size = std::max(kBlockSize, aText.size());
      theBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
      theNext = theBlocks.back().get();
      theFree = size;
    }
    char16_t* kept = theNext;
    std::copy(aText.begin(), aText.end(), kept);
    theNext += aText.size();
    theFree -= aText.size();
    return {kept, aText.size()};
  }

private:
  static constexpr size_t kBlockSize = 32768;
  std::vector<std::unique_ptr<char16_t[]>> theBlocks;
  char16_t* theNext = nullptr;
  size_t theFree = 0;
};

// The key of a cut part, or of a waste piece with an empty description. Groups are compared
// by object: each distinct group is held once.
struct TRecordKey {
  const std::u16string* Group;
  uint32_t Length;
  std::u16string_view Description;
  bool operator==(const TRecordKey&) const = default;
};

struct TRecordKeyHash {
  static size_t Combine(size_t aHash, size_t aValue) {
    return aHash ^ (aValue + 0x9E3779B97F4A7C15ull + (aHash << 6) + (aHash >> 2));
  }
  size_t operator()(const TRecordKey& aKey) const {
    const size_t hash = Combine(std::hash<const void*>()(aKey.Group), aKey.Length);
    return Combine(hash, std::hash<std::u16string_view>()(aKey.Description));
  }
};

// Records in the order they were first counted.
template <class TRecord>
class TKeyedRecords {
public:
  // Counts one more of the record with aKey, or adds aMake() as a new one; the new record's
  // key must refer to texts that last as long as the table.
  template <class TMake>
  void Count(const TRecordKey& aKey, const TMake& aMake) {
    const auto found = theIndex.find(aKey);
    if (found != theIndex.end()) {
      TRecord& known = theRecords[found->second];
      known.SetQuantity(known.Quantity() + 1);
      return;
    }
    const TRecord& added = theRecords.emplace_back(aMake());
    theIndex.emplace(KeyOf(added), theRecords.size() - 1);
  }
  const std::vector<TRecord>& Records() const { return theRecords; }

private:
  static TRecordKey KeyOf(const TCutInfo& aPart) {
    return {&aPart.MaterialGroup(), aPart.Length(), aPart.Description()};
  }
  static TRecordKey KeyOf(const TWasteInfo& aWaste) { return {&aWaste.MaterialGroup(), aWaste.Length(), {}}; }

  std::vector<TRecord> theRecords;
  std::unordered_map<TRecordKey, size_t, TRecordKeyHash> theIndex;
};

// The stock sheets by id: the last sheet reference of each id and how often the id was used.
class TStockSheets {
public:
  struct TEntry {
    TComPtr<ISheet> Sheet;
    int32_t Count = 0;
  };

  void Count(int64_t aId, TComPtr<ISheet> aSheet) {
    // Uses of one stock sheet tend to come in runs.
    if (theEntries.empty() || theLastId != aId) {
      auto [it, added] = theIndex.try_emplace(aId, theEntries.size());
      if (added) theEntries.emplace_back();
      theLast = it->second;
      theLastId = aId;
    }
    TEntry& entry = theEntries[theLast];
    entry.Sheet = std::move(aSheet);
    ++entry.Count;
  }
  const std::vector<TEntry>& Entries() const { return theEntries; }

private:
  std::vector<TEntry> theEntries;
  std::unordered_map<int64_t, size_t> theIndex;
  int64_t theLastId = 0;
  size_t theLast = 0;
};

// The four keyed tables of one export, filled from the solution. Cut parts are counted on
// their group, length and description, waste pieces on their group and length.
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
  // Answers whether the item took part. A solution sheet's lists and its sheet's material
  // are asked for once per item.
  bool Collect(ISolutionSheet* aItem, TMaterialKinds aKinds) {
    TComPtr<ISheet> sheet = Get(aItem, &ISolutionSheet::GetSheet);
    TComPtr<IMaterial> material = Get(sheet.Get(), &ISheet::GetMaterial);
    auto kind = static_cast<unsigned>(GetValue(material.Get(), &IMaterial::GetKind));
    // TMaterialKinds holds the kinds 0 to 7; a kind beyond them is in no set.
    if (kind > 7 || (aKinds & (1u << kind)) == 0) return false;
    const int64_t id = GetValue(sheet.Get(), &ISheet::GetId);
    theStockSheets.Count(id, std::move(sheet));
    CollectCutParts(aItem);
    CollectWastes(aItem, material.Get());
    return true;
  }

  void CollectCutParts(ISolutionSheet* aItem) {
    TComPtr<ISolutionFormats> formats = Get(aItem, &ISolutionSheet::GetFormats);
    int32_t count = GetValue(formats.Get(), &ISolutionFormats::GetCount);
    for (int32_t j = 0; j < count; ++j) {
      TComPtr<IFormat> format =
          Get(GetItem(formats.Get(), &ISolutionFormats::GetItem, j).Get(), &ISolutionFormat::GetFormat);
      const std::u16string& group = theGroups.Of(Get(format.Get(), &IFormat::GetMaterial).Get());
      const uint32_t length = GetValue(format.Get(), &IFormat::GetLength);
      const THostText text(format.Get(), &IFormat::GetDescription);
      const std::u16string_view description = text.View();
      theCutParts.Count({&group, length, description},
                        [&] { return TCutInfo(group, length, theTexts.Keep(description)); });
    }
  }

  void CollectWastes(ISolutionSheet* aItem, IMaterial* aMaterial) {
    TComPtr<ISolutionWastes> wastes = Get(aItem, &ISolutionSheet::GetWastes);
    int32_t count = GetValue(wastes.Get(), &ISolutionWastes::GetCount);
    if (count <= 0) return;
    const uint32_t minimum = GetValue(aMaterial, &IMaterial::GetMinWasteLength);
    const std::u16string* group = nullptr;
    for (int32_t j = 0; j < count; ++j) {
      const uint32_t length = GetValue(GetItem(wastes.Get(), &ISolutionWastes::GetItem, j).Get(),
                                       &ISolutionWaste::GetLength);
      if (length < minimum) continue;
      if (group == nullptr) group = &theGroups.Of(aMaterial);
      theWastes.Count({group, length, {}}, [&] { return TWasteInfo(*group, length); });
    }
  }

  TGroupNames theGroups;
  TTextStore theTexts;
  TKeyedRecords<TCutInfo> theCutParts;
  TKeyedRecords<TWasteInfo> theWastes;
  TStockSheets theStockSheets;
  std::vector<int32_t> theExported;
};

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
  std::u16string description;
  for (const TCutInfo& part : aParts) {
    TExportRow* row = aSheet->AddRow(-1);
    AddText(row, part.MaterialGroup());
    AddLength(row, part.Length());
    AddQuantity(row, part.Quantity());
    description.assign(part.Description());
    AddText(row, description);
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

std::u16string TCutInfo::Key() const {
  std::u16string key = MaterialGroup() + u":" + UIntToStr(theLength) + u":";
  return key.append(theDescription);
}

std::u16string TWasteInfo::Key() const { return MaterialGroup() + u":" + UIntToStr(theLength); }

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
