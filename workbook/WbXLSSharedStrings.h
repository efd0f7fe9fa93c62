#pragma once
// The shared-string table of one export. Text cells put the ready XML fragment of their
// text (the content of one si element) into it and write only its index; at the end the
// table becomes "xl/sharedStrings.xml", written in chunks so that a large table never
// exists as one text.

#include <string_view>

#include "workbook/WbHashedStrings.h"

class TWbExport;
class TWbZipArchive;

// Fragments in the order of first use; equal fragments share one index.
class TWbXLSSharedStrings_Export : public TWbHashedStrings {};

class TWbXLSXSharedStrings_Export : public TWbXLSSharedStrings_Export {
public:
  // Entries per chunk.
  static constexpr int kChunkEntries = 10000;

  // Writes "xl/sharedStrings.xml"; with aUseCompression the chunks stay deflated until the
  // archive reads them. aExport, when given, receives the progress reports.
  void ExportXLSX(TWbZipArchive& aZip, bool aUseCompression, TWbExport* aExport);
};
