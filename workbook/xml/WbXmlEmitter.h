#pragma once
// Markup emitted element by element into an XML writer, for parts that a program writes
// top-down. Names and fixed values are ASCII that needs no escaping; texts are escaped as the
// package's own parts escape them (kXmlPartEscape). The markup gathers as UTF-8 and reaches
// the writer in large pieces, in order with what is written through Writer().

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbook/xml/WbXmlWriter.h"

class TWbXmlEmitter {
public:
  explicit TWbXmlEmitter(TXMLWriter& aWriter) : theWriter(aWriter) {}
  TWbXmlEmitter(const TWbXmlEmitter&) = delete;
  TWbXmlEmitter& operator=(const TWbXmlEmitter&) = delete;

  // "<name": the start tag stays open for attributes.
  TWbXmlEmitter& Start(std::string_view aName) {
    theMarkup += '<';
    theMarkup += aName;
    return *this;
  }
  // ` name="value"`.
  TWbXmlEmitter& Attribute(std::string_view aName, std::string_view aValue) {
    StartAttribute(aName);
    theMarkup += aValue;
    theMarkup += '"';
    return *this;
  }
  TWbXmlEmitter& Attribute(std::string_view aName, int64_t aValue) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), aValue);
    return Attribute(aName, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
  }
  // The text escaped; raises EXmlWriterInvalidString on what no document may hold.
  TWbXmlEmitter& Attribute(std::string_view aName, std::u16string_view aText);
  // A text that its caller escaped already.
  TWbXmlEmitter& AttributeAsIs(std::string_view aName, std::u16string_view aText);
  // ">", "/>" and " />" end the start tag.
  void Open() { theMarkup += '>'; }
  void Close() { EndTag("/>"); }
  void CloseSpaced() { EndTag(" />"); }
  // "</name>".
  void End(std::string_view aName) {
    theMarkup += "</";
    theMarkup += aName;
    EndTag(">");
  }
  // "<name>text</name>", the text escaped (raising as Attribute does), or as its caller
  // escaped it.
  void Element(std::string_view aName, std::u16string_view aText);
  void ElementAsIs(std::string_view aName, std::string_view aMarkup) {
    Start(aName).Open();
    Raw(aMarkup);
    End(aName);
  }
  // Ready markup.
  void Raw(std::string_view aMarkup) { theMarkup += aMarkup; }

  // The writer, with everything emitted so far handed to it.
  TXMLWriter& Writer();
  void Flush();

private:
  // The markup reaches the writer once it is this large, at the end of a tag.
  static constexpr size_t kFlushBytes = 32 * 1024;

  void StartAttribute(std::string_view aName) {
    theMarkup += ' ';
    theMarkup += aName;
    theMarkup += "=\"";
  }
  void EndTag(std::string_view aEnd) {
    theMarkup += aEnd;
    if (theMarkup.size() >= kFlushBytes) Flush();
  }
  void AppendEscaped(std::u16string_view aText);

  TXMLWriter& theWriter;
  std::string theMarkup;
};
