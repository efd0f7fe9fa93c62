#pragma once
// A streaming XML writer over a buffered text writer that turns UTF-16 into the bytes of an
// encoding. Escaping follows the settings; in strict mode input that would make the document
// ill-formed raises and nothing of the offending call is written.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/xml/WbEncoding.h"
#include "workbook/xml/WbXmlEscape.h"
#include "workbook/xml/WbXmlUtils.h"

RK_DECLARE_EXCEPTION(EXmlWriterException, Exception);
RK_DECLARE_EXCEPTION(EXmlWriterInvalidString, EXmlWriterException);

// Buffered output of UTF-16 text in an encoding. A buffer flush never splits a surrogate pair.
class TWbTextWriter {
public:
  explicit TWbTextWriter(size_t aCharBufferSize);
  TWbTextWriter(TStream& aStream, size_t aCharBufferSize, bool aWriteBOM, TEncodingRef aEncoding,
                bool aOwnsStream = false);
  // Releases the document, unless an exception is unwinding: then an owned file target is
  // dropped and any earlier file stays.
  ~TWbTextWriter();
  TWbTextWriter(const TWbTextWriter&) = delete;
  TWbTextWriter& operator=(const TWbTextWriter&) = delete;

  // A null aEncoding keeps the encoding and the BOM switch.
  void InitStream(TStream& aStream, bool aOwnsStream, bool aWriteBOM, TEncodingRef aEncoding);
  // The target file is written beside and replaces aFileName when the document is released.
  void InitFile(const std::u16string& aFileName, TEncodingRef aEncoding, bool aWriteBOM);
  // Writes the rest of the buffer; an owned file is committed and closed.
  void ReleaseDocument();

  void WriteChar(char16_t aChar);
  void WriteString(std::u16string_view aText);
  // Well-formed UTF-8, written as the text it encodes.
  void WriteUtf8(std::string_view aBytes);
  void EnsureTempStringWritten();

  const TEncoding& Encoding() const { return *theEncoding; }
  bool OwnsEncoding() const { return theEncoding.Owns(); }
  void SetEncoding(TEncodingRef aEncoding);
  bool WriteBOM() const { return theWriteBOM; }
  void SetWriteBOM(bool aValue) { theWriteBOM = aValue; }

private:
  void Flush(bool aFinal);
  void WriteOut(std::u16string_view aText);
  void WriteBytesOut(std::string_view aBytes);
  void DropTarget() noexcept;
  void UpdateDirect();
  void AppendDirect(std::u16string_view aText);
  void ResolvePendingHigh(std::u16string_view& aText);

  TStream* theStream = nullptr;
  std::unique_ptr<TStream> theOwnedStream;
  TEncodingRef theEncoding;
  bool theWriteBOM = true;
  bool theBOMWritten = false;
  std::vector<char16_t> theBuffer;
  size_t thePosition = 0;
  // With UTF-8 into a stream the text is encoded as it comes, into theBytes; a high
  // surrogate at the end of a call waits for its partner in thePendingHigh.
  bool theDirect = false;
  std::string theBytes;
  char16_t thePendingHigh = 0;
  int theUncaught = 0;
};

enum class TXMLIndentType { itNone, itFlat, itIndent };
enum class TXMLWriterElementMode { stOpenOnly, stFinish, stFinishClose };

class TCustomXMLWriterSettings {
public:
  virtual ~TCustomXMLWriterSettings() = default;
  virtual bool GetWriteBOM() const = 0;
  virtual void SetWriteBOM(bool aValue) = 0;
  // Copies all seven values.
  void Assign(const TCustomXMLWriterSettings& aSource);

  std::u16string IndentString = u"  ";
  TXMLIndentType IndentType = TXMLIndentType::itNone;
  TXMLLineBreak LineBreak = TXMLLineBreak::lbLF;
  bool UseTabCRLFEntitiesInAttributes = true;
  bool UseGreaterThanEntity = true;
  bool StrictXML = true;
};

// The settings a document keeps for its saves.
class TXMLDocumentWriterSettings : public TCustomXMLWriterSettings {
public:
  bool GetWriteBOM() const override { return theWriteBOM; }
  void SetWriteBOM(bool aValue) override { theWriteBOM = aValue; }

private:
  bool theWriteBOM = true;
};

class TXMLWriter;

