/*
 * Turns expat's callbacks into tokens that a caller pulls one at a time. InitStream creates a
 * parser and a fresh TState, which must happen before ReadNextToken can return anything. While the
 * token queue is empty, ReadNextToken calls Feed, which passes one chunk of the stream to expat;
 * the callbacks in TState then append tokens to the queue. A callback that refuses the input
 * leaves its reason in TState::Error, and Feed turns that or expat's own error into the parse
 * error that ends the reading. The reader keeps a bare pointer to the stream, so the stream must
 * outlive the reading.
 */
#include "platform/xml/XmlReader.h"

// The system library is built with DTD support; its amplification limits are declared only then.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <array>
#include <new>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Format.h"

namespace {

constexpr int MaxDepth = 256;
constexpr int64_t MaxInputBytes = int64_t(256) << 20;
// Serves two checks: the running total in OnDefault and the threshold given to expat in
// InitStream.
constexpr uint64_t MaxEntityText = uint64_t(4) << 20;
constexpr size_t ChunkSize = 65536;

std::u16string Text(const XML_Char* aText) { return aText ? Utf8ToString(aText) : std::u16string(); }
// expat reports a length of -1 for the current markup of an entity declaration that ends
// the input unfinished ("<!ENTITY e "&"").
std::u16string Text(const XML_Char* aText, int aLength) {
  // Cast to size_t, a length of -1 would become a huge one.
  if (aLength <= 0) return {};
  return Utf8ToString(std::string_view(aText, static_cast<size_t>(aLength)));
}

// Entities built from other entities can multiply in size quickly. A sum that wrapped round could
// look small and pass the limit, so it sticks at UINT64_MAX.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

// The user data of the callbacks, which are static because expat takes plain function pointers. It
// owns the parser; Settings points into the reader that owns this object.
struct TXMLReader::TState {
  XML_Parser Parser = nullptr;
  TXMLReaderSettings* Settings = nullptr;
  std::deque<TXMLReaderToken> Tokens;
  // Expat may deliver one run of text in several calls, also across chunks. The pieces gather here
  // until another token or the end of the input flushes them as a single rtText.
  std::u16string PendingText;
  std::u16string CDataText;
  bool InCData = false;
  bool InDocType = false;
  bool InternalSubset = false;
  std::u16string DocType;
  int Depth = 0;
  std::map<std::u16string, uint64_t> EntitySizes;  // replacement texts fully expanded
  uint64_t EntityText = 0;
  // When not empty, Feed reports this in place of expat's own message.
  std::u16string Error;

  ~TState() {
    if (Parser) XML_ParserFree(Parser);
  }

  void Fail(std::u16string aReason) {
    // Expat may still make a few callbacks after a stop, so the first reason is kept. XML_FALSE
    // makes the stop final, and the running XML_Parse call returns an error to Feed.
    if (Error.empty()) Error = std::move(aReason);
    XML_StopParser(Parser, XML_FALSE);
  }

  void Push(TXMLReaderTokenType aType, std::u16string aName = {}, std::u16string aValue = {}) {
    // Pending text precedes this token in the document, so it has to enter the queue first.
    FlushText();
    Tokens.push_back({aType, std::move(aName), std::move(aValue)});
  }

  void FlushText() {
    if (PendingText.empty()) return;
    Tokens.push_back({TXMLReaderTokenType::rtText, {}, std::move(PendingText)});
    // A moved-from string has no specified content, hence the explicit clear.
    PendingText.clear();
  }

  // Length of a replacement text with every general entity it references expanded.
  uint64_t ExpandedSize(const std::u16string& aValue) const {
    // With "a" known to expand to 10, the value "x&a;y" gives 1 + 10 + 1 = 12. The sizes stored
    // earlier are already fully expanded, so one lookup per reference is enough and nothing
    // recurses.
    uint64_t size = 0;
    for (size_t i = 0; i < aValue.size(); ++i) {
      const size_t end = aValue[i] == u'&' ? aValue.find(u';', i) : std::u16string::npos;
      if (end == std::u16string::npos || aValue[i + 1] == u'#') {
        size = SaturatingAdd(size, 1);
        continue;
      }
      const auto found = EntitySizes.find(aValue.substr(i + 1, end - i - 1));
      // A name without a stored size counts as the length of the reference itself, so "&lt;" adds
      // 4.
      size = SaturatingAdd(size, found == EntitySizes.end() ? end - i + 1 : found->second);
      i = end;
    }
    return size;
  }

