#include "workbook/WbXLSSharedStrings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rtl/SysUtils.h"
#include "workbook/ExporterXLSX_MemoryStreamList.h"
#include "workbook/WbExport.h"
#include "workbook/WbXmlWriter.h"
#include "workbook/WbZip.h"

namespace {

void Notify(TWbExport* aExport, TExportProgressNotificationType aType, int aPosition, int aCount) {
  if (aExport != nullptr) aExport->NotifyProgress(aType, aPosition, aCount, u"");
}

constexpr size_t kBlockSize = 256 * 1024;
constexpr size_t kFirstSlots = 1024;

}  // namespace

TWbXLSSharedStrings_Export::TWbXLSSharedStrings_Export() : theSlots(kFirstSlots, kFree) {}

TWbXLSSharedStrings_Export::~TWbXLSSharedStrings_Export() = default;

int32_t TWbXLSSharedStrings_Export::Add(std::string_view aFragment) {
  const uint32_t hash = static_cast<uint32_t>(std::hash<std::string_view>()(aFragment));
  const size_t slot = SlotOf(aFragment, hash);
  if (theSlots[slot] != kFree) return theSlots[slot];
  if (aFragment.size() > UINT32_MAX || theEntries.size() >= static_cast<size_t>(INT32_MAX))
    throw EListError(u"The shared-string table cannot grow further.");
  const int32_t index = Count();
  theEntries.push_back({Store(aFragment), static_cast<uint32_t>(aFragment.size()), hash});
  theSlots[slot] = index;
  if (theEntries.size() * 2 > theSlots.size()) Grow();
  return index;
}

std::string_view TWbXLSSharedStrings_Export::Get(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) throw EListError(u"List index out of range.");
  const TEntry& entry = theEntries[static_cast<size_t>(aIndex)];
  return {entry.Data, entry.Length};
}

// The slot holding an equal fragment, else the free slot where it belongs.
size_t TWbXLSSharedStrings_Export::SlotOf(std::string_view aFragment, uint32_t aHash) const {
  const size_t mask = theSlots.size() - 1;
  for (size_t slot = aHash & mask;; slot = (slot + 1) & mask) {
    const int32_t index = theSlots[slot];
    if (index == kFree) return slot;
    const TEntry& entry = theEntries[static_cast<size_t>(index)];
    if (entry.Hash == aHash && std::string_view(entry.Data, entry.Length) == aFragment) return slot;
  }
}

void TWbXLSSharedStrings_Export::Grow() {
  theSlots.assign(theSlots.size() * 2, kFree);
  const size_t mask = theSlots.size() - 1;
  for (size_t i = 0; i < theEntries.size(); ++i) {
    size_t slot = theEntries[i].Hash & mask;
    while (theSlots[slot] != kFree) slot = (slot + 1) & mask;
    theSlots[slot] = static_cast<int32_t>(i);
  }
}

// Fragments never move once stored: a full block is left as it is and a new one begun, and
// a fragment larger than a block gets one of its own.
const char* TWbXLSSharedStrings_Export::Store(std::string_view aFragment) {
  if (aFragment.size() > theBlockFree) {
    const size_t size = std::max(kBlockSize, aFragment.size());
    theBlocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    theBlockEnd = theBlocks.back().get();
    theBlockFree = size;
  }
  char* data = theBlockEnd;
  std::copy(aFragment.begin(), aFragment.end(), data);
  theBlockEnd += aFragment.size();
  theBlockFree -= aFragment.size();
  return data;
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
