/*
 * Writes XML markup to a stream through three layers. TXMLWriterElement tracks whether one start
 * tag is still open and forwards to TXMLWriter, which checks, indents and escapes, and hands the
 * pieces to TWbTextWriter for encoding and buffering. With a UTF-8 target the text writer collects
 * bytes in theBytes; otherwise it collects UTF-16 in theBuffer and encodes on flushing. Both ways
 * hold back a trailing high surrogate, so a pair split over two calls is still encoded as one
 * character. A target is set first, and ReleaseDocument or the destructor flushes and commits at
 * the end.
 */
#include "workbook/xml/WbXmlWriter.h"

#include <algorithm>
#include <exception>

#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "workbook/xml/WbXmlLng.h"

namespace {

constexpr size_t WriterBufferSize = 8192;

// Takes names such as amp and character references such as #65 or #x41. A bare # or #x has no
// digits and fails, as does #X41, because only a lowercase x selects hexadecimal.
bool IsValidEntityName(std::u16string_view aName) {
  if (IsValidXmlName(aName)) return true;
  if (aName.size() < 2 || aName[0] != u'#') return false;
  const bool hex = aName[1] == u'x';
  const auto digits = aName.substr(hex ? 2 : 1);
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [hex](char16_t c) { return hex ? IsHexDigit(c) : IsDecimalDigit(c); });
}

}  // namespace

// ---- TWbTextWriter ----

TWbTextWriter::TWbTextWriter(size_t aCharBufferSize)
    : theEncoding(TEncoding::ANSI()), theBuffer(std::max<size_t>(aCharBufferSize, 2)),
      theUncaught(std::uncaught_exceptions()) {}

TWbTextWriter::TWbTextWriter(TStream& aStream, size_t aCharBufferSize, bool aWriteBOM, TEncodingRef aEncoding,
                             bool aOwnsStream)
    : TWbTextWriter(aCharBufferSize) {
  // The delegated constructor has finished by now, so if this throws, the destructor still runs.
  InitStream(aStream, aOwnsStream, aWriteBOM, std::move(aEncoding));
}

TWbTextWriter::~TWbTextWriter() {
  // More exceptions in flight than at construction mean that this object is being unwound by an
  // error: the half-written document is then dropped without a flush or a commit.
  if (std::uncaught_exceptions() > theUncaught) {
    DropTarget();
    return;
  }
  // An exception must not leave a destructor, so a failing last flush or commit goes unnoticed
  // here. Call ReleaseDocument directly where the caller has to learn of it.
  try {
    ReleaseDocument();
  } catch (...) {
  }
}

void TWbTextWriter::InitStream(TStream& aStream, bool aOwnsStream, bool aWriteBOM, TEncodingRef aEncoding) {
  // Completes the previous document on its own stream before theStream is replaced.
  ReleaseDocument();
  theStream = &aStream;
  if (aOwnsStream) theOwnedStream.reset(&aStream);
  thePosition = 0;
  theBOMWritten = false;
  // aWriteBOM counts only together with an encoding; without one, the encoding and BOM flag set
  // earlier stay in force.
  if (aEncoding) {
    SetEncoding(std::move(aEncoding));
    theWriteBOM = aWriteBOM;
  }
  // Needed even after SetEncoding, which returns early for an unchanged encoding, while the direct
  // way also depends on there being a stream.
  UpdateDirect();
}

void TWbTextWriter::InitFile(const std::u16string& aFileName, TEncodingRef aEncoding, bool aWriteBOM) {
  auto file = std::make_unique<TSafeFileStream>(aFileName);
  InitStream(*file.release(), true, aWriteBOM, std::move(aEncoding));
}

void TWbTextWriter::ReleaseDocument() {
  if (!theStream) return;
  // Runs on success and on an exception alike, so a failed flush or commit still leaves the writer
  // without a target. The commit must follow the final flush, or the last buffered text would be
  // missing from it.
  const TScopeExit drop([this] { DropTarget(); });
  Flush(true);
  if (auto* safe = dynamic_cast<TSafeFileStream*>(theOwnedStream.get())) safe->Commit();
}

void TWbTextWriter::DropTarget() noexcept {
  theOwnedStream.reset();
  theStream = nullptr;
  thePosition = 0;
  theBytes.clear();
  thePendingHigh = 0;
  theDirect = false;
}

