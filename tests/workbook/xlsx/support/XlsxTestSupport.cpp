/*
 * Starts and stops the library around a test program, and inspects written packages through
 * outside programs: unzip lists the entries, and Python reads them or runs the oracle scripts.
 * Paths and names are put between single quotes for the shell, so they must not contain one
 * themselves. Most helpers report trouble as a test failure, while RunOracleScript hands the exit
 * status to its caller.
 */
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestSupport.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/WbExport_Vcl.h"

namespace xlsxtest {
namespace {

class TLibraryEnvironment : public testing::Environment {
public:
  void SetUp() override {
    WbExportStart();
    WbExportVclStart();
    WbExportDateFormat = u"%sysdate%";
    WbExportTimeFormat = u"%systime%";
  }
  // Stops in the reverse order of the starts.
  void TearDown() override {
    WbExportVclStop();
    WbExportStop();
  }
};

}  // namespace

bool RegisterLibraryEnvironment() {
  // A local static is initialised once however many test files call this, so the library is not
  // started twice.
  static const bool registered = [] {
    // GoogleTest takes ownership of the environment and deletes it.
    testing::AddGlobalTestEnvironment(new TLibraryEnvironment());
    return true;
  }();
  return registered;
}

std::vector<std::string> EntryNames(const std::string& aArchive) {
  std::string output;
  EXPECT_EQ(rktest::RunCommand("unzip -Z1 '" + aArchive + "'", &output), 0);
  std::vector<std::string> names;
  size_t start = 0;
  // unzip prints one name per line; empty lines are skipped.
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) names.push_back(output.substr(start, end - start));
  return names;
}

// unzip reads brackets in a name as a pattern, so Python's zipfile fetches the entry.
std::string Entry(const std::string& aArchive, const std::string& aName) {
  std::string output;
  // Writing to stdout.buffer passes the entry's bytes on without text encoding or newline changes.
  const std::string program =
      "import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))";
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 -c '" + program + "' '" + aArchive + "' '" + aName + "'", &output), 0)
      << aName;
  return output;
}

int Occurrences(const std::string& aText, const std::string& aNeedle) {
  int count = 0;
  // Continues behind the match, so matches do not overlap: "aa" occurs once in "aaa". aNeedle
  // needs at least one character, since its length moves the search on.
  for (size_t at = aText.find(aNeedle); at != std::string::npos; at = aText.find(aNeedle, at + aNeedle.size())) ++count;
  return count;
}

std::string PngBytes() {
  static constexpr unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0xF8, 0xCF, 0x50, 0x0F, 0x00, 0x03, 0x86, 0x01, 0x80,
      0x5A, 0x34, 0x7D, 0x6B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is given explicitly because the picture contains zero bytes.
  return std::string(reinterpret_cast<const char*>(kPng), sizeof(kPng));
}

int RunOracleScript(const std::string& aScript, const std::string& aArguments, std::string& aOutput) {
  return rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/xlsx/" + aScript + " " + aArguments + " 2>&1",
                            &aOutput);
}

void CheckWithOracleScript(TWbExport& aBook, const rktest::TTempDir& aDir, const std::string& aScript,
                           const std::string& aArguments) {
  // Leaves this function at once if saving fails, so the script does not run on a missing book.
  ASSERT_TRUE(aBook.SaveToFile(aDir.File16("book.xlsx"), false));
  std::string output;
  EXPECT_EQ(RunOracleScript(aScript, "'" + aDir.File("book.xlsx") + "' " + aArguments, output), 0) << output;
}

void CheckWithOracleScript(TWbExport& aBook, const std::string& aScript, const std::string& aExpected) {
  rktest::TTempDir dir;
  if (aExpected.empty()) return CheckWithOracleScript(aBook, dir, aScript);
  SCOPED_TRACE(aExpected);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the script reads it.
  std::ofstream(dir.File("expected.tsv")) << aExpected;
  CheckWithOracleScript(aBook, dir, aScript, "'" + dir.File("expected.tsv") + "'");
}

}  // namespace xlsxtest
