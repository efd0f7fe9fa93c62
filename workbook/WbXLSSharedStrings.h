#pragma once
// The shared-string table of one export. Text cells put the ready XML fragment of their
// text (the content of one si element) into it and write only its index; at the end the
// table becomes "xl/sharedStrings.xml", written in chunks so that a large table never
// exists as one text.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TWbExport;
class TWbZipArchive;

// Fragments in the order of first use; equal fragments share one index. A fragment is
// kept once, as the UTF-8 it is written in, packed with the others into large blocks.
class TWbXLSSharedStrings_Export {
public:
  TWbXLSSharedStrings_Export();
  ~TWbXLSSharedStrings_Export();
  TWbXLSSharedStrings_Export(const TWbXLSSharedStrings_Export&) = delete;
  TWbXLSSharedStrings_Export& operator=(const TWbXLSSharedStrings_Export&) = delete;

  // The index of an equal fragment added before, else the fragment appended.
  int32_t Add(std::string_view aFragment);
  int32_t Count() const { return static_cast<int32_t>(theEntries.size()); }
  std::string_view Get(int32_t aIndex) const;

private:
  struct TEntry {
    const char* Data;
    uint32_t Length;
    uint32_t Hash;
  };
  static constexpr int32_t kFree = -1;

  const char* Store(std::string_view aFragment);
  void Grow();
  size_t SlotOf(std::string_view aFragment, uint32_t aHash) const;

  std::vector<TEntry> theEntries;
  // Open addressing: the entry index of each slot, or kFree; at most half of them used.
  std::vector<int32_t> theSlots;
  std::vector<std::unique_ptr<char[]>> theBlocks;
  size_t theBlockFree = 0;
  char* theBlockEnd = nullptr;
};

class TWbXLSXSharedStrings_Export : public TWbXLSSharedStrings_Export {
public:
  // Entries per chunk.
  static constexpr int kChunkEntries = 10000;

  // Writes "xl/sharedStrings.xml"; with aUseCompression the chunks stay deflated until the
  // archive reads them. aExport, when given, receives the progress reports.
  void ExportXLSX(TWbZipArchive& aZip, bool aUseCompression, TWbExport* aExport);
};
