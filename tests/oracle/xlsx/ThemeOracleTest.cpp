/*
 * Saves a one-cell workbook and has check_theme.py compare its theme with a fixed one. The second
 * test turns the question round: it damages the theme in three ways and expects the script to
 * object each time, which shows that a pass in the first test means something.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// Runs check_theme.py on a workbook or a theme part; answers its status and its report.
int CheckTheme(const std::string& aFile, std::string& aReport) {
  // The single quotes keep a path with spaces together as one argument.
  return xlsxtest::RunOracleScript("check_theme.py", "'" + aFile + "'", aReport);
}

class ThemeOracle : public ::testing::Test {
protected:
  void SetUp() override {
    TWbExport book;
    book.AddWorkSheet(u"Sheet")->AddRow()->AddCellNumber(1, 0);
    // A failed ASSERT in SetUp keeps the test body from running. GoogleTest makes a new fixture
    // for each test, so both save their own workbook.
    ASSERT_TRUE(book.SaveToFile(theDir.File16("book.xlsx"), false));
  }

  rktest::TTempDir theDir;
};

TEST_F(ThemeOracle, TheThemeIsTheFixedOneElementByElement) {
  std::string report;
  EXPECT_EQ(CheckTheme(theDir.File("book.xlsx"), report), 0) << report;
}

TEST_F(ThemeOracle, TheOracleNoticesAChangedValueAMissingElementAndAnExtraAttribute) {
  const std::string theme = xlsxtest::Entry(theDir.File("book.xlsx"), "xl/theme/theme1.xml");
  const struct {
    const char* From;
    const char* To;
    const char* Report;
  } cases[] = {
      {"<a:srgbClr val=\"F79646\"/>", "<a:srgbClr val=\"F79647\"/>",
       "/a:theme/a:themeElements[0]/a:clrScheme[0]/a:accent6[9]/a:srgbClr[0]: attributes"},
      {"<a:objectDefaults/>", "", "/a:theme: 2 children"},
      {"<a:bevelT w=\"63500\" h=\"25400\"/>", "<a:bevelT w=\"63500\" h=\"25400\" prst=\"circle\"/>",
       "a:bevelT[0]: attributes"},
  };
  for (const auto& c : cases) {
    // Each case starts from the intact text, so the changes do not add up.
    std::string changed = theme;
    const size_t at = changed.find(c.From);
    // Without this check a pattern that no longer occurs would make replace throw instead of
    // naming the pattern.
    ASSERT_NE(at, std::string::npos) << c.From;
    changed.replace(at, std::strlen(c.From), c.To);
    rktest::WriteText(theDir.File("theme1.xml"), changed);
    std::string report;
    EXPECT_EQ(CheckTheme(theDir.File("theme1.xml"), report), 1) << c.From;
    // Python also exits with 1 on an uncaught exception, so the status alone does not prove that
    // the right difference was found.
    EXPECT_NE(report.find(c.Report), std::string::npos) << report;
  }
}

}  // namespace
