// The crash reporter's texts, with the fixture language file beside the test program.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/crash/CrashReporter.h"
#include "platform/crash/CrashSettings.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Module.h"
#include "plugin/CrashReportQdw.h"
#include "plugin/PluginUnits.h"
#include "plugin/SvRkDataModule.h"
#include "tests/support/TestSupport.h"

namespace {

using crash::TCrashText;

// read_mld.py's English texts, by key.
std::map<std::string, std::u16string> OracleTexts() {
  // The script prints one text per line as key, tab, value, so a text must not contain a line
  // break.
  std::string out;
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 -c 'import sys; sys.path.insert(0, \"" RK_SOURCE_DIR
                               "/tests/oracle\"); from read_mld import CRASH_TEXTS\n"
                               "for k, v in CRASH_TEXTS.items(): print(k + \"\\t\" + v)'",
                               &out),
            0);
  std::map<std::string, std::u16string> texts;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Only the first tab separates; any later one stays part of the text.
    const size_t tab = line.find('\t');
    texts[line.substr(0, tab)] = Utf8ToString(line.substr(tab + 1));
  }
  EXPECT_EQ(texts.size(), 42u);
  return texts;
}

class CrashTexts : public ::testing::Test {
protected:
  void SetUp() override {
    StartPluginUnits();
    // A marker that no language supplies. The settings are shared by the whole process, so it is
    // set again before each test, and ExpectSettings can then tell whether a refresh overwrote it.
    crash::ModuleSettings().SetText(TCrashText::ctAuthMsg, u"untouched");
  }
  // Runs after the test body's locals are gone, so a data module made there must have cleared the
  // global pointer in its destruction.
  void TearDown() override { EXPECT_EQ(dmSvRkMain, nullptr); }

  // Every refreshed setting is the text of its key in aTexts, the authentication message
  // is left alone.
  static void ExpectSettings(const std::map<std::string, std::u16string>& aTexts, const std::u16string& aPrefix) {
    int refreshed = 0;
    for (size_t i = 0; i < crash::kCrashTextCount; ++i) {
      const auto setting = static_cast<TCrashText>(i);
      if (setting == TCrashText::ctAuthMsg) continue;
      // The key is a fixed prefix plus the setting's name, as in "cLangCrashSendBtnCaption" for
      // ctSendBtnCaption.
      const std::string key = std::string("cLangCrash") + crash::CrashTextName(setting);
      ASSERT_EQ(aTexts.count(key), 1u) << key;
      // The fixture's Polish texts are the English ones with "PL " in front, so one table serves
      // both languages.
      EXPECT_EQ(crash::ModuleSettings().Text(setting), aPrefix + aTexts.at(key)) << key;
      ++refreshed;
    }
    // Guards against a loop that passes because it checked too little; with the skipped message
    // this makes 27 settings.
    EXPECT_EQ(refreshed, 26);
    EXPECT_EQ(crash::ModuleSettings().Text(TCrashText::ctAuthMsg), u"untouched");
  }

  static void SelectLanguage(TQdwLanguageManager& aManager, uint32_t aId) {
    aManager.SetCurrentLanguage(aManager.Translations().Languages().LanguageById(aId));
  }
};

// Covers three states in order: no link, a live data module set to Polish, and the module
// destroyed. The last must bring the English texts back without any call from the test.
TEST_F(CrashTexts, TheEnglishTableHoldsWithoutALinkAndAgainAfterTheDataModuleGoes) {
  const auto english = OracleTexts();
  UnlinkCrashTexts();
  ExpectSettings(english, u"");
  for (const auto& [key, text] : english) EXPECT_EQ(CrashText(key), text) << key;
  EXPECT_EQ(CrashText("cLangCrashNoSuchKey"), u"");
  {
    TdmSvRkMain module(nullptr);
    SelectLanguage(*module.QdwM, 1045);
    ExpectSettings(english, u"PL ");
    // The authentication message is translated when looked up by key, although its setting is
    // never refreshed.
    EXPECT_EQ(CrashText("cLangCrashAuthMsg"), u"PL Authenticating...");
  }
  ExpectSettings(english, u"");
}

