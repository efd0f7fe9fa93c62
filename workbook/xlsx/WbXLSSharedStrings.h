#pragma once
// The shared-string table of one export. Text cells put the ready XML fragment of their
// text (the content of one si element) into it and write only its index; at the end the
// table becomes "xl/sharedStrings.xml", written in chunks so that a large table never
// exists as one text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TWbExport;
class TWbTextRef;
class TWbZipArchive;

// Fragments in the order of first use; equal fragments share one index. A fragment is
// kept once, as the UTF-8 it is written in, in a record with its hash, length and index,
// packed with the others into large blocks. A slot of the lookup table holds the place of a
// record, so that finding a fragment reads the table and the record only.
class TWbXLSSharedStrings_Export {
public:
  TWbXLSSharedStrings_Export();
  ~TWbXLSSharedStrings_Export();
  TWbXLSSharedStrings_Export(const TWbXLSSharedStrings_Export&) = delete;
  TWbXLSSharedStrings_Export& operator=(const TWbXLSSharedStrings_Export&) = delete;

  // The index of an equal fragment added before, else the fragment appended.
  int32_t Add(std::string_view aFragment);
  // The index of a cell's text. The texts of the first text store met are known by their
  // ids, and a text is made into its fragment and looked up once; any other text each time.
  int32_t Add(const TWbTextRef& aText);
  int32_t Count() const { return static_cast<int32_t>(theRecords.size()); }
  std::string_view Get(int32_t aIndex) const;

  // The hash a fragment is filed under.
  static uint32_t HashOf(std::string_view aFragment);
  // Hints for a lookup to come, which would otherwise wait on memory twice: first the
  // fragment's slot, then, once that has arrived, the record in it. Neither changes the table.
  void PrefetchSlot(uint32_t aHash) const;
  void PrefetchRecord(uint32_t aHash) const;

private:
  // The place of a record: its block in the high bits, its offset in the block in the low.
  using TRecordRef = uint32_t;
  struct TRecordHead {
    uint32_t Hash;
    uint32_t Length;
    int32_t Index;
  };
  // No record starts there: its head would not fit before the end of the block.
  static constexpr TRecordRef kFree = UINT32_MAX;

  TRecordRef Store(std::string_view aFragment, uint32_t aHash, int32_t aIndex);
  const char* RecordAt(TRecordRef aRecord) const;
  TRecordHead Head(TRecordRef aRecord) const;
  std::string_view Fragment(TRecordRef aRecord) const;
  void Grow();
  size_t SlotOf(std::string_view aFragment, uint32_t aHash) const;
  // Where the probe for a hash starts, and the slot it tries after aSlot.
  size_t HomeSlot(uint32_t aHash) const { return aHash & (theSlots.size() - 1); }
  size_t NextSlot(size_t aSlot) const { return (aSlot + 1) & (theSlots.size() - 1); }

  // The index of each id of the texts of the store that holds theIdStoreText (held, so that
  // the store stays while the table knows its ids), -1 for a text not added yet.
  std::unique_ptr<TWbTextRef> theIdStoreText;
  std::vector<int32_t> theIndexOfId;
  std::string theFragment;

  std::vector<TRecordRef> theRecords;
  // Open addressing, at most half of the slots used.
  std::vector<TRecordRef> theSlots;
  std::vector<std::unique_ptr<char[]>> theBlocks;
  size_t theBlockUsed = 0;
  size_t theBlockSize = 0;
};

class TWbXLSXSharedStrings_Export : public TWbXLSSharedStrings_Export {
public:
  // Entries per chunk.
  static constexpr int kChunkEntries = 10000;

  // Writes "xl/sharedStrings.xml"; with aUseCompression the chunks stay deflated until the
  // archive reads them. aExport, when given, receives the progress reports.
  void ExportXLSX(TWbZipArchive& aZip, bool aUseCompression, TWbExport* aExport);
};
