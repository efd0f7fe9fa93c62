/*
 * Gathers markup in theMarkup and hands it to the XML writer on Flush; texts pass through the
 * shared escaper on their way in.
 */
#include "workbook/xml/WbXmlEmitter.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/xml/WbXmlEscape.h"
#include "workbook/xml/WbXmlLng.h"

TWbXmlEmitter& TWbXmlEmitter::Attribute(std::string_view aName, std::u16string_view aText) {
  StartAttribute(aName);
  AppendEscaped(aText);
  theMarkup += '"';
  return *this;
}

TWbXmlEmitter& TWbXmlEmitter::AttributeAsIs(std::string_view aName, std::u16string_view aText) {
  StartAttribute(aName);
  AppendStringUtf8(theMarkup, aText);
  theMarkup += '"';
  return *this;
}

void TWbXmlEmitter::Element(std::string_view aName, std::u16string_view aText) {
  Start(aName).Open();
  AppendEscaped(aText);
  End(aName);
}

void TWbXmlEmitter::AppendEscaped(std::u16string_view aText) {
  // The whole text is checked before its first piece is appended.
  if (!IsValidXmlText(aText)) throw EXmlWriterInvalidString(Format(WbXmlLng::InvalidText, aText));
  EscapeXml(aText, kXmlPartEscape, [this](std::u16string_view aPiece) { AppendStringUtf8(theMarkup, aPiece); });
}

TXMLWriter& TWbXmlEmitter::Writer() {
  // Flushing first keeps the order: what the caller then writes directly lands behind the markup
  // gathered so far.
  Flush();
  return theWriter;
}

void TWbXmlEmitter::Flush() {
  if (theMarkup.empty()) return;
  theWriter.RawUtf8(theMarkup);
  theMarkup.clear();
}