TEST_F(CrashTexts, EveryLanguageChangeRefreshesTheSettingsAndAMissingKeyIsEmpty) {
  const auto english = OracleTexts();
  TdmSvRkMain module(nullptr);
  // Polish comes twice, so the change back from English is tested too, and the rest of the test
  // starts from Polish.
  for (uint32_t id : {1045u, 1033u, 1045u}) {
    SelectLanguage(*module.QdwM, id);
    ExpectSettings(english, id == 1045 ? u"PL " : u"");
  }
  TQdwCaptions& captions = module.QdwM->Translations().Captions();
  const int send = captions.IndexByName("cLangCrashSendBtnCaption");
  // A negative index means that the key was not found, and DeleteCaption must not be called with
  // it.
  ASSERT_GE(send, 0);
  captions.DeleteCaption(send);
  // The deletion is followed by an explicit update, which refreshes the settings. The missing key
  // then gives an empty text, not the English one, while its neighbour keeps the Polish text.
  module.QdwM->UpdateLanguage();
  EXPECT_EQ(crash::ModuleSettings().Text(TCrashText::ctSendBtnCaption), u"");
  EXPECT_EQ(crash::ModuleSettings().Text(TCrashText::ctSaveBtnCaption), u"PL Save");
}

TEST_F(CrashTexts, AssistantsTranslateTitlesButtonsLabelsAndCheckBoxesOnly) {
  TdmSvRkMain module(nullptr);
  SelectLanguage(*module.QdwM, 1045);
  const struct {
    crash::TAssistantKind kind;
    const char16_t* title;
  } kinds[] = {{crash::TAssistantKind::akSend, u"PL Send bug report"},
               {crash::TAssistantKind::akSave, u"PL Save bug report"},
               {crash::TAssistantKind::akPrint, u"PL Print bug report"}};
  for (const auto& kind : kinds) {
    const crash::TAssistant assistant = crash::showAssistant(kind.kind);
    EXPECT_EQ(assistant.Title, kind.title);
    ASSERT_EQ(assistant.Forms.size(), 3u);
    EXPECT_EQ(assistant.Forms[0].Title, u"PL Contact details");
    EXPECT_EQ(assistant.Forms[1].Title, u"PL Error details");
    EXPECT_EQ(assistant.Forms[2].Title, u"PL The screen view at the time the error occurred");
    for (const crash::TAssistantForm& form : assistant.Forms)
      for (const crash::TAssistantControl& control : form.Controls) {
        const bool keeps = control.Kind == crash::TAssistantControlKind::ckEdit ||
                           control.Kind == crash::TAssistantControlKind::ckImage;
        // rfind with position 0 tests only the start of the caption. The equality works both ways:
        // edits and images must lack the prefix, and every other control must have it.
        EXPECT_EQ(control.Caption.rfind(u"PL ", 0) == 0, !keeps) << StringToUtf8(control.Caption);
      }
  }
  const crash::TAssistant send = crash::showAssistant(crash::TAssistantKind::akSend);
  EXPECT_EQ(send.Forms[0].Controls[0].Caption, u"PL Your name:");
  EXPECT_EQ(send.Forms[0].Controls[4].Caption, u"PL Remember me");
  EXPECT_EQ(send.Forms[2].Controls[2].Caption, u"PL Attach a screenshot to the bug report");
}

TEST_F(CrashTexts, AReportCarriesTheTitleAndMessageWithTheNamesFilledLiterally) {
  TdmSvRkMain module(nullptr);
  SelectLanguage(*module.QdwM, 1045);
  crash::TCrashReport report{"EWriteError", u"gone", "here"};
  const std::string program = StringToUtf8(ExtractFileName(GetExecutableFileName()));
  EXPECT_EQ(crash::FormatReport(report), "Crash report\nPL " + program + "\nPL An application error occurred.\n"
                                         "Exception class: EWriteError\nMessage: gone\nWhere: here\n");
  // Only %appname% is a placeholder. The text before it and the last percent sign must come
  // through unchanged, so a title is never used as a printf format, where %s or %n would read or
  // write through arguments that do not exist.
  crash::ModuleSettings().SetText(TCrashText::ctTitleBar, u"%s%d%n %appname%%");
  const std::string filled = "Crash report\n%s%d%n " + program + "%\n";
  // Compares just the heading and the title line, as the rest of the report was checked above.
  EXPECT_EQ(crash::FormatReport(report).substr(0, filled.size()), filled);
}

}  // namespace