  static TState& Of(void* aUserData) { return *static_cast<TState*>(aUserData); }

  static void OnXmlDecl(void* aData, const XML_Char* aVersion, const XML_Char* aEncoding, int aStandalone) {
    auto& state = Of(aData);
    state.Push(TXMLReaderTokenType::rtOpenXMLDeclaration, u"xml");
    if (aVersion) state.Push(TXMLReaderTokenType::rtXMLDeclarationAttribute, u"version", Text(aVersion));
    if (aEncoding) state.Push(TXMLReaderTokenType::rtXMLDeclarationAttribute, u"encoding", Text(aEncoding));
    // Expat passes -1 when the declaration has no standalone part, and then no token is made for
    // it.
    if (aStandalone >= 0)
      state.Push(TXMLReaderTokenType::rtXMLDeclarationAttribute, u"standalone", aStandalone ? u"yes" : u"no");
    state.Push(TXMLReaderTokenType::rtFinishXMLDeclarationClose);
  }

  static void OnStartElement(void* aData, const XML_Char* aName, const XML_Char** aAttributes) {
    auto& state = Of(aData);
    // The 256th nested element is accepted and the 257th stops the parser.
    if (++state.Depth > MaxDepth) return state.Fail(Format(u"The document is nested deeper than %d elements.", MaxDepth));
    state.Push(TXMLReaderTokenType::rtOpenElement, Text(aName));
    // The array alternates names and values and ends with a null name. An element written as <a
    // x="1"/> gives the same tokens as <a x="1"></a>, because expat reports an end for both.
    for (const XML_Char** attribute = aAttributes; *attribute; attribute += 2)
      state.Push(TXMLReaderTokenType::rtAttribute, Text(attribute[0]), Text(attribute[1]));
    state.Push(TXMLReaderTokenType::rtFinishOpenElement);
  }

  static void OnEndElement(void* aData, const XML_Char* aName) {
    auto& state = Of(aData);
    --state.Depth;
    state.Push(TXMLReaderTokenType::rtCloseElement, Text(aName));
  }

  static void OnCharacterData(void* aData, const XML_Char* aText, int aLength) {
    // Text inside a CDATA section is kept apart so that it becomes an rtCData token and does not
    // merge with the text around it.
    auto& state = Of(aData);
    (state.InCData ? state.CDataText : state.PendingText) += Text(aText, aLength);
  }

  static void OnStartCData(void* aData) {
    auto& state = Of(aData);
    state.FlushText();
    state.InCData = true;
    state.CDataText.clear();
  }

  static void OnEndCData(void* aData) {
    auto& state = Of(aData);
    state.InCData = false;
    // Pushed even when empty, so <![CDATA[]]> still gives a token, whereas empty text gives none.
    state.Push(TXMLReaderTokenType::rtCData, {}, std::move(state.CDataText));
    state.CDataText.clear();
  }

  static void OnComment(void* aData, const XML_Char* aText) {
    auto& state = Of(aData);
    // Expat does not pass markup that has its own handler on to the default handler. Comments
    // inside the DOCTYPE are therefore missing from the rebuilt DocType text as well.
    if (state.InDocType) return;
    state.Push(TXMLReaderTokenType::rtComment, {}, Text(aText));
  }

  static void OnProcessingInstruction(void* aData, const XML_Char* aTarget, const XML_Char* aContent) {
    auto& state = Of(aData);
    if (state.InDocType) return;
    state.Push(TXMLReaderTokenType::rtProcessingInstruction, Text(aTarget), Text(aContent));
  }