// Without a target nothing written ever reaches a stream, so the plain buffer serves.
void TWbTextWriter::UpdateDirect() {
  const bool direct = theStream != nullptr && theEncoding.Get() == &TEncoding::UTF8();
  if (direct == theDirect) return;
  // SetEncoding flushes before it comes here, so at most one held-back high surrogate is left. It
  // moves between theBuffer[0] and thePendingHigh, so that a low surrogate written after the
  // switch still finds its partner.
  if (direct && thePosition == 1 && IsHighSurrogate(theBuffer[0])) {
    thePendingHigh = theBuffer[0];
    thePosition = 0;
  } else if (!direct && thePendingHigh != 0) {
    theBuffer[0] = thePendingHigh;
    thePosition = 1;
    thePendingHigh = 0;
  }
  theDirect = direct;
}

// A high surrogate left by the previous call pairs with a low one that starts aText, else
// it stands alone.
void TWbTextWriter::ResolvePendingHigh(std::u16string_view& aText) {
  if (thePendingHigh == 0) return;
  // The zero only fills the array; the second unit is used solely when a low surrogate is there to
  // join.
  const char16_t pair[2] = {thePendingHigh, aText.empty() ? u'\0' : aText[0]};
  thePendingHigh = 0;
  const bool joined = !aText.empty() && IsLowSurrogate(aText[0]);
  AppendStringUtf8(theBytes, std::u16string_view(pair, joined ? 2 : 1));
  if (joined) aText.remove_prefix(1);
}

void TWbTextWriter::AppendDirect(std::u16string_view aText) {
  ResolvePendingHigh(aText);
  // Held back until the next call shows whether a low surrogate follows. A final flush writes it
  // in any case.
  if (!aText.empty() && IsHighSurrogate(aText.back())) {
    thePendingHigh = aText.back();
    aText.remove_suffix(1);
  }
  AppendStringUtf8(theBytes, aText);
  // The size of theBuffer, a count of UTF-16 units, doubles as the byte limit of the direct way.
  if (theBytes.size() >= theBuffer.size()) Flush(false);
}

void TWbTextWriter::WriteChar(char16_t aChar) {
  if (theDirect) {
    // An ASCII character is its own UTF-8 byte. With a high surrogate pending, the longer way is
    // needed to write that one first.
    if (aChar < 0x80 && thePendingHigh == 0) {
      theBytes.push_back(static_cast<char>(aChar));
      if (theBytes.size() >= theBuffer.size()) Flush(false);
    } else {
      AppendDirect(std::u16string_view(&aChar, 1));
    }
    return;
  }
  // The flush may carry a high surrogate over into slot 0; the minimum buffer size of 2 ensures
  // there is still room for aChar.
  if (thePosition == theBuffer.size()) Flush(false);
  theBuffer[thePosition++] = aChar;
}

void TWbTextWriter::WriteString(std::u16string_view aText) {
  if (aText.empty()) return;
  if (theDirect) return AppendDirect(aText);
  // With 8192 units of room and 8000 in use, a text of 300 first triggers a flush and is then
  // copied to the start of the buffer.
  if (thePosition + aText.size() > theBuffer.size()) Flush(false);
  if (thePosition + aText.size() <= theBuffer.size()) {
    std::copy(aText.begin(), aText.end(), theBuffer.begin() + static_cast<ptrdiff_t>(thePosition));
    thePosition += aText.size();
    return;
  }
  // Too long even for the flushed buffer, which now holds at most one carried high surrogate. That
  // unit is put in front of aText and the whole is encoded at once, except for a new trailing high
  // surrogate.
  std::u16string text(theBuffer.data(), thePosition);
  text += aText;
  thePosition = 0;
  if (IsHighSurrogate(text.back())) {
    theBuffer[thePosition++] = text.back();
    text.pop_back();
  }
  WriteOut(text);
}

