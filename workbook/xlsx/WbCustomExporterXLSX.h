#pragma once
// The spreadsheet package writer: turns a workbook into a ZIP archive of deflated XML parts
// (worksheets, style sheet, shared strings, content types, relationships, workbook part,
// document properties, theme and calculation chain).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/model/WbExport.h"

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
