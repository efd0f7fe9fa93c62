/*
 * Checks how JSON text becomes solution data and how bad text is refused. The helpers build a
 * document around one valid material, so that a case has to spell out only the part it is about.
 * ParseSolution either returns the filled structure or throws ESolutionFormat, whose message
 * starts with the path of the offending field. The remaining cases check the line number in syntax
 * errors, loading from a file, and that the stored example still equals its generator's output.
 */
#include "hostsim/SolutionJson.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

using hostsim::ESolutionFormat;
using hostsim::ParseSolution;

namespace {

// This is a member of an object, not a whole document: WithSheets adds the braces around it.
// Sheets and formats refer to the material by its name "St".
const char* const kMaterials =
    R"("materials": [{"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 500}])";

// aSheets is the inside of the array, so several sheets are passed as one text with commas between
// them.
std::string WithSheets(const std::string& aSheets) {
  return std::string("{") + kMaterials + R"(, "sheets": [)" + aSheets + "]}";
}

// The format's length 4294967295 is 2^32 - 1, the largest value the field accepts, so a valid read
// also covers the upper limit.
const char* const kSheet =
    R"({"id": 7, "length": 600000, "material": "St",
        "formats": [{"description": "Post", "length": 4294967295, "material": "St"}],
        "wastes": [{"length": 500}]})";

}  // namespace

// The second sheet holds the other extremes: the lowest 64-bit id, length 0 and empty arrays, all
// of which are valid.
TEST(SolutionJson, ReadsEveryFieldOfTheForm) {
  auto data = ParseSolution(WithSheets(std::string(kSheet) + "," +
                                       R"({"id": -9223372036854775808, "length": 0,
                                           "material": "St", "formats": [], "wastes": []})"));
  // The counts are asserted before indexing, since reading past a vector's end would be undefined.
  ASSERT_EQ(data.Materials.size(), 1u);
  EXPECT_EQ(data.Materials[0].Name, u"St");
  EXPECT_EQ(data.Materials[0].Group, u"Steel");
  EXPECT_EQ(data.Materials[0].Kind, 1);
  EXPECT_EQ(data.Materials[0].MinWasteLength, 500u);
  ASSERT_EQ(data.Sheets.size(), 2u);
  const auto& sheet = data.Sheets[0];
  EXPECT_EQ(sheet.Id, 7);
  EXPECT_EQ(sheet.Length, 600000u);
  ASSERT_EQ(sheet.Formats.size(), 1u);
  EXPECT_EQ(sheet.Formats[0].Description, u"Post");
  EXPECT_EQ(sheet.Formats[0].Length, 4294967295u);
  // The parsed format does not keep the name: "St" has become 0, its index in Materials.
  EXPECT_EQ(sheet.Formats[0].Material, 0u);
  ASSERT_EQ(sheet.Wastes.size(), 1u);
  EXPECT_EQ(sheet.Wastes[0].Length, 500u);
  EXPECT_EQ(data.Sheets[1].Id, INT64_MIN);
}