void TWbTextWriter::WriteUtf8(std::string_view aBytes) {
  if (aBytes.empty()) return;
  if (!theDirect) return WriteString(Utf8ToString(aBytes));
  std::u16string_view none;
  // UTF-8 bytes cannot begin with the second half of a pair, so a pending high surrogate can no
  // longer be completed. The bytes themselves are copied unchecked.
  ResolvePendingHigh(none);
  if (theBytes.size() + aBytes.size() < theBuffer.size()) {
    theBytes.append(aBytes);
    return;
  }
  // A large piece goes to the stream as it is, after what the buffer holds.
  Flush(false);
  WriteBytesOut(aBytes);
}

// Also writes a high surrogate that is still waiting, so call it only between complete characters.
void TWbTextWriter::EnsureTempStringWritten() { Flush(true); }

void TWbTextWriter::Flush(bool aFinal) {
  if (theDirect) {
    if (aFinal) {
      std::u16string_view none;
      ResolvePendingHigh(none);
    }
    WriteBytesOut(theBytes);
    theBytes.clear();
    return;
  }
  size_t count = thePosition;
  // A flush in mid-text keeps a trailing high surrogate back and moves it to slot 0; a final one
  // writes it, as nothing more will follow.
  const bool carry = !aFinal && count > 0 && IsHighSurrogate(theBuffer[count - 1]);
  if (carry) --count;
  WriteOut(std::u16string_view(theBuffer.data(), count));
  if (carry) theBuffer[0] = theBuffer[count];
  thePosition = carry ? 1 : 0;
}

void TWbTextWriter::WriteOut(std::u16string_view aText) {
  if (aText.empty()) return;
  WriteBytesOut(theEncoding->GetBytes(aText));
}

void TWbTextWriter::WriteBytesOut(std::string_view aBytes) {
  if (aBytes.empty()) return;
  // Reached only when there are bytes to write, so text written without a target goes unreported
  // until a flush.
  if (!theStream) throw EXmlWriterException(u"The writer has no target.");
  // The preamble waits for the first bytes, so an empty document gets none, and it belongs to the
  // encoding in use at that moment.
  if (theWriteBOM && !theBOMWritten) {
    const std::string preamble = theEncoding->GetPreamble();
    theStream->WriteBuffer(preamble.data(), static_cast<int64_t>(preamble.size()));
  }
  // Set even when no BOM was wanted, so that turning the flag on later cannot put one in the
  // middle of the document.
  theBOMWritten = true;
  theStream->WriteBuffer(aBytes.data(), static_cast<int64_t>(aBytes.size()));
}

void TWbTextWriter::SetEncoding(TEncodingRef aEncoding) {
  if (aEncoding.Get() == theEncoding.Get()) return;
  // Text taken so far must still go out in the old encoding.
  if (theStream) Flush(false);
  theEncoding = std::move(aEncoding);
  UpdateDirect();
}

// ---- settings ----

void TCustomXMLWriterSettings::Assign(const TCustomXMLWriterSettings& aSource) {
  IndentString = aSource.IndentString;
  IndentType = aSource.IndentType;
  LineBreak = aSource.LineBreak;
  UseTabCRLFEntitiesInAttributes = aSource.UseTabCRLFEntitiesInAttributes;
  UseGreaterThanEntity = aSource.UseGreaterThanEntity;
  StrictXML = aSource.StrictXML;
  // Goes through accessors because TXMLWriterSettings holds no flag of its own but forwards to its
  // owner.
  SetWriteBOM(aSource.GetWriteBOM());
}

bool TXMLWriterSettings::GetWriteBOM() const { return theOwner.WriteBOM(); }
void TXMLWriterSettings::SetWriteBOM(bool aValue) { theOwner.SetWriteBOM(aValue); }

// ---- TXMLWriter ----

TXMLWriter::TXMLWriter() : theWriter(WriterBufferSize), theSettings(*this) {
  // The text writer starts out with the ANSI encoding, so UTF-8 has to be chosen here.
  SetEncoding(TEncoding::UTF8());
  SetWriteBOM(true);
}

TXMLWriter::TXMLWriter(TStream& aStream, bool aOwnsStream) : TXMLWriter() { InitStream(aStream, aOwnsStream); }

TXMLWriter::~TXMLWriter() = default;

void TXMLWriter::InitStream(TStream& aStream, bool aOwnsStream) {
  // The empty encoding reference leaves the encoding and BOM flag chosen on this writer as they
  // are.
  theWriter.InitStream(aStream, aOwnsStream, WriteBOM(), TEncodingRef());
  DoInit();
}

