#pragma once
// Stand-in for the XML pack's reader: a pull tokenizer over expat. Nothing outside the input
// is ever opened: external entities are parse errors, and so are documents deeper than 256
// elements, larger than 256 MiB or whose entity references would expand to more than 4 MiB.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/Classes.h"

enum class TXMLReaderTokenType {
  rtDocumentStart,
  rtOpenXMLDeclaration,
  rtXMLDeclarationAttribute,
  rtFinishXMLDeclarationClose,
  rtOpenElement,
  rtAttribute,
  rtFinishOpenElement,
  rtFinishOpenElementClose,
  rtCloseElement,
  rtText,
  rtEntityReference,
  rtCData,
  rtComment,
  rtProcessingInstruction,
  rtDocType,
};

struct TXMLReaderToken {
  TXMLReaderTokenType TokenType = TXMLReaderTokenType::rtDocumentStart;
  std::u16string TokenName;
  std::u16string TokenValue;
};

struct TXMLParseError {
  int ErrorCode = 0;
  std::u16string Reason;
  std::u16string URL;
  int64_t Line = 0;
  int64_t LinePos = 0;
  int64_t FilePos = 0;
};

// Entities by name with their replacement texts; starts with the five predefined ones.
class TXMLEntityList {
public:
  TXMLEntityList();
  void Clear();
  void Add(const std::u16string& aName, const std::u16string& aValue) { theEntities[aName] = aValue; }
  std::optional<std::u16string> Find(const std::u16string& aName) const;
  const std::map<std::u16string, std::u16string>& Items() const { return theEntities; }

private:
  std::map<std::u16string, std::u16string> theEntities;
};

struct TXMLReaderSettings {
  TXMLEntityList EntityList;
  // Code page of an encoding name the reader does not know itself, 0 when unknown. Only
  // single-byte pages are read.
  std::function<uint32_t(const std::u16string&)> CodePageOfName;
  void Assign(const TXMLReaderSettings& aSource) { *this = aSource; }
};

class TXMLReader {
public:
  TXMLReader();
  ~TXMLReader();
  TXMLReader(const TXMLReader&) = delete;
  TXMLReader& operator=(const TXMLReader&) = delete;

  TXMLReaderSettings& ReaderSettings() { return theSettings; }
  // aForceEncoding, when not empty, names the encoding regardless of the declaration.
  void InitStream(TStream& aStream, const std::u16string& aForceEncoding = u"", const std::u16string& aURL = u"");
  // The next token; false at the end of the document or at a parse error.
  bool ReadNextToken(const TXMLReaderToken*& aToken);
  // The fault of the input, null while there is none.
  const TXMLParseError* ParseError() const { return theParseError.get(); }
  int64_t ApproxStreamPosition() const { return theBytesRead; }
  int64_t StreamSize() const { return theStreamSize; }

  // Used by the expat callbacks.
  struct TState;

private:
  bool Feed();

  TXMLReaderSettings theSettings;
  std::unique_ptr<TState> theState;
  std::unique_ptr<TXMLParseError> theParseError;
  TXMLReaderToken theCurrent;
  TStream* theStream = nullptr;
  int64_t theBytesRead = 0;
  int64_t theStreamSize = 0;
  std::u16string theURL;
  bool theFinished = true;
};
