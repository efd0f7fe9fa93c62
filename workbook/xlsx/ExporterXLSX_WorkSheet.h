#pragma once
// The worksheet part writer: one worksheet as "xl/worksheets/sheetN.xml" with its
// relationships. Everything but the rows is a document skeleton; the rows are streamed into
// chunks, and the archive reads the skeleton's two halves with the chunks between them.

#include <string>
#include <vector>

class TExportWorkSheet;
class TExporterXLSX_Chain;
class TExporterXLSX_StyleSheet;
class TWbCustomExporter;
class TWbXLSXSharedStrings_Export;
class TWbZipArchive;

// What the package writer hands to each worksheet.
struct TExporterXLSX_WorkSheetContext {
  TWbCustomExporter& Exporter;
  bool CompressTempStreams;  // rows kept deflated in memory until the part is written
  TWbZipArchive& Zip;
  std::u16string Stem;  // the sheet's 1-based position
  std::vector<std::u16string>& CommentNames;
  std::vector<std::u16string>& DrawingNames;
  TExporterXLSX_Chain& Chain;
  TExporterXLSX_StyleSheet& StyleSheet;
  TWbXLSXSharedStrings_Export& SharedStrings;
};

// Writes the worksheet's part and the parts that hang off it.
void WriteWorkSheet(TExporterXLSX_WorkSheetContext& aContext, TExportWorkSheet& aSheet);
