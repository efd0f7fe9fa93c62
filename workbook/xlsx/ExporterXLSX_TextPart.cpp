/*
 * Collects XML text in a memory stream through an emitter over a writer, then hands the stream to
 * the archive once, in AddTo.
 */
#include "workbook/xlsx/ExporterXLSX_TextPart.h"

#include "workbook/zip/WbZip.h"

TExporterXLSX_TextPart::TExporterXLSX_TextPart() : theXml(theWriter) {
  theWriter.SetWriteBOM(false);
  theWriter.InitStream(theStream);
  theXml.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// Call it last: pending text is flushed to the stream before the rewind to its first byte.
void TExporterXLSX_TextPart::AddTo(TWbZipArchive& aZip, const std::u16string& aName) {
  theXml.Flush();
  theWriter.ReleaseDocument();
  theStream.SetPosition(0);
  aZip.AddFromStream(aName, theStream, TWbZipCompression::zcDeflate);
}

// Leaves the element open; the caller ends "Relationships" after its entries.
void WriteRelationshipsStart(TWbXmlEmitter& aXml) {
  aXml.Start("Relationships").Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships").Open();
}

void WriteRelationship(TWbXmlEmitter& aXml, std::string_view aId, std::string_view aType, std::string_view aTarget) {
  aXml.Start("Relationship").Attribute("Id", aId).Attribute("Type", aType).Attribute("Target", aTarget).Close();
}