  static void OnStartDocType(void* aData, const XML_Char* aName, const XML_Char* aSystemId, const XML_Char* aPublicId,
                             int aHasInternalSubset) {
    auto& state = Of(aData);
    state.InDocType = true;
    // The text is rebuilt without the surrounding markup, for example: note SYSTEM "n.dtd" [...].
    // OnEntityDecl and OnDefault fill in the part between the brackets, and OnEndDocType closes it
    // and pushes the token.
    state.DocType = Text(aName);
    if (aPublicId)
      state.DocType += u" PUBLIC \"" + Text(aPublicId) + u"\" \"" + Text(aSystemId) + u"\"";
    else if (aSystemId)
      state.DocType += u" SYSTEM \"" + Text(aSystemId) + u"\"";
    state.InternalSubset = aHasInternalSubset != 0;
    if (state.InternalSubset) state.DocType += u" [";
  }

  static void OnEndDocType(void* aData) {
    auto& state = Of(aData);
    state.InDocType = false;
    if (state.InternalSubset) state.DocType += u']';
    state.Push(TXMLReaderTokenType::rtDocType, {}, state.DocType);
  }

  // An entity declaration as text again; the literal keeps references and escapes what would
  // end or break it.
  static std::u16string EntityDeclaration(const std::u16string& aName, const std::u16string& aValue) {
    // For example, 5% "x" & y becomes 5&#37; &#34;x&#34; &#38; y, while &b; stays as it is. A bare
    // "%" would start a parameter entity reference, and a bare double quote would end the literal.
    std::u16string literal;
    for (size_t i = 0; i < aValue.size(); ++i) {
      const char16_t c = aValue[i];
      const size_t end = c == u'&' ? aValue.find(u';', i) : std::u16string::npos;
      const bool reference = end != std::u16string::npos && end > i + 1 &&
                             std::all_of(aValue.begin() + static_cast<ptrdiff_t>(i) + 1,
                                         aValue.begin() + static_cast<ptrdiff_t>(end), [](char16_t n) {
                                           return n == u'#' || n == u'_' || n == u':' || n == u'-' || n == u'.' ||
                                                  (n >= u'0' && n <= u'9') || (n >= u'A' && n <= u'Z') ||
                                                  (n >= u'a' && n <= u'z') || n > 0x7F;
                                         });
      if (c == u'&' && !reference) literal += u"&#38;";
      else if (c == u'%') literal += u"&#37;";
      else if (c == u'"') literal += u"&#34;";
      else literal += c;
    }
    return u"<!ENTITY " + aName + u" \"" + literal + u"\">";
  }

  static void OnEntityDecl(void* aData, const XML_Char* aName, int aParameterEntity, const XML_Char* aValue,
                           int aLength, const XML_Char*, const XML_Char* aSystemId, const XML_Char* aPublicId,
                           const XML_Char*) {
    auto& state = Of(aData);
    // Checked before the parameter entity test, so external parameter entities stop the parse too.
    // The value is null for an entity that is not internal.
    if (!aValue || aSystemId || aPublicId) return state.Fail(u"External entities are not allowed.");
    if (aParameterEntity) return;
    const std::u16string name = Text(aName), value = Text(aValue, aLength);
    // Expat hands entity declarations to this handler and not to OnDefault, so their text has to
    // be added here.
    state.DocType += EntityDeclaration(name, value);
    state.EntitySizes[name] = state.ExpandedSize(value);
    // The list belongs to the reader's settings, so the entry outlives this TState; InitStream
    // does not clear it.
    state.Settings->EntityList.Add(name, value);
  }

