// The result export over the fake host: the workbook it writes, checked by the oracle, and
// what it does when the save or the host fails.

#include <gtest/gtest.h>

#include <functional>

#include "hostsim/HostAbi.h"
#include "hostsim/SolutionJson.h"
#include "platform/ole/ComObj.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "plugin/SvRkExport.h"
#include "tests/plugin/export/ExportHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using hostsim::ParseSolution;
using hostsim::TFakeKind;
using hostsim::THost;
using hostsim::TSolutionData;
using rktest::kOneDimensional;

constexpr TMaterialKinds kTwoDimensional = SetOf(TMaterialKind::mk2D);

class ResultExport : public ::testing::Test {
protected:
  // The list of message boxes outlives a test; without the reset, a box from an earlier test would
  // break the check that none was shown.
  void SetUp() override { win::ResetMessageBoxes(); }

  rktest::TExportLanguage theLanguage;
  rktest::TTempDir theDir;
};

// Materials St (1D, minimum 500), Al (1D, minimum 0), Gl (2D); sheets as given.
TSolutionData WithSheets(const std::string& aSheets) {
  // aSheets goes into the array as raw JSON: callers put the commas between sheets themselves, and
  // an empty text gives a solution without sheets.
  return ParseSolution(R"({"materials": [
      {"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 500},
      {"name": "Al", "group": "Aluminium", "kind": 1, "minWasteLength": 0},
      {"name": "Gl", "group": "Glass", "kind": 2, "minWasteLength": 100}],
    "sheets": [)" + aSheets + "]}");
}

// aFormats and aWastes are comma-separated JSON objects as Part and Waste build them; an empty
// text gives an empty array. No text is escaped here or in Part, so names and descriptions must
// not hold quotes or backslashes.
std::string Sheet(int64_t aId, const char* aMaterial, const std::string& aFormats, const std::string& aWastes,
                  uint32_t aLength = 600000) {
  return R"({"id": )" + std::to_string(aId) + R"(, "length": )" + std::to_string(aLength) + R"(, "material": ")" +
         aMaterial + R"(", "formats": [)" + aFormats + R"(], "wastes": [)" + aWastes + "]}";
}

std::string Part(const char* aDescription, uint32_t aLength, const char* aMaterial = "St") {
  return R"({"description": ")" + std::string(aDescription) + R"(", "length": )" + std::to_string(aLength) +
         R"(, "material": ")" + aMaterial + R"("})";
}

std::string Waste(uint32_t aLength) { return R"({"length": )" + std::to_string(aLength) + "}"; }

// The solution is loaded before the function returns because the temporary directory, and the
// generated file with it, goes away with dir.
TSolutionData Generated(int aParts) {
  rktest::TTempDir dir;
  const std::string file = dir.File("generated.json");
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/examples/gen_solution.py --parts " +
                               std::to_string(aParts) + " -o " + file),
            0);
  return hostsim::LoadSolution(file);
}

// Make is called only when the case's turn comes, so the table itself costs little although one
// entry runs an external generator and others read files.
struct TSolutionCase {
  const char* Name;
  std::function<TSolutionData()> Make;
  TMaterialKinds Kinds = kOneDimensional;
};