// The settings of one writer; the BOM switch is the writer's.
class TXMLWriterSettings : public TCustomXMLWriterSettings {
public:
  explicit TXMLWriterSettings(TXMLWriter& aOwner) : theOwner(aOwner) {}
  bool GetWriteBOM() const override;
  void SetWriteBOM(bool aValue) override;

private:
  TXMLWriter& theOwner;
};

class TXMLWriterElement;

class TXMLWriter {
public:
  TXMLWriter();
  TXMLWriter(TStream& aStream, bool aOwnsStream = false);
  virtual ~TXMLWriter();

  void InitStream(TStream& aStream, bool aOwnsStream = false);
  void InitFile(const std::u16string& aFileName);
  void ReleaseDocument() { theWriter.ReleaseDocument(); }

  const TEncoding& Encoding() const { return theWriter.Encoding(); }
  bool OwnsEncoding() const { return theWriter.OwnsEncoding(); }
  void SetEncoding(TEncodingRef aEncoding);
  bool WriteBOM() const { return theWriter.WriteBOM(); }
  void SetWriteBOM(bool aValue) { theWriter.SetWriteBOM(aValue); }
  TXMLWriterSettings& WriterSettings() { return theSettings; }
  int DefaultIndentLevel() const { return theDefaultIndentLevel; }
  void SetDefaultIndentLevel(int aValue);
  int IndentLevel() const { return theIndentLevel; }

  void XMLDeclaration(bool aEncoding = true, std::u16string_view aVersion = u"1.0",
                      std::u16string_view aStandAlone = u"");
  void OpenXMLDeclaration();
  void FinishOpenXMLDeclaration();
  void OpenElement(std::u16string_view aElementName,
                   TXMLWriterElementMode aMode = TXMLWriterElementMode::stOpenOnly);
  TXMLWriterElement OpenElementR(std::u16string_view aElementName,
                                 TXMLWriterElementMode aMode = TXMLWriterElementMode::stOpenOnly);
  void FinishOpenElement();
  void FinishOpenElementClose();
  void CloseElement(std::u16string_view aElementName, bool aIndent = true);
  void Attribute(std::u16string_view aAttrName, std::u16string_view aAttrValue);
  void Text(std::u16string_view aText, bool aIndent = false);
  void CData(std::u16string_view aText, bool aIndent = false);
  void Comment(std::u16string_view aText);
  void ProcessingInstruction(std::u16string_view aTarget, std::u16string_view aContent);
  void DocType(std::u16string_view aDocTypeRawText);
  void EntityReference(std::u16string_view aEntityName);
  void RawText(std::u16string_view aText);
  void RawChar(char16_t aChar);
  // Raw text given as well-formed UTF-8.
  void RawUtf8(std::string_view aBytes);

protected:
  // Called after every init: nothing written, default indent level.
  virtual void DoInit();

private:
  void Indent();
  void CheckValid(bool aValid, const std::u16string& aMessage, std::u16string_view aText) const;
  void CheckText(std::u16string_view aText) const;
  void WriteEscaped(std::u16string_view aValue, bool aAttribute);
  void WriteUnsupported(char32_t aChar);
  const TWbCharTable& CharTable();
  bool Strict() const { return theSettings.StrictXML; }

  TWbTextWriter theWriter;
  TXMLWriterSettings theSettings;
  std::unique_ptr<TWbCharTable> theCharTable;
  bool theUseSafeEntities = false;
  int theIndentLevel = 0;
  int theDefaultIndentLevel = 0;
  bool theWritten = false;
};

// An element whose start tag may still be open; written through its writer.
class TXMLWriterElement {
public:
  TXMLWriterElement() = default;
  TXMLWriterElement(TXMLWriter& aOwner, std::u16string_view aName, bool aOpenElementFinished)
      : theOwner(&aOwner), theElementName(aName), theOpenElementFinished(aOpenElementFinished) {}

  // Only while the start tag is open; raises EXMLDOMException afterwards.
  void Attribute(std::u16string_view aAttrName, std::u16string_view aAttrValue);
  TXMLWriterElement OpenElementR(std::u16string_view aElementName);
  void Text(std::u16string_view aText);
  void CData(std::u16string_view aText);
  void Comment(std::u16string_view aText);
  void ProcessingInstruction(std::u16string_view aTarget, std::u16string_view aContent);
  // "</name>" after content, "/>" otherwise; later calls do nothing.
  void CloseElement(bool aIndent = true);

private:
  void FinishOpen();

  TXMLWriter* theOwner = nullptr;
  std::u16string theElementName;
  bool theOpenElementFinished = false;
};