  static void OnDefault(void* aData, const XML_Char* aText, int aLength) {
    auto& state = Of(aData);
    const std::u16string text = Text(aText, aLength);
    // Declarations without a handler of their own, such as <!ELEMENT>, arrive here along with the
    // white space between them.
    if (state.InDocType) {
      state.DocType += text;
      return;
    }
    // In content an entity reference arrives as a whole, "&a;" being the shortest. Anything else,
    // such as white space outside the root element, is dropped.
    if (state.Depth == 0 || text.size() < 3 || text.front() != u'&' || text.back() != u';') return;
    const std::u16string name = text.substr(1, text.size() - 2);
    const auto value = state.Settings->EntityList.Find(name);
    if (!value) return state.Fail(Format(u"The entity \"%s\" is not declared.", name));
    const auto found = state.EntitySizes.find(name);
    // The token carries the replacement text as declared, but the total is charged with the fully
    // expanded size. With an entity that expands to 1,048,576 units, four references reach the
    // limit exactly and pass; the fifth fails.
    state.EntityText = SaturatingAdd(state.EntityText, found == state.EntitySizes.end() ? value->size() : found->second);
    if (state.EntityText > MaxEntityText) return state.Fail(u"The entities of the document expand to more than 4 MiB.");
    state.Push(TXMLReaderTokenType::rtEntityReference, name, *value);
  }

  static int OnExternalEntity(XML_Parser aParser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    // This handler receives the parser where the others receive the user data, so the state has to
    // be fetched from it. The error status makes XML_Parse fail.
    Of(XML_GetUserData(aParser)).Error = u"External entities are not allowed.";
    return XML_STATUS_ERROR;
  }

  static int OnUnknownEncoding(void* aData, const XML_Char* aName, XML_Encoding* aInfo) {
    auto& state = Of(aData);
    const uint32_t codePage = state.Settings->CodePageOfName ? state.Settings->CodePageOfName(Text(aName)) : 0;
    try {
      // The throws in this block share one exit, and the catch keeps an EEncodingError from
      // travelling through expat's C frames.
      if (codePage == 0) throw EEncodingError(u"unknown");
      const auto encoding = TEncoding::GetEncoding(codePage);
      if (!encoding->IsSingleByte()) throw EEncodingError(u"multi-byte");
      for (int byte = 0; byte < 256; ++byte) {
        const std::u16string text = encoding->GetString(std::string(1, static_cast<char>(byte)));
        // A byte is mapped when it decodes to exactly one UTF-16 unit that is neither the
        // replacement character nor a surrogate; -1 tells expat that the byte is malformed.
        const bool valid = text.size() == 1 && text[0] != u'\xFFFD' && (text[0] < 0xD800 || text[0] > 0xDFFF);
        aInfo->map[byte] = valid ? text[0] : -1;
      }
    } catch (const EEncodingError&) {
      state.Error = Format(u"The encoding \"%s\" is not supported.", Text(aName));
      return XML_STATUS_ERROR;
    }
    aInfo->data = nullptr;
    // No converter is needed because the map contains no multi-byte lead entries.
    aInfo->convert = nullptr;
    aInfo->release = nullptr;
    return XML_STATUS_OK;
  }
};

TXMLEntityList::TXMLEntityList() { Clear(); }

void TXMLEntityList::Clear() {
  // Clearing goes back to the predefined entities and not to an empty list, so Find still knows
  // "amp" afterwards.
  theEntities = {{u"amp", u"&"}, {u"lt", u"<"}, {u"gt", u">"}, {u"quot", u"\""}, {u"apos", u"'"}};
}

std::optional<std::u16string> TXMLEntityList::Find(const std::u16string& aName) const {
  const auto found = theEntities.find(aName);
  // An entity declared with an empty value is found and differs from an unknown name.
  if (found == theEntities.end()) return std::nullopt;
  return found->second;
}

// Defined here because destroying the unique_ptr needs the complete TState, which the header
// merely declares.
TXMLReader::TXMLReader() = default;
TXMLReader::~TXMLReader() = default;

void TXMLReader::InitStream(TStream& aStream, const std::u16string& aForceEncoding, const std::u16string& aURL) {
  // A second call discards the previous state, and its destructor frees the old parser.
  theState = std::make_unique<TState>();
  theState->Settings = &theSettings;
  const std::string encoding = StringToUtf8(aForceEncoding);
  // With a null name expat works out the encoding from the byte order mark or the declaration.
  XML_Parser parser = XML_ParserCreate(encoding.empty() ? nullptr : encoding.c_str());
  if (!parser) throw std::bad_alloc();
  theState->Parser = parser;
  XML_SetUserData(parser, theState.get());
  XML_SetXmlDeclHandler(parser, TState::OnXmlDecl);
  XML_SetElementHandler(parser, TState::OnStartElement, TState::OnEndElement);
  XML_SetCharacterDataHandler(parser, TState::OnCharacterData);
  XML_SetCdataSectionHandler(parser, TState::OnStartCData, TState::OnEndCData);
  XML_SetCommentHandler(parser, TState::OnComment);
  XML_SetProcessingInstructionHandler(parser, TState::OnProcessingInstruction);
  XML_SetDoctypeDeclHandler(parser, TState::OnStartDocType, TState::OnEndDocType);
  XML_SetEntityDeclHandler(parser, TState::OnEntityDecl);
  // The default handler keeps internal entity references unexpanded in content.
  XML_SetDefaultHandler(parser, TState::OnDefault);
  XML_SetExternalEntityRefHandler(parser, TState::OnExternalEntity);
  XML_SetUnknownEncodingHandler(parser, TState::OnUnknownEncoding, theState.get());
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  // Expat expands references in attribute values itself, and they do not reach OnDefault. Its own
  // amplification check applies there and takes effect once this many bytes have been processed.
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, MaxEntityText);
  theStream = &aStream;
  theStreamSize = aStream.GetSize();
  theBytesRead = 0;
  theURL = aURL;
  theParseError.reset();
  theFinished = false;
  // Queued at once, so the first token is returned before the stream is read.
  theState->Tokens.push_back({TXMLReaderTokenType::rtDocumentStart, {}, {}});
}

