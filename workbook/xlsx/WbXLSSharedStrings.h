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

#include "workbook/lists/WbHashSlots.h"

class TStringRichTextTagTextList;
class TWbExport;
class TWbTextRef;
class TWbZipArchive;

// Fragments in the order of first use; equal fragments share one index. A fragment is
// kept once, as the UTF-8 it is written in, in a record with its length, packed with the
// others into large blocks; the lookup table holds the fragments' hashes and indexes.
//
// The texts of cells come as references into their workbook's text store. Distinct texts
// make distinct fragments, so a text of the first store met is known by its id alone: it is
// kept as the reference and made into its fragment when the table is written. Only once a
// fragment of another kind comes are those texts made into fragments and hashed, so that
// equal fragments still share one index whatever way they came. The indexes are kept in the
// texts themselves: one table at a time may number a store's texts.
class TWbXLSSharedStrings_Export {
public:
  TWbXLSSharedStrings_Export();
  ~TWbXLSSharedStrings_Export();
  TWbXLSSharedStrings_Export(const TWbXLSSharedStrings_Export&) = delete;
  TWbXLSSharedStrings_Export& operator=(const TWbXLSSharedStrings_Export&) = delete;

  // The index of an equal fragment added before, else the fragment appended.
  int32_t Add(std::string_view aFragment);
  // The index of a cell's text: the same as that of its fragment.
  int32_t Add(const TWbTextRef& aText);
  // The index of a text in runs (AppendXLSXRichStringItemUtf8).
  int32_t Add(const TStringRichTextTagTextList& aRuns);
  int32_t Count() const { return static_cast<int32_t>(theEntries.size()); }
  // Valid until the table is next used.
  std::string_view Get(int32_t aIndex) const;

protected:
  // The fragment of an entry; one kept as a text is made in aBuffer. Safe on any thread
  // while the table is not changed.
  std::string_view Fragment(int32_t aIndex, std::string& aBuffer) const;

private:
  // An entry: the place of its record (its block in the high bits, its offset in the block
  // in the low), or kTextEntry and the id of its text.
  using TEntry = uint32_t;
  using TRecordRef = uint32_t;
  using TRecordHead = uint32_t;
  static constexpr TEntry kTextEntry = 0x80000000u;

  int32_t Append(TEntry aEntry);
  TRecordRef Store(std::string_view aFragment);
  const char* RecordAt(TRecordRef aRecord) const;
  // Files the fragments of the entries kept as texts.
  void HashTexts();

  // A text of the store whose texts the table knows by their ids (held, so that the store
  // stays while the table knows them). Their indexes are their Marks.
  std::unique_ptr<TWbTextRef> theIdStoreText;
  // Whether every entry's fragment is in theIndex.
  bool theAllHashed = true;
  // Whether a fragment has been looked up as such.
  bool theOtherFragments = false;
  std::string theFragment;
  mutable std::string theMade;

  std::vector<TEntry> theEntries;
  // The entries by their fragments' hashes.
  TWbHashSlots theIndex;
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


// The shared-string item of a text in runs. Once a run has a font every run is an r element,
// the runs with a font with their run properties, so that no plain t follows an r; without
// any font it is the plain item of the whole text.
void AppendXLSXRichStringItemUtf8(std::string& aOut, const TStringRichTextTagTextList& aRuns);