const TSolutionCase kSolutions[] = {
    {"the example", [] { return hostsim::LoadSolution(RK_SOURCE_DIR "/examples/solution.json"); }},
    {"an empty solution", [] { return TSolutionData{}; }},
    {"only two-dimensional sheets",
     [] { return WithSheets(Sheet(1, "Gl", Part("Pane", 1000, "Gl"), Waste(5000)) + "," + Sheet(2, "Gl", "", "")); }},
    {"kinds beyond the set's eight bits take no part",
     [] {
       TSolutionData data = WithSheets(Sheet(1, "St", Part("A", 100), "") + "," + Sheet(2, "Al", Part("B", 200, "Al"), "") +
                                       "," + Sheet(3, "Gl", Part("C", 300, "Gl"), ""));
       // The kinds are overwritten after parsing. With the set 0xFF, bits 0 to 7 are on: kinds 9
       // and 8 fall outside, kind 0 is inside, so only the third sheet, index 2, takes part.
       data.Materials[0].Kind = 9;
       data.Materials[1].Kind = 8;
       data.Materials[2].Kind = 0;
       return data;
     },
     0xFF},
    {"parts whose key texts collide stay apart",
     [] {
       // Group "a:1", length 2 and "d" join to "a:1:2:d"; group "a", length 1 and "2:d" join to
       // the very same text. Comparing joined keys alone would merge all three parts, while the
       // right answer is two kinds of part, the first counted twice.
       TSolutionData data = ParseSolution(R"({"materials": [
           {"name": "a:1", "group": "a:1", "kind": 1, "minWasteLength": 0},
           {"name": "a", "group": "a", "kind": 1, "minWasteLength": 0}],
         "sheets": [{"id": 1, "length": 100, "material": "a", "wastes": [], "formats": [
           {"description": "d", "length": 2, "material": "a:1"},
           {"description": "2:d", "length": 1, "material": "a"},
           {"description": "d", "length": 2, "material": "a:1"}]}]})");
       return data;
     }},
    {"materials of one group count as one",
     [] {
       // St and St2 share the group Steel, so part A of both sheets is one entry with count 2, and
       // so is the waste of 7. Part B exists in Aluminium twice and in Steel once, which must
       // remain two entries.
       return ParseSolution(R"({"materials": [
           {"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 0},
           {"name": "St2", "group": "Steel", "kind": 1, "minWasteLength": 0},
           {"name": "Al", "group": "Aluminium", "kind": 1, "minWasteLength": 0}],
         "sheets": [
           {"id": 1, "length": 100, "material": "St", "wastes": [{"length": 7}], "formats": [
             {"description": "A", "length": 2, "material": "St"}, {"description": "B", "length": 2, "material": "Al"}]},
           {"id": 2, "length": 100, "material": "St2", "wastes": [{"length": 7}], "formats": [
             {"description": "A", "length": 2, "material": "St2"}, {"description": "B", "length": 2, "material": "Al"},
             {"description": "B", "length": 2, "material": "St"}]}]})");
     }},
    {"the plotter's kinds changed to two-dimensional",
     [] {
       // Only the Gl sheets take part here. Their minimum is 100, so the waste of 100 counts and
       // that of 99 does not, and part P adds up over two sheets.
       return WithSheets(Sheet(1, "St", Part("A", 100), Waste(900)) + "," + Sheet(2, "Gl", Part("P", 400, "Gl"), Waste(100)) +
                         "," + Sheet(3, "Gl", Part("P", 400, "Gl"), Waste(99)));
     },
     kTwoDimensional},
    {"both kinds",
     [] { return WithSheets(Sheet(1, "St", Part("A", 100), "") + "," + Sheet(2, "Gl", Part("P", 400, "Gl"), "")); },
     static_cast<TMaterialKinds>(kOneDimensional | kTwoDimensional)},
    {"lengths of 2^31 and more",
     [] {
       // 2147483648 is 2^31 and 4294967295 is 2^32 - 1; held in a signed 32-bit integer, both
       // would turn negative.
       TSolutionData data = WithSheets(Sheet(7, "St", Part("Long", 2147483648u) + "," + Part("Longest", 4294967295u),
                                             Waste(4294967295u) + "," + Waste(2147483647u) + "," + Waste(2147483648u),
                                             4294967295u));
       // With the minimum at 2^31, the wastes 4294967295 and 2147483648 count and 2147483647 does
       // not. A signed comparison would get this wrong.
       data.Materials[0].MinWasteLength = 2147483648u;
       return data;
     }},
    {"wastes at the minimum count, one hundredth below not",
     [] {
       // St has the minimum 500: 500 and 501 count on the first sheet, 499 and 0 do not, and the
       // third sheet adds another 500. Al has the minimum 0, so even its waste of length 0 counts.
       return WithSheets(Sheet(1, "St", "", Waste(500) + "," + Waste(499) + "," + Waste(501) + "," + Waste(0)) + "," +
                         Sheet(2, "Al", "", Waste(0) + "," + Waste(12345)) + "," + Sheet(3, "St", "", Waste(500)));
     }},
    {"descriptions that differ only in case",
     [] {
       // Group and length are equal throughout, so letter case is all that tells these parts
       // apart. "Frame" comes back on the second sheet, after the other spellings.
       return WithSheets(Sheet(1, "St", Part("Frame", 12345) + "," + Part("frame", 12345) + "," + Part("FRAME", 12345), "") +
                         "," + Sheet(2, "St", Part("Frame", 12345), ""));
     }},
    {"descriptions of every length that differ in one code unit anywhere",
     [] {
       std::string parts;
       // Each size gives nine parts: for the first, middle and last position, the text, a copy
       // with Z there, and the text again. Size 3 gives "Zbc", "aZc" and "abZ" beside six times
       // "abc". A comparison that skips a position would merge a pair, and the repeated text must
       // still find its first entry. In the shortest sizes some positions coincide, which only
       // repeats a changed text.
       for (size_t size : {1, 2, 3, 4, 5, 7, 8, 9, 12, 13}) {
         const std::string text = std::string("abcdefghijklm").substr(0, size);
         for (size_t at : {size_t{0}, size / 2, size - 1}) {
           std::string changed = text;
           changed[at] = 'Z';
           for (const std::string& description : {text, changed, text})
             parts += (parts.empty() ? "" : ",") + Part(description.c_str(), 100);
         }
       }
       return WithSheets(Sheet(1, "St", parts, ""));
     }},
    {"one stock id used three times",
     [] {
       // Id 5 stands on the first, third and fourth sheets with id 6 in between, so its uses are
       // not all adjacent. The third sheet repeats the part of the first, the fourth brings a new
       // one.
       return WithSheets(Sheet(5, "St", Part("A", 100), "") + "," + Sheet(6, "Al", Part("A", 100, "Al"), "") + "," +
                         Sheet(5, "St", Part("A", 100), "") + "," + Sheet(5, "St", Part("B", 100), ""));
     }},
    {"a generated solution of 100,000 parts", [] { return Generated(100000); }},
};