bool TXMLReader::Feed() {
  std::array<char, ChunkSize> chunk;
  const int64_t count = theStream->Read(chunk.data(), ChunkSize);
  theBytesRead += count;
  auto& state = *theState;
  bool ok = theBytesRead <= MaxInputBytes;
  // The parser is not run on the chunk that crosses the limit, so ErrorCode stays 0 in this case
  // and Reason carries the cause.
  if (!ok) state.Error = u"The document is larger than 256 MiB.";
  ok = ok && XML_Parse(state.Parser, chunk.data(), static_cast<int>(count), count == 0) == XML_STATUS_OK;
  if (ok && count == 0) {
    state.FlushText();
    theFinished = true;
  }
  if (ok) return true;
  auto error = std::make_unique<TXMLParseError>();
  error->ErrorCode = static_cast<int>(XML_GetErrorCode(state.Parser));
  error->Reason = !state.Error.empty() ? state.Error : Text(XML_ErrorString(XML_GetErrorCode(state.Parser)));
  error->URL = theURL;
  error->Line = static_cast<int64_t>(XML_GetCurrentLineNumber(state.Parser));
  // Expat counts columns from 0.
  error->LinePos = static_cast<int64_t>(XML_GetCurrentColumnNumber(state.Parser)) + 1;
  error->FilePos = static_cast<int64_t>(XML_GetCurrentByteIndex(state.Parser));
  theParseError = std::move(error);
  // Tokens from the failing chunk that were not read yet are dropped, including those for markup
  // before the fault.
  state.Tokens.clear();
  theFinished = true;
  return false;
}

bool TXMLReader::ReadNextToken(const TXMLReaderToken*& aToken) {
  aToken = nullptr;
  if (!theState) return false;
  // A chunk may end in the middle of a tag or a text and queue nothing, so feeding goes on until a
  // token appears or the input ends.
  while (theState->Tokens.empty() && !theFinished)
    if (!Feed()) return false;
  if (theState->Tokens.empty()) return false;
  // The caller gets a pointer to theCurrent, which the next successful call overwrites.
  theCurrent = std::move(theState->Tokens.front());
  theState->Tokens.pop_front();
  aToken = &theCurrent;
  return true;
}