// Each expected message is only a beginning, so a case may leave out the tail, such as the JSON
// parser's own wording after "not a JSON text: ".
TEST(SolutionJson, BadInputsNameTheFieldAndWhere) {
  struct Case {
    std::string json;
    std::string message;
  };
  // The object is left open on purpose. Each case appends its "formats" and the closing brace,
  // which keeps the other fields valid.
  const std::string sheetStart = R"({"id": 7, "length": 600000, "material": "St", "wastes": [], )";
  // Numbers fail in two ways. 1e400 and -1e999 do not fit a double and are reported as too large,
  // with their original spelling. 4294967296 and 9223372036854775808 do fit one but lie one above
  // the limits of their fields, so they get the range message. The misspelt "lenght" is intended:
  // the unknown name has to be reported, not the "length" that is missing because of it. In the
  // last case the path points at the second of the two equal names.
  const Case cases[] = {
      {"not json", "not a JSON text: "},
      {"", "not a JSON text: "},
      {WithSheets(sheetStart + R"("formats": [{"description": "P", "length": 1, "material": "St"},
                                              {"description": "P", "length": 1e400, "material": "St"}]})"),
       "sheets[0].formats[1].length: number too large, got 1e400"},
      {R"({"materials": [{"name": "St", "group": "Steel", "kind": -1e999, "minWasteLength": 0}], "sheets": []})",
       "materials[0].kind: number too large, got -1e999"},
      {R"({"materials": []})", "sheets: missing field"},
      {"[]", "expected an object, got []"},
      {WithSheets(R"({"id": 7, "length": 1, "material": "St", "formats": []})"),
       "sheets[0].wastes: missing field"},
      {WithSheets(sheetStart + R"("formats": [{"description": "P", "length": -5, "material": "St"}]})"),
       "sheets[0].formats[0].length: expected a length in hundredths from 0 to 4294967295, got -5"},
      {WithSheets(sheetStart + R"("formats": [{"description": "P", "length": 4294967296, "material": "St"}]})"),
       "sheets[0].formats[0].length: expected a length in hundredths from 0 to 4294967295, got 4294967296"},
      {WithSheets(sheetStart + R"("formats": [{"description": "P", "length": 1.5, "material": "St"}]})"),
       "sheets[0].formats[0].length: expected a length in hundredths from 0 to 4294967295, got 1.5"},
      {WithSheets(sheetStart + R"("formats": [{"description": 12, "length": 1, "material": "St"}]})"),
       "sheets[0].formats[0].description: expected a text, got 12"},
      {WithSheets(sheetStart + R"("formats": [{"description": "P", "length": 1, "material": "Al"}]})"),
       "sheets[0].formats[0].material: no material named \"Al\""},
      {WithSheets(sheetStart + R"("formats": {}})"), "sheets[0].formats: expected an array, got {}"},
      {WithSheets(R"({"id": "7", "length": 1, "material": "St", "formats": [], "wastes": []})"),
       "sheets[0].id: expected a stock sheet id from -9223372036854775808 to 9223372036854775807, got \"7\""},
      {WithSheets(R"({"id": 9223372036854775808, "length": 1, "material": "St", "formats": [], "wastes": []})"),
       "sheets[0].id: expected a stock sheet id"},
      {WithSheets(R"({"id": 7, "length": 1, "material": "St", "formats": [], "wastes": [{"lenght": 1}]})"),
       "sheets[0].wastes[0].lenght: unknown field"},
      {R"({"materials": [{"name": "St", "group": "Steel", "kind": 3, "minWasteLength": 0}], "sheets": []})",
       "materials[0].kind: expected a material kind from 0 to 2, got 3"},
      {R"({"materials": [{"name": "St", "group": "Steel", "kind": 1, "minWasteLength": "5"}], "sheets": []})",
       "materials[0].minWasteLength: expected a length in hundredths from 0 to 4294967295, got \"5\""},
      {R"({"materials": [{"name": "St", "group": "A", "kind": 1, "minWasteLength": 0},
                         {"name": "St", "group": "B", "kind": 1, "minWasteLength": 0}], "sheets": []})",
       "materials[1].name: a second material named \"St\""},
  };
  for (const auto& c : cases) {
    try {
      ParseSolution(c.json);
      // Records the failure and goes on, so one accepted text does not hide the results of the
      // later cases.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const ESolutionFormat& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.json;
    }
  }
}

TEST(SolutionJson, SyntaxErrorsTellTheLine) {
  try {
    ParseSolution("{\n  \"materials\": [,]\n}");
    FAIL();
  } catch (const ESolutionFormat& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

TEST(SolutionJson, AnUnreadableFileIsAFormatError) {
  rktest::TTempDir dir;
  // A missing file raises the same exception type as bad content, so a caller can handle both with
  // one catch.
  EXPECT_THROW(hostsim::LoadSolution(dir.File("missing.json")), ESolutionFormat);
}

// The two are compared byte for byte. A change to the example therefore has to be made in the
// generator and its output stored again, or this fails.
TEST(SolutionJson, TheExampleIsWhatItsGeneratorWrites) {
  std::string generated;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/examples/gen_solution.py", &generated), 0);
  EXPECT_EQ(generated, rktest::ReadText(RK_SOURCE_DIR "/examples/solution.json"));
}