void TXMLWriter::InitFile(const std::u16string& aFileName) {
  theWriter.InitFile(aFileName, TEncodingRef(), WriteBOM());
  DoInit();
}

void TXMLWriter::DoInit() {
  // Makes the next Indent omit its line break, so the document does not start with an empty line.
  theWritten = false;
  theIndentLevel = theDefaultIndentLevel;
}

void TXMLWriter::SetEncoding(TEncodingRef aEncoding) {
  theWriter.SetEncoding(std::move(aEncoding));
  // The table describes the old encoding; CharTable builds a new one on first use. Entities for
  // characters that cannot be encoded are used only with single-byte encodings.
  theCharTable.reset();
  theUseSafeEntities = Encoding().IsSingleByte();
}

void TXMLWriter::SetDefaultIndentLevel(int aValue) {
  // Changing the base level after output has begun would upset the indentation of elements already
  // open.
  if (theWritten) throw EXmlWriterException(WbXmlLng::IndentLevelAfterWrite);
  theDefaultIndentLevel = aValue;
  theIndentLevel = aValue;
}

void TXMLWriter::CheckValid(bool aValid, const std::u16string& aMessage, std::u16string_view aText) const {
  if (!aValid && Strict()) throw EXmlWriterInvalidString(Format(aMessage, aText));
}

void TXMLWriter::CheckText(std::u16string_view aText) const {
  // Skips the scan of the whole text when its result would be ignored anyway.
  if (!Strict()) return;
  CheckValid(IsValidXmlText(aText), WbXmlLng::InvalidText, aText);
}

const TWbCharTable& TXMLWriter::CharTable() {
  if (!theCharTable) theCharTable = std::make_unique<TWbCharTable>(Encoding());
  return *theCharTable;
}

void TXMLWriter::Indent() {
  const auto type = theSettings.IndentType;
  if (type == TXMLIndentType::itNone) return;
  // Every indent type but itNone breaks the line; only itIndent adds the indent strings.
  if (theWritten) theWriter.WriteString(XmlLineBreakText(theSettings.LineBreak));
  if (type == TXMLIndentType::itIndent)
    for (int level = 0; level < theIndentLevel; ++level) theWriter.WriteString(theSettings.IndentString);
  theWritten = true;
}

void TXMLWriter::WriteEscaped(std::u16string_view aValue, bool aAttribute) {
  const auto& settings = theSettings;
  TXmlEscapeRules rules;
  rules.Quote = aAttribute;
  rules.GreaterThan = settings.UseGreaterThanEntity;
  rules.LineBreak = settings.LineBreak;
  // An XML parser turns a literal tab or line break in an attribute value into a space; as
  // entities they survive.
  rules.LineBreakEntities = rules.TabEntity = rules.LFEntity = aAttribute && settings.UseTabCRLFEntitiesInAttributes;
  // A parser reads a literal CR as a line feed, so it is written as an entity in text and
  // attributes alike.
  rules.CREntity = true;
  if (theUseSafeEntities) rules.Encodable = &CharTable();
  EscapeXml(aValue, rules, [this](std::u16string_view aPiece) { theWriter.WriteString(aPiece); });
  theWritten = true;
}

void TXMLWriter::WriteUnsupported(char32_t aChar) {
  // References are not recognised inside a CDATA section, so the section is closed, the reference
  // written as ordinary text and a new section opened.
  theWriter.WriteString(u"]]>");
  theWriter.WriteString(TWbCharTable::Entity(aChar));
  theWriter.WriteString(u"<![CDATA[");
}

void TXMLWriter::XMLDeclaration(bool aEncoding, std::u16string_view aVersion, std::u16string_view aStandAlone) {
  OpenXMLDeclaration();
  // XML requires the order version, encoding, standalone.
  if (!aVersion.empty()) Attribute(u"version", aVersion);
  if (aEncoding) Attribute(u"encoding", WbEncoding::EncodingName(Encoding()));
  if (!aStandAlone.empty()) Attribute(u"standalone", aStandAlone);
  FinishOpenXMLDeclaration();
}

void TXMLWriter::OpenXMLDeclaration() {
  Indent();
  RawText(u"<?xml");
}

