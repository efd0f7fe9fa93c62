/*
 * Checks the language compiler in two ways: by calling CompileLanguages on small source files, and
 * by running the rk_langc program on them. Both start from the same English and Polish texts,
 * which are valid together. The fault cases append to one of them or replace it, and then expect
 * an error at an exact line, so a line added to or taken from the shared texts shifts the expected
 * numbers. The sources are written to a scratch folder, whose path is part of the expected
 * messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "tools/LangCompiler.h"

namespace {

const std::string kCompiler = RK_BINARY_DIR "/tools/rk_langc";

std::string Header(const char* aName, const char* aTag, int aId, bool aDefault) {
  return std::string("# test\nname = \"") + aName + "\"\nsymbol = XYZ\ntag = " + aTag + "\nid = " + std::to_string(aId) +
         "\ndefault = " + (aDefault ? "yes" : "no") + "\n";
}

const std::string kEnglish = Header("English", "en_US", 1033, true) +
                             "\n22 = \"Title\"\n434 = \"Cannot save \\\"%s\\\".\"\n"
                             "1001 cLangCrashTitleBar = \"%appname%\"\n";                      // lines 8 to 10
const std::string kPolish = Header("Polski", "pl_PL", 1045, false) +
                            "22 = \"Tytuł\"\n434 = \"Nie można zapisać \\\"%s\\\".\"\n"
                            "1001 cLangCrashTitleBar = \"%appname%\"\n";                       // lines 7 to 9

TEST(LangCompiler, SourcesBecomeLanguagesAndCaptionsInAFixedOrder) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("en.lang"), kEnglish);
  rktest::WriteText(dir.File("pl.lang"), kPolish);
  TQdwTranslations data;
  // The default language is given second here, so finding it first in the result shows that the
  // order does not come from the arguments.
  CompileLanguages({dir.File("pl.lang"), dir.File("en.lang")}, data);
  ASSERT_EQ(data.Languages().Count(), 2);
  EXPECT_EQ(data.Languages()[0]->Name(), u"English");  // the default first
  EXPECT_TRUE(data.Languages()[0]->Default());
  EXPECT_EQ(data.Languages()[1]->Tag(), "pl_PL");
  EXPECT_EQ(data.Languages()[1]->Id(), 1045u);
  // Three ids, 22, 434 and 1001, each present in both languages, make three captions and not six.
  ASSERT_EQ(data.Captions().Count(), 3);
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[0], 434u), u"Cannot save \"%s\".");
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[1], "cLangCrashTitleBar"), u"%appname%");
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[1], 22u), u"Tytuł");
}

TEST(LangCompiler, FaultsAreReportedWithFileAndLine) {
  struct TCase {
    const char* What;
    std::string English;
    std::string Polish;
    std::string Where;  // "en" or "pl", then ":line:"
  } cases[] = {
      {"an unparsable line", kEnglish + "oops\n", kPolish, "en.lang:11:"},
      {"a text without quotes", kEnglish, kPolish + "5 = x\n", "pl.lang:10:"},
      {"an unknown escape", kEnglish + "5 = \"a\\qb\"\n", kPolish, "en.lang:11:"},
      {"a duplicate id", kEnglish + "22 = \"Again\"\n", kPolish, "en.lang:11:"},
      {"a duplicate name", kEnglish + "7 cLangCrashTitleBar = \"x\"\n", kPolish, "en.lang:11:"},
      {"a caption missing in a language", kEnglish + "5 = \"Five\"\n", kPolish, "pl.lang:9:"},
      {"a caption only in a language", kEnglish, kPolish + "5 = \"Pięć\"\n", "pl.lang:10:"},
      {"the same id under another name", kEnglish,
       Header("Polski", "pl_PL", 1045, false) + "22 = \"T\"\n434 = \"%s\"\n1001 cLangOther = \"%appname%\"\n", "pl.lang:9:"},
      {"other format placeholders", kEnglish, Header("Polski", "pl_PL", 1045, false) + "22 = \"Tytuł\"\n434 = \"%d\"\n", "pl.lang:8:"},
      {"other named placeholders", kEnglish,
       Header("Polski", "pl_PL", 1045, false) + "22 = \"T\"\n434 = \"%s\"\n1001 cLangCrashTitleBar = \"%app%\"\n", "pl.lang:9:"},
      {"no default", Header("English", "en_US", 1033, false) + "22 = \"T\"\n", Header("Polski", "pl_PL", 1045, false), "en.lang:6:"},
      {"two defaults", kEnglish, Header("Polski", "pl_PL", 1045, true), "pl.lang:6:"},
      {"a missing language field", "name = \"E\"\nsymbol = E\ntag = e\ndefault = yes\n", kPolish, "en.lang:4:"},
  };
  // A fresh folder and a fresh data object for each case keep one fault from showing up in the
  // next.
  for (const auto& c : cases) {
    rktest::TTempDir dir;
    rktest::WriteText(dir.File("en.lang"), c.English);
    rktest::WriteText(dir.File("pl.lang"), c.Polish);
    TQdwTranslations data;
    try {
      CompileLanguages({dir.File("en.lang"), dir.File("pl.lang")}, data);
      ADD_FAILURE() << c.What << ": no error";
    } catch (const ELangCompileError& e) {
      const std::string message = StringToUtf8(e.Message());
      // rfind with start 0 can match only at the beginning, so this asks whether the message
      // starts with the full path and line; the wording after it is left open.
      EXPECT_EQ(message.rfind(dir.Path() + "/" + c.Where, 0), 0u) << c.What << ": " << message;
    }
  }
}

TEST(LangCompiler, TheProgramKeepsTheOldFileOnErrorAndGivesEqualBytesForEqualSources) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("en.lang"), kEnglish);
  rktest::WriteText(dir.File("pl.lang"), kPolish);
  const std::string sources = " " + dir.File("en.lang") + " " + dir.File("pl.lang");
  ASSERT_EQ(rktest::RunCommand(kCompiler + " -o " + dir.File("a.mld") + sources), 0);
  // The same sources in the opposite order must give the same bytes.
  ASSERT_EQ(rktest::RunCommand(kCompiler + " -o " + dir.File("b.mld") + " " + dir.File("pl.lang") + " " + dir.File("en.lang")), 0);
  const auto built = rktest::ReadBytes(dir.File("a.mld"));
  EXPECT_EQ(rktest::ReadBytes(dir.File("b.mld")), built);

  rktest::WriteText(dir.File("pl.lang"), kPolish + "oops\n");
  std::string output;
  // RunCommand collects standard output only, so the error text has to be redirected into it.
  EXPECT_EQ(rktest::RunCommand(kCompiler + " -o " + dir.File("a.mld") + sources + " 2>&1", &output), 1);
  EXPECT_NE(output.find(dir.File("pl.lang") + ":10: "), std::string::npos) << output;
  EXPECT_EQ(rktest::ReadBytes(dir.File("a.mld")), built);
  // The failed run may leave no partial or temporary file beside the earlier results.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.mld", "b.mld", "en.lang", "pl.lang"}));
}

}  // namespace
