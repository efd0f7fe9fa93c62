#include "workbook/xlsx/WbXLSSharedStrings.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rtl/SysUtils.h"
#include "workbook/lists/WbTextStore.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"
#include "workbook/xlsx/ExporterXLSX_MemoryStreamList.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbZip.h"

namespace {

void Notify(TWbExport* aExport, TExportProgressNotificationType aType, int aPosition, int aCount) {
  if (aExport != nullptr) aExport->NotifyProgress(aType, aPosition, aCount, u"");
}

constexpr int kOffsetBits = 18;
constexpr size_t kBlockSize = size_t{1} << kOffsetBits;
constexpr size_t kMaxBlocks = size_t{1} << (32 - kOffsetBits);
constexpr size_t kFirstSlots = 1024;

[[noreturn]] void TableFull() { throw EListError(u"The shared-string table cannot grow further."); }

}  // namespace

TWbXLSSharedStrings_Export::TWbXLSSharedStrings_Export() : theSlots(kFirstSlots, kFree) {}

TWbXLSSharedStrings_Export::~TWbXLSSharedStrings_Export() = default;

uint32_t TWbXLSSharedStrings_Export::HashOf(std::string_view aFragment) {
  return static_cast<uint32_t>(std::hash<std::string_view>()(aFragment));
}

void TWbXLSSharedStrings_Export::PrefetchSlot(uint32_t aHash) const {
  __builtin_prefetch(&theSlots[HomeSlot(aHash)]);
}

void TWbXLSSharedStrings_Export::PrefetchRecord(uint32_t aHash) const {
  const TRecordRef record = theSlots[HomeSlot(aHash)];
  if (record != kFree) __builtin_prefetch(RecordAt(record));
}

int32_t TWbXLSSharedStrings_Export::Add(std::string_view aFragment) {
  const uint32_t hash = HashOf(aFragment);
  const size_t slot = SlotOf(aFragment, hash);
  if (theSlots[slot] != kFree) return Head(theSlots[slot]).Index;
  if (aFragment.size() > UINT32_MAX || theRecords.size() >= static_cast<size_t>(INT32_MAX)) TableFull();
  const int32_t index = Count();
  const TRecordRef record = Store(aFragment, hash, index);
  theRecords.push_back(record);
  theSlots[slot] = record;
  if (theRecords.size() * 2 > theSlots.size()) Grow();
  return index;
}

int32_t TWbXLSSharedStrings_Export::Add(const TWbTextRef& aText) {
  const TWbStoredText* stored = aText.Stored();
  if (stored != nullptr && stored->Store != nullptr && !theIdStoreText) {
    theIdStoreText = std::make_unique<TWbTextRef>();
    theIdStoreText->Set(stored->Text, stored->Store);
  }
  const bool known = stored != nullptr && theIdStoreText && theIdStoreText->Stored()->Store == stored->Store;
  if (known) {
    if (stored->Id >= theIndexOfId.size()) theIndexOfId.resize(std::max<size_t>(stored->Id + 1, theIndexOfId.size() * 2), -1);
    if (theIndexOfId[stored->Id] >= 0) return theIndexOfId[stored->Id];
  }
  theFragment.clear();
  AppendXLSXStringItemUtf8(theFragment, aText.Get());
  const int32_t index = Add(theFragment);
  if (known) theIndexOfId[stored->Id] = index;
  return index;
}

std::string_view TWbXLSSharedStrings_Export::Get(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) throw EListError(u"List index out of range.");
  return Fragment(theRecords[static_cast<size_t>(aIndex)]);
}

const char* TWbXLSSharedStrings_Export::RecordAt(TRecordRef aRecord) const {
  return theBlocks[aRecord >> kOffsetBits].get() + (aRecord & (kBlockSize - 1));
}

TWbXLSSharedStrings_Export::TRecordHead TWbXLSSharedStrings_Export::Head(TRecordRef aRecord) const {
  TRecordHead head;
  std::memcpy(&head, RecordAt(aRecord), sizeof head);
  return head;
}

std::string_view TWbXLSSharedStrings_Export::Fragment(TRecordRef aRecord) const {
  return {RecordAt(aRecord) + sizeof(TRecordHead), Head(aRecord).Length};
}

// The slot holding an equal fragment, else the free slot where it belongs.
size_t TWbXLSSharedStrings_Export::SlotOf(std::string_view aFragment, uint32_t aHash) const {
  for (size_t slot = HomeSlot(aHash);; slot = NextSlot(slot)) {
    const TRecordRef record = theSlots[slot];
    if (record == kFree) return slot;
    if (Head(record).Hash == aHash && Fragment(record) == aFragment) return slot;
  }
}

void TWbXLSSharedStrings_Export::Grow() {
  theSlots.assign(theSlots.size() * 2, kFree);
  for (const TRecordRef record : theRecords) {
    size_t slot = HomeSlot(Head(record).Hash);
    while (theSlots[slot] != kFree) slot = NextSlot(slot);
    theSlots[slot] = record;
  }
}

// Records never move once stored: a full block is left as it is and a new one begun, and a
// record larger than a block gets one of its own.
auto TWbXLSSharedStrings_Export::Store(std::string_view aFragment, uint32_t aHash, int32_t aIndex) -> TRecordRef {
  const size_t size = sizeof(TRecordHead) + aFragment.size();
  if (theBlocks.empty() || size > theBlockSize - theBlockUsed) {
    if (theBlocks.size() >= kMaxBlocks) TableFull();
    theBlockSize = std::max(kBlockSize, size);
    theBlocks.push_back(std::make_unique_for_overwrite<char[]>(theBlockSize));
    theBlockUsed = 0;
  }
  char* record = theBlocks.back().get() + theBlockUsed;
  const TRecordHead head{aHash, static_cast<uint32_t>(aFragment.size()), aIndex};
  std::memcpy(record, &head, sizeof head);
  std::copy(aFragment.begin(), aFragment.end(), record + sizeof head);
  const TRecordRef ref = static_cast<TRecordRef>((theBlocks.size() - 1) << kOffsetBits | theBlockUsed);
  theBlockUsed += size;
  return ref;
}

void TWbXLSXSharedStrings_Export::ExportXLSX(TWbZipArchive& aZip, bool aUseCompression, TWbExport* aExport) {
  TExporterXLSX_MemoryStreamList list([aExport](int aPosition, int aCount) {
    Notify(aExport, TExportProgressNotificationType::epnCompress, aPosition, aCount);
  });
  TExporterXLSX_Chunks<TWbTextWriter> chunks(list, aUseCompression, [](TStream& aStream) {
    return std::make_unique<TWbTextWriter>(aStream, 8192, false, TEncoding::UTF8());
  });
  chunks.Open();
  const std::u16string count = IntToStr(Count());
  chunks.Writer().WriteString(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  chunks.Writer().WriteString(u"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                              count + u"\" uniqueCount=\"" + count + u"\">");
  for (int32_t i = 0; i < Count(); ++i) {
    if (i % kChunkEntries == 0) {
      chunks.Open();
      Notify(aExport, TExportProgressNotificationType::epnSharedString, i, Count());
    }
    chunks.Writer().WriteUtf8("<si>");
    chunks.Writer().WriteUtf8(Get(i));
    chunks.Writer().WriteUtf8("</si>");
  }
  chunks.Writer().WriteString(u"</sst>");
  chunks.Close();
  Notify(aExport, TExportProgressNotificationType::epnSharedString, 1, 1);
  list.Seek(0, TSeekOrigin::soBeginning);
  aZip.AddFromStream(u"xl/sharedStrings.xml", list, TWbZipCompression::zcDeflate);
}