void TXMLWriter::FinishOpenXMLDeclaration() { RawText(u"?>"); }

void TXMLWriter::OpenElement(std::u16string_view aElementName, TXMLWriterElementMode aMode) {
  // Checked before anything is written, so a rejected name leaves the output unchanged.
  CheckValid(IsValidXmlName(aElementName), WbXmlLng::InvalidElementName, aElementName);
  Indent();
  RawChar(u'<');
  RawText(aElementName);
  switch (aMode) {
    // The level already rises while the start tag is open. The caller then ends the tag with
    // FinishOpenElement, which keeps the level, or with FinishOpenElementClose, which takes it
    // back.
    case TXMLWriterElementMode::stOpenOnly: ++theIndentLevel; break;
    case TXMLWriterElementMode::stFinish:
      RawChar(u'>');
      ++theIndentLevel;
      break;
    case TXMLWriterElementMode::stFinishClose: RawText(u"/>"); break;
  }
}

TXMLWriterElement TXMLWriter::OpenElementR(std::u16string_view aElementName, TXMLWriterElementMode aMode) {
  OpenElement(aElementName, aMode);
  // The element is already complete, so the returned handle has nothing left to close.
  if (aMode == TXMLWriterElementMode::stFinishClose) return TXMLWriterElement();
  return TXMLWriterElement(*this, aElementName, aMode == TXMLWriterElementMode::stFinish);
}

void TXMLWriter::FinishOpenElement() { RawChar(u'>'); }

void TXMLWriter::FinishOpenElementClose() {
  --theIndentLevel;
  RawText(u"/>");
}

void TXMLWriter::CloseElement(std::u16string_view aElementName, bool aIndent) {
  // Lowered before indenting, so the end tag lines up with its start tag. No stack of names is
  // kept: the caller must pass the name of the innermost open element.
  --theIndentLevel;
  if (aIndent) Indent();
  RawText(u"</");
  RawText(aElementName);
  RawChar(u'>');
}

void TXMLWriter::Attribute(std::u16string_view aAttrName, std::u16string_view aAttrValue) {
  // Whether a start tag is still open is not tracked here; TXMLWriterElement does that for its
  // callers.
  CheckValid(IsValidXmlName(aAttrName), WbXmlLng::InvalidAttributeName, aAttrName);
  CheckText(aAttrValue);
  RawChar(u' ');
  RawText(aAttrName);
  RawText(u"=\"");
  WriteEscaped(aAttrValue, true);
  RawChar(u'"');
}

void TXMLWriter::Text(std::u16string_view aText, bool aIndent) {
  CheckText(aText);
  if (aIndent) Indent();
  WriteEscaped(aText, false);
}

void TXMLWriter::CData(std::u16string_view aText, bool aIndent) {
  CheckValid(aText.find(u"]]>") == std::u16string_view::npos && !HasLoneSurrogate(aText), WbXmlLng::InvalidCData,
             aText);
  if (aIndent) Indent();
  RawText(u"<![CDATA[");
  // run marks the start of the text not yet written. In ab?c, with ? standing for a character that
  // cannot be encoded, replace writes ab and the reference and sets run to 3; the last write then
  // adds c.
  size_t run = 0;
  auto replace = [&](size_t aIndex, size_t aLength, char32_t aChar) {
    theWriter.WriteString(aText.substr(run, aIndex - run));
    if (theUseSafeEntities)
      WriteUnsupported(aChar);
    else
      theWriter.WriteChar(static_cast<char16_t>(aChar));
    run = aIndex + aLength;
  };
  for (size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    if (SurrogatePairAt(aText, i)) {
      // A single-byte encoding holds no character beyond U+FFFF, so the pair is replaced without
      // asking the table.
      if (theUseSafeEntities) replace(i, 2, SurrogatePairCodePoint(c, aText[i + 1]));
      ++i;
    } else if (IsSurrogate(c)) {
      replace(i, 1, 0xFFFD);
    } else if (theUseSafeEntities && !CharTable().IsSupported(c)) {
      replace(i, 1, c);
    }
  }
  theWriter.WriteString(aText.substr(run));
  RawText(u"]]>");
}

