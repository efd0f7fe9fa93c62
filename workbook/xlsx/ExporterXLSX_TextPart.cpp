#include "workbook/xlsx/ExporterXLSX_TextPart.h"

#include "workbook/zip/WbZip.h"

namespace {

constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

}  // namespace

TExporterXLSX_TextPart::TExporterXLSX_TextPart() : theWriter(theStream, 8192, false, TEncoding::UTF8()) {
  theWriter.WriteString(kDeclaration);
}

TExporterXLSX_TextPart& TExporterXLSX_TextPart::operator<<(std::u16string_view aText) {
  theWriter.WriteString(aText);
  return *this;
}

void TExporterXLSX_TextPart::AddTo(TWbZipArchive& aZip, const std::u16string& aName) {
  theWriter.ReleaseDocument();
  theStream.SetPosition(0);
  aZip.AddFromStream(aName, theStream, TWbZipCompression::zcDeflate);
}
