/*
 * Gathers the string items of an export, gives equal ones the same index and writes them in index
 * order as the shared-string part. An entry is either a record packed into theBlocks or the id of
 * a text in the first store met. As long as only such texts come, nothing is built or hashed; the
 * first fragment of another kind makes HashTexts catch up. Fragment turns both kinds back into XML
 * for the lookup, for Get and for the workers of ExportXLSX. All additions must be finished before
 * ExportXLSX runs.
 */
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
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"
#include "workbook/model/StringRichTextTags.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbZip.h"

namespace {

void Notify(TWbExport* aExport, TExportProgressNotificationType aType, int aPosition, int aCount) {
  if (aExport != nullptr) aExport->NotifyProgress(aType, aPosition, aCount, u"");
}

// An offset takes 18 bits, so a block has 262144 bytes. The 13 bits left under the top bit number
// up to 8192 blocks.
constexpr int kOffsetBits = 18;
constexpr size_t kBlockSize = size_t{1} << kOffsetBits;
// The top bit of an entry tells a text from a record.
constexpr size_t kMaxBlocks = size_t{1} << (31 - kOffsetBits);

[[noreturn]] void TableFull() { throw EListError(u"The shared-string table cannot grow further."); }

// The hash a fragment is filed under.
uint32_t HashOf(std::string_view aFragment) { return static_cast<uint32_t>(std::hash<std::string_view>()(aFragment)); }

}  // namespace

TWbXLSSharedStrings_Export::TWbXLSSharedStrings_Export() = default;

TWbXLSSharedStrings_Export::~TWbXLSSharedStrings_Export() = default;

int32_t TWbXLSSharedStrings_Export::Append(TEntry aEntry) {
  if (theEntries.size() >= static_cast<size_t>(INT32_MAX)) TableFull();
  theEntries.push_back(aEntry);
  return Count() - 1;
}

int32_t TWbXLSSharedStrings_Export::Add(std::string_view aFragment) {
  // From here on the other Add no longer appends texts by id, so each new entry is hashed as it
  // comes.
  theOtherFragments = true;
  // Must come before the lookup: a text known only by its id would not be found, and its fragment
  // would get a second index.
  if (!theAllHashed) HashTexts();
  const uint32_t hash = HashOf(aFragment);
  size_t slot;
  std::string made;
  // When nothing equal is found, slot is where the new hash belongs. It stays right until Put
  // because Append and Store do not touch theIndex.
  const uint32_t found = theIndex.Find(
      hash, [&](uint32_t aIndex) { return Fragment(static_cast<int32_t>(aIndex), made) == aFragment; }, slot);
  if (found != TWbHashSlots::kNone) return static_cast<int32_t>(found);
  // The record's head holds the length in 32 bits.
  if (aFragment.size() > UINT32_MAX) TableFull();
  const int32_t index = Append(Store(aFragment));
  theIndex.Put(slot, hash, static_cast<uint32_t>(index));
  return index;
}

int32_t TWbXLSSharedStrings_Export::Add(const TWbTextRef& aText) {
  const TWbStoredText* stored = aText.Stored();
  if (stored != nullptr && stored->Store() != nullptr && !theIdStoreText) {
    theIdStoreText = std::make_unique<TWbTextRef>();
    theIdStoreText->Set(stored->Text, stored->Store());
    // Marks left by an earlier table would otherwise pass for indexes of this one.
    stored->Store()->ClearMarks();
  }
  // The id must leave the top bit free, because that bit marks the entry as a text. Texts of other
  // stores, and larger ids, go by their fragment.
  const bool known = stored != nullptr && theIdStoreText && theIdStoreText->Stored()->Store() == stored->Store() &&
                     stored->Id < kTextEntry;
  if (known) {
    // The first time a text comes it is appended without a search, as no other entry can be equal
    // to it yet. Later cells with the same text return its Mark at once.
    if (stored->Mark < 0 && !theOtherFragments) {
      stored->Mark = Append(kTextEntry | stored->Id);
      theAllHashed = false;
    }
    if (stored->Mark >= 0) return stored->Mark;
  }
  theFragment.clear();
  AppendXLSXStringItemUtf8(theFragment, aText.Get());
  const int32_t index = Add(theFragment);
  // The lookup may have found an older, equal fragment; keeping its index spares the next cell
  // with this text the building and hashing.
  if (known) stored->Mark = index;
  return index;
}

int32_t TWbXLSSharedStrings_Export::Add(const TStringRichTextTagTextList& aRuns) {
  theFragment.clear();
  AppendXLSXRichStringItemUtf8(theFragment, aRuns);
  return Add(theFragment);
}

