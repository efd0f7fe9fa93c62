// sarvel-sim export: what it refuses before the plug-in is ever asked.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Runs the simulator through the shell with stderr folded into stdout, so that aOutput holds
// messages from both. A normal exit gives the exit code. Any other end gives the raw wait status,
// since WEXITSTATUS has meaning only after WIFEXITED.
int RunExport(const std::string& aArguments, std::string* aOutput) {
  const int status =
      rktest::RunCommand(std::string(RK_SARVEL_SIM) + " export " + aArguments + " 2>&1", aOutput);
  return WIFEXITED(status) ? WEXITSTATUS(status) : status;
}

// Valid by itself, so a case that uses it can fail only through its sheet.
const char* const kMaterial = R"({"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 500})";

// Wraps the two texts as the contents of the arrays. An empty aSheet gives an empty "sheets"
// array, which the case about the material kind relies on.
std::string Solution(const std::string& aMaterial, const std::string& aSheet) {
  return std::string(R"({"materials": [)") + aMaterial + R"(], "sheets": [)" + aSheet + "]}";
}

// Bad input has to end with status 2, a message that holds both the path of the bad field and the
// name of the file, and no output file.
TEST(SarvelSimExport, BrokenSolutionsAreRefusedAndNothingIsWritten) {
  struct TCase {
    const char* what;
    std::string json;
    const char* says;
  };
  // Each text departs from the form in one place, so the expected message can name one field. In
  // the last case 600000 is in range but quoted, and the message repeats the quotes to show that
  // the type is wrong.
  const TCase cases[] = {
      {"not JSON", "{\"materials\": [", "not a JSON text"},
      {"missing field", Solution(kMaterial, R"({"id": 1, "length": 600000, "material": "St", "formats": []})"),
       "sheets[0].wastes: missing field"},
      {"negative length",
       Solution(kMaterial, R"({"id": 1, "length": 600000, "material": "St", "formats": [],
                               "wastes": [{"length": -1}]})"),
       "sheets[0].wastes[0].length: expected a length in hundredths from 0 to 4294967295, got -1"},
      {"kind out of range", Solution(R"({"name": "St", "group": "Steel", "kind": 7, "minWasteLength": 0})", ""),
       "materials[0].kind: expected a material kind from 0 to 2, got 7"},
      {"string for a number",
       Solution(kMaterial, R"({"id": 1, "length": "600000", "material": "St", "formats": [], "wastes": []})"),
       "sheets[0].length: expected a length in hundredths from 0 to 4294967295, got \"600000\""},
  };
  rktest::TTempDir dir;
  for (const TCase& c : cases) {
    // Every case overwrites the same file, so the directory listing below has one expected value
    // for all of them.
    rktest::WriteText(dir.File("solution.json"), c.json);
    std::string output;
    EXPECT_EQ(RunExport(dir.File("solution.json") + " " + dir.File("out.xlsx"), &output), 2) << c.what;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.what << ": " << output;
    EXPECT_NE(output.find(dir.File("solution.json")), std::string::npos) << c.what << ": " << output;
    // The listing must match exactly, so a leftover under any other name would fail here as well
    // as out.xlsx.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"solution.json"}) << c.what;
  }
}

// Both kinds of mistake end with status 2: a malformed command line prints the usage, while a
// well-formed one with an unreadable input names the file problem instead.
TEST(SarvelSimExport, BadArgumentsShowTheUsage) {
  rktest::TTempDir dir;
  // The list covers too few and too many names, a language that is no number, one that is 2^32 and
  // so just past 32 bits, an option without its value and an unknown option. This code creates
  // neither a.json nor b.xlsx: the usage must come from the arguments alone.
  for (const char* arguments : {"", "a.json", "a.json b.xlsx c", "a.json b.xlsx --language x",
                                "a.json b.xlsx --language 4294967296", "a.json b.xlsx --library",
                                "a.json b.xlsx --bogus 1"}) {
    std::string output;
    EXPECT_EQ(RunExport(arguments, &output), 2) << arguments;
    EXPECT_NE(output.find("usage: "), std::string::npos) << arguments << ": " << output;
  }
  std::string output;
  EXPECT_EQ(RunExport(dir.File("missing.json") + " " + dir.File("out.xlsx"), &output), 2);
  EXPECT_NE(output.find("cannot read the file"), std::string::npos) << output;
  EXPECT_TRUE(dir.Entries().empty());
}

// Returns the rest of the line after a label, without the blanks that pad the column: "Result:
// vprOK\n" gives "vprOK". A missing label gives an empty text. On a last line without a newline
// the count becomes huge and substr stops at the end of the text.
std::string LineOf(const std::string& aOutput, const std::string& aLabel) {
  const size_t at = aOutput.find(aLabel);
  if (at == std::string::npos) return {};
  const size_t start = aOutput.find_first_not_of(' ', at + aLabel.size());
  return aOutput.substr(start, aOutput.find('\n', start) - start);
}

TEST(SarvelSimExport, TheExampleBecomesTheWorkbookTheOracleExpects) {
  rktest::TTempDir dir;
  std::string output;
  // An assertion, because everything below needs the workbook and the printed lines of a
  // successful run.
  ASSERT_EQ(RunExport(RK_SOURCE_DIR "/examples/solution.json " + dir.File("result.xlsx"), &output), 0) << output;
  EXPECT_EQ(LineOf(output, "Result:"), "vprOK");
  EXPECT_EQ(LineOf(output, "Extension:"), ".xlsx Rendal Koviant");
  std::string report;
  // The Python script judges the workbook against the same example, the .mld file from the build
  // directory and the sheets the simulator says it exported. That last value stands in single
  // quotes to reach the script as one argument even with blanks in it. The script's output is kept
  // to explain a failure.
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/check_export.py " RK_SOURCE_DIR
                               "/examples/solution.json " + dir.File("result.xlsx") +
                               " --mld " RK_BINARY_DIR "/RendalKoviant.mld --exported '" +
                               LineOf(output, "Exported sheets:") + "' 2>&1",
                               &report),
            0)
      << report;
}

// The output directory does not exist, so the input is read but the save fails. That is status 1,
// apart from the 2 for bad input or arguments. Language 1045 is the Windows id for Polish
// (0x0415), which is why the expected message is Polish.
TEST(SarvelSimExport, AFailedSaveIsAFailure) {
  rktest::TTempDir dir;
  std::string output;
  EXPECT_EQ(RunExport(RK_SOURCE_DIR "/examples/solution.json " + dir.File("missing/result.xlsx") + " --language 1045",
                      &output),
            1);
  EXPECT_EQ(LineOf(output, "Result:"), "vprFailed");
  EXPECT_EQ(LineOf(output, "Exported sheets:"), "none");
  EXPECT_NE(output.find("Nie można zapisać pliku"), std::string::npos) << output;
  EXPECT_TRUE(dir.Entries().empty());
}

// Asking for help is a success with status 0, unlike the usage shown for bad arguments. The field
// names and the upper limit for lengths are looked for so that the help keeps up with the JSON
// form.
TEST(SarvelSimExport, HelpDescribesTheJsonForm) {
  std::string output;
  EXPECT_EQ(rktest::RunCommand(std::string(RK_SARVEL_SIM) + " --help", &output), 0);
  for (const char* text : {"sarvel-sim export SOLUTION.json OUT.xlsx", "\"materials\"", "\"minWasteLength\"",
                           "\"sheets\"", "\"formats\"", "\"wastes\"", "4294967295"}) {
    EXPECT_NE(output.find(text), std::string::npos) << text;
  }
}

}  // namespace
