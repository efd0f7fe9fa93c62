#pragma once
// The small parts of the package, written whole in memory.

#include <string>
#include <string_view>

#include "platform/rtl/Classes.h"
#include "workbook/xml/WbXmlEmitter.h"
#include "workbook/xml/WbXmlWriter.h"

class TWbZipArchive;

// A small part built in memory as UTF-8 without a signature, starting with the XML
// declaration and a line break, and added to the archive deflated.
class TExporterXLSX_TextPart {
public:
  TExporterXLSX_TextPart();
  TWbXmlEmitter& Xml() { return theXml; }
  void AddTo(TWbZipArchive& aZip, const std::u16string& aName);

private:
  TMemoryStream theStream;
  TXMLWriter theWriter;
  TWbXmlEmitter theXml;
};

// Relationship parts: the start of the list, and one relationship whose target needs no
// escaping.
constexpr std::string_view kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
void WriteRelationshipsStart(TWbXmlEmitter& aXml);
void WriteRelationship(TWbXmlEmitter& aXml, std::string_view aId, std::string_view aType, std::string_view aTarget);
