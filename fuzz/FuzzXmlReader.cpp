// The XML reader with its shipped limits, pulled token by token to the end of the input:
// any input ends either cleanly or with a parse error, never by a crash or an exception.

#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TReadOnlyMemoryStream stream(aData, aSize);
  TXMLReader reader;
  // A single-byte page, a multi-byte page (refused) and unknown names.
  reader.ReaderSettings().CodePageOfName = [](const std::u16string& aName) -> uint32_t {
    if (aName == u"windows-1250") return 1250;
    if (aName == u"cp850") return 850;
    if (aName == u"shift_jis") return 932;
    return 0;
  };
  reader.InitStream(stream);
  const TXMLReaderToken* token = nullptr;
  int64_t tokens = 0;
  while (reader.ReadNextToken(token)) {
    rkfuzz::Check(token != nullptr, "a token was announced but not given");
    ++tokens;
  }
  rkfuzz::Check(token == nullptr, "the end of the document left a token behind");
  return 0;
}