void AppendXLSXRichStringItemUtf8(std::string& aOut, const TStringRichTextTagTextList& aRuns) {
  // Runs "ab" and "c" without fonts give the same fragment as the plain text "abc" and so share
  // its index.
  if (!aRuns.AnyFont()) {
    std::u16string text;
    for (int32_t i = 0; i < aRuns.Count(); ++i) text += aRuns[i].Text();
    AppendXLSXStringItemUtf8(aOut, text);
    return;
  }
  for (int32_t i = 0; i < aRuns.Count(); ++i) {
    aOut += "<r>";
    if (const TExportFont* font = aRuns[i].Font()) {
      aOut += "<rPr>";
      aOut += GetXLSXRunProperties(*font);
      aOut += "</rPr>";
    }
    AppendXLSXStringItemUtf8(aOut, aRuns[i].Text());
    aOut += "</r>";
  }
}

// One complete run serves the table for good, since Add sets theOtherFragments first and no entry
// is kept as a text after that.
void TWbXLSSharedStrings_Export::HashTexts() {
  for (int32_t i = 0; i < Count(); ++i) {
    if (!(theEntries[static_cast<size_t>(i)] & kTextEntry)) continue;
    const uint32_t hash = HashOf(Fragment(i, theMade));
    size_t slot;
    // The texts differ from one another, so nothing needs comparing: the predicate refuses every
    // candidate and Find ends at a free slot.
    theIndex.Find(hash, [](uint32_t) { return false; }, slot);
    theIndex.Put(slot, hash, static_cast<uint32_t>(i));
  }
  theAllHashed = true;
}

std::string_view TWbXLSSharedStrings_Export::Get(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) throw EListError(u"List index out of range.");
  // theMade is reused by each call, so Get is not for the workers, which bring buffers of their
  // own.
  return Fragment(aIndex, theMade);
}

const char* TWbXLSSharedStrings_Export::RecordAt(TRecordRef aRecord) const {
  // Undoes the packing in Store: 524328 is 2 * 262144 + 40, so block 2, offset 40.
  return theBlocks[aRecord >> kOffsetBits].get() + (aRecord & (kBlockSize - 1));
}

std::string_view TWbXLSSharedStrings_Export::Fragment(int32_t aIndex, std::string& aBuffer) const {
  const TEntry record = theEntries[static_cast<size_t>(aIndex)];
  // A text's fragment is built anew in aBuffer each time and lives only as long as that buffer's
  // content; a record is returned as a view into its block.
  if (record & kTextEntry) {
    aBuffer.clear();
    AppendXLSXStringItemUtf8(aBuffer, theIdStoreText->Stored()->Store()->TextOf(record & ~kTextEntry));
    return aBuffer;
  }
  TRecordHead length;
  // Copied rather than read through a pointer, because records are packed without alignment.
  std::memcpy(&length, RecordAt(record), sizeof length);
  return {RecordAt(record) + sizeof length, length};
}

// Records never move once stored: a full block is left as it is and a new one begun, and a
// record larger than a block gets one of its own.
auto TWbXLSSharedStrings_Export::Store(std::string_view aFragment) -> TRecordRef {
  const size_t size = sizeof(TRecordHead) + aFragment.size();
  if (theBlocks.empty() || size > theBlockSize - theBlockUsed) {
    if (theBlocks.size() >= kMaxBlocks) TableFull();
    // A record larger than a block starts at offset 0 and fills its block exactly. The next record
    // therefore opens a new block, and no offset outgrows its 18 bits.
    theBlockSize = std::max(kBlockSize, size);
    theBlocks.push_back(std::make_unique_for_overwrite<char[]>(theBlockSize));
    theBlockUsed = 0;
  }
  char* record = theBlocks.back().get() + theBlockUsed;
  const TRecordHead head = static_cast<uint32_t>(aFragment.size());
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
  TExporterXLSX_Chunks chunks(list, aUseCompression);
  chunks.Open();
  chunks.Xml().Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  chunks.Xml()
      .Start("sst")
      .Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main")
      .Attribute("count", Count())
      .Attribute("uniqueCount", Count())
      .Open();
  // Without entries no chunk is added below, so the root element is closed here.
  if (Count() == 0) chunks.Xml().End("sst");
  // The table stays as it is while the part is written: the workers that deflate the
  // chunks write their items.
  for (int32_t first = 0; first < Count(); first += kChunkEntries) {
    Notify(aExport, TExportProgressNotificationType::epnSharedString, first, Count());
    // 25000 entries make chunks from 0, 10000 and 20000, the last with 5000 items. The chunk that
    // reaches Count() also closes the root element.
    const int32_t last = std::min(first + kChunkEntries, Count());
    chunks.Add([this, first, last](TWbXmlEmitter& aXml) {
      // Each chunk has its own buffer, as several may be written at once and theMade would be
      // shared between them.
      std::string made;
      for (int32_t i = first; i < last; ++i) aXml.ElementAsIs("si", Fragment(i, made));
      if (last == Count()) aXml.End("sst");
    });
  }
  chunks.Close();
  Notify(aExport, TExportProgressNotificationType::epnSharedString, 1, 1);
  // Rewound once the last chunk is in, so that the archive gets the part from its first byte.
  list.Seek(0, TSeekOrigin::soBeginning);
  aZip.AddFromStream(u"xl/sharedStrings.xml", list, TWbZipCompression::zcDeflate);
}
