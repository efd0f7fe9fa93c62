#pragma once
// The small parts of the package that are written whole from text.

#include <string>
#include <string_view>

#include "platform/rtl/Classes.h"
#include "workbook/xml/WbXmlWriter.h"

class TWbZipArchive;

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