void TXMLWriter::Comment(std::u16string_view aText) {
  // XML forbids a double hyphen inside a comment, and a final hyphen would form one with the
  // closing mark.
  const bool valid = aText.find(u"--") == std::u16string_view::npos && (aText.empty() || aText.back() != u'-');
  CheckValid(valid, WbXmlLng::InvalidComment, aText);
  Indent();
  RawText(u"<!--");
  RawText(aText);
  RawText(u"-->");
}

void TXMLWriter::ProcessingInstruction(std::u16string_view aTarget, std::u16string_view aContent) {
  CheckValid(IsValidXmlName(aTarget), WbXmlLng::InvalidPITarget, aTarget);
  // The closing mark inside the content would end the instruction early.
  CheckValid(aContent.find(u"?>") == std::u16string_view::npos, WbXmlLng::InvalidPIContent, aContent);
  Indent();
  RawText(u"<?");
  RawText(aTarget);
  if (!aTarget.empty() && !aContent.empty()) RawChar(u' ');
  RawText(aContent);
  RawText(u"?>");
}

void TXMLWriter::DocType(std::u16string_view aDocTypeRawText) {
  Indent();
  RawText(u"<!DOCTYPE ");
  // Goes out unescaped and unchecked, so the caller must supply well-formed declaration text.
  RawText(aDocTypeRawText);
  RawChar(u'>');
}

void TXMLWriter::EntityReference(std::u16string_view aEntityName) {
  CheckValid(IsValidEntityName(aEntityName), WbXmlLng::InvalidEntity, aEntityName);
  // No indentation, because a reference is part of the surrounding text and added white space
  // would change it.
  RawChar(u'&');
  RawText(aEntityName);
  RawChar(u';');
}

void TXMLWriter::RawText(std::u16string_view aText) {
  theWriter.WriteString(aText);
  // Raw output counts as written too, so the next Indent starts a new line.
  theWritten = true;
}

void TXMLWriter::RawChar(char16_t aChar) {
  theWriter.WriteChar(aChar);
  theWritten = true;
}

void TXMLWriter::RawUtf8(std::string_view aBytes) {
  theWriter.WriteUtf8(aBytes);
  theWritten = true;
}

// ---- TXMLWriterElement ----

void TXMLWriterElement::FinishOpen() {
  if (!theOwner) throw EXmlWriterException(u"The element has been closed.");
  // May be called repeatedly: each content method calls it first, and only the first call ends the
  // start tag.
  if (theOpenElementFinished) return;
  theOwner->FinishOpenElement();
  theOpenElementFinished = true;
}

void TXMLWriterElement::Attribute(std::u16string_view aAttrName, std::u16string_view aAttrValue) {
  // Once the start tag has ended, an attribute would land in the element's content.
  if (!theOwner || theOpenElementFinished)
    throw EXMLDOMException(Format(WbXmlLng::AttributeAfterHeaderFinished, aAttrName, aAttrValue, theElementName));
  theOwner->Attribute(aAttrName, aAttrValue);
}

TXMLWriterElement TXMLWriterElement::OpenElementR(std::u16string_view aElementName) {
  // Raises when the element is closed, so theOwner is not null in the next line.
  FinishOpen();
  return theOwner->OpenElementR(aElementName);
}

void TXMLWriterElement::Text(std::u16string_view aText) {
  FinishOpen();
  theOwner->Text(aText);
}

void TXMLWriterElement::CData(std::u16string_view aText) {
  FinishOpen();
  theOwner->CData(aText);
}

void TXMLWriterElement::Comment(std::u16string_view aText) {
  FinishOpen();
  theOwner->Comment(aText);
}

void TXMLWriterElement::ProcessingInstruction(std::u16string_view aTarget, std::u16string_view aContent) {
  FinishOpen();
  theOwner->ProcessingInstruction(aTarget, aContent);
}

void TXMLWriterElement::CloseElement(bool aIndent) {
  if (!theOwner) return;
  // An element that never got content is still in its start tag and becomes an empty-element tag,
  // in which case aIndent plays no part. Either branch lowers the indent level once.
  if (theOpenElementFinished)
    theOwner->CloseElement(theElementName, aIndent);
  else
    theOwner->FinishOpenElementClose();
  // Turns a second call into a no-op and makes later writes through this handle raise.
  theOwner = nullptr;
}
