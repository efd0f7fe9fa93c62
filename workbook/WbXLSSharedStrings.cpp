#include "workbook/WbXLSSharedStrings.h"

#include <memory>

#include "workbook/ExporterXLSX_MemoryStreamList.h"
#include "workbook/WbExport.h"
#include "workbook/WbXmlWriter.h"
#include "workbook/WbZip.h"

namespace {

void Notify(TWbExport* aExport, TExportProgressNotificationType aType, int aPosition, int aCount) {
  if (aExport != nullptr) aExport->NotifyProgress(aType, aPosition, aCount, u"");
}

}  // namespace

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
    chunks.Writer().WriteString(u"<si>");
    chunks.Writer().WriteString(Get(i));
    chunks.Writer().WriteString(u"</si>");
  }
  chunks.Writer().WriteString(u"</sst>");
  chunks.Close();
  Notify(aExport, TExportProgressNotificationType::epnSharedString, 1, 1);
  list.Seek(0, TSeekOrigin::soBeginning);
  aZip.AddFromStream(u"xl/sharedStrings.xml", list, TWbZipCompression::zcDeflate);
}
