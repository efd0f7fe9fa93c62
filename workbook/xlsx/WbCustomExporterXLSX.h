#pragma once
// The spreadsheet package writer: turns a workbook into a ZIP archive of deflated XML parts
// (worksheets, style sheet, shared strings, content types, relationships, workbook part,
// document properties, theme and calculation chain).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlWriter.h"

class TWbZipArchive;

// The formula cells in the order the worksheet writer met them.
struct TExporterXLSX_ChainItem {
  std::u16string Reference;  // "B3"
  std::u16string Stem;       // the sheet's 1-based position
};

class TExporterXLSX_Chain {
public:
  void Add(std::u16string aReference, std::u16string aStem);
  bool Empty() const { return theItems.empty(); }
  const std::vector<TExporterXLSX_ChainItem>& Items() const { return theItems; }

private:
  std::vector<TExporterXLSX_ChainItem> theItems;
};

// A small part built in memory as UTF-8 without a signature, starting with the XML
// declaration and a line break, and added to the archive deflated.
class TExporterXLSX_TextPart {
public:
  TExporterXLSX_TextPart();
  TExporterXLSX_TextPart& operator<<(std::u16string_view aText);
  void AddTo(TWbZipArchive& aZip, const std::u16string& aName);

private:
  TMemoryStream theStream;
  TWbTextWriter theWriter;
};

class TWbCustomExporterXLSX : public TWbCustomExporter {
public:
  TWbCustomExporterXLSX();

  void ExportToStream(TStream& aStream) override;
  int ColWidthMargin() const override { return 7; }
  int RichTextRunSpacing() const override { return 2; }
  int32_t MaxColCount() const override { return 16384; }
  int32_t MaxRowCount() const override { return 1048576; }
  // The word in the workbook part's content type.
  virtual std::u16string WorkbookContentKind() const { return u"sheet"; }
};

// Whether the row and shared-string chunks are kept deflated in memory during an export.
extern bool WbExportCompressTempStreams;
