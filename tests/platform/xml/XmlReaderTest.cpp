#include "platform/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

const std::string kFixtures = RK_SOURCE_DIR "/tests/platform/xml/fixtures/";

struct TRead {
  std::vector<TXMLReaderToken> Tokens;
  bool Failed = false;
};

TRead ReadAll(std::string_view aBytes) {
  TReadOnlyMemoryStream stream(aBytes.data(), aBytes.size());
  TXMLReader reader;
  reader.InitStream(stream);
  TRead read;
  const TXMLReaderToken* token = nullptr;
  while (reader.ReadNextToken(token)) read.Tokens.push_back(*token);
  read.Failed = reader.ParseError() != nullptr;
  return read;
}

TEST(XmlReader, AnEntityDeclarationCutOffAfterAnAmpersandIsAParseError) {
  const std::vector<uint8_t> bytes = rktest::ReadBytes(kFixtures + "entity_declaration_cut_after_ampersand.xml");
  const TRead read = ReadAll(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(read.Failed);
}

TEST(XmlReader, AnInternalEntityIsReportedUnexpanded) {
  const TRead read = ReadAll("<!DOCTYPE d [<!ENTITY e \"v\">]><d>&e;</d>");
  ASSERT_FALSE(read.Failed);
  bool found = false;
  for (const auto& token : read.Tokens)
    if (token.TokenType == TXMLReaderTokenType::rtEntityReference) {
      EXPECT_EQ(token.TokenName, u"e");
      EXPECT_EQ(token.TokenValue, u"v");
      found = true;
    }
  EXPECT_TRUE(found);
}

}  // namespace