// Every case writes to the same file, so from the second case on the export has to replace an
// existing workbook. The flags are compared with ExpectedExported first; the oracle then gets the
// flags actually seen, along with the workbook.
TEST_F(ResultExport, WritesTheAggregatedTablesOfEverySolution) {
  for (const TSolutionCase& c : kSolutions) {
    SCOPED_TRACE(c.Name);
    THost host(c.Make());
    const std::string file = theDir.File("result.xlsx");
    rktest::TExportOutcome outcome = rktest::ExportSolution(host, Utf8ToString(file), c.Kinds, theLanguage.Manager());
    // Stops the whole loop, since the checks below need a workbook from this very case and would
    // otherwise read the previous one.
    ASSERT_EQ(outcome.Result, TSvpResult::vprOK);
    EXPECT_TRUE(win::MessageBoxes().empty());
    EXPECT_EQ(outcome.Exported, rktest::ExpectedExported(host.Solution(), c.Kinds));
    EXPECT_EQ(rktest::CheckWorkbook(host.Solution(), file, c.Kinds, outcome.Exported), "");
  }
}

TEST_F(ResultExport, TheExampleReadsTheSameInLibreOffice) {
  THost host(hostsim::LoadSolution(RK_SOURCE_DIR "/examples/solution.json"));
  const std::string file = theDir.File("example.xlsx");
  rktest::TExportOutcome outcome =
      rktest::ExportSolution(host, Utf8ToString(file), kOneDimensional, theLanguage.Manager());
  ASSERT_EQ(outcome.Result, TSvpResult::vprOK);
  // The last argument adds --libreoffice to the checker's command line; the other tests leave it
  // off.
  EXPECT_EQ(rktest::CheckWorkbook(host.Solution(), file, kOneDimensional, outcome.Exported, true), "");
}

// A counter-check for the tests that want an empty report. The workbook is written for
// one-dimensional sheets alone, but the oracle is told that both kinds took part and that sheets
// "0 1" were flagged, so it must object.
TEST_F(ResultExport, TheOracleNoticesAWrongExpectation) {
  THost host(WithSheets(Sheet(1, "St", Part("A", 100), "") + "," + Sheet(2, "Gl", Part("P", 400, "Gl"), "")));
  const std::string file = theDir.File("result.xlsx");
  rktest::TExportOutcome outcome = rktest::ExportSolution(host, Utf8ToString(file), kOneDimensional, theLanguage.Manager());
  ASSERT_EQ(outcome.Result, TSvpResult::vprOK);
  const TMaterialKinds both = kOneDimensional | kTwoDimensional;
  EXPECT_NE(rktest::CheckWorkbook(host.Solution(), file, both, rktest::ExpectedExported(host.Solution(), both)), "");
}

// The length appears as a plain unsigned number, up to 4294967295. An empty description still
// leaves its colon at the end, and a waste key has no third part at all.
TEST(ResultRecords, KeysJoinGroupLengthAndDescriptionWithColons) {
  const std::u16string steel = u"Steel";
  EXPECT_EQ(TCutInfo(steel, 250000, u"Frame").Key(), u"Steel:250000:Frame");
  EXPECT_EQ(TCutInfo(steel, 4294967295u, u"").Key(), u"Steel:4294967295:");
  EXPECT_EQ(TWasteInfo(steel, 1200).Key(), u"Steel:1200");
}

}  // namespace
