/*
 * Checks the language manager: finding and loading its file, choosing the language, telling the
 * forms about a change, chaining to the global event handlers, showing message boxes and naming
 * window states. Controls and event handlers write to one shared log, so a single comparison
 * proves both what was called and in which order. Tests that count updates attach the recorder
 * through Watch and compare the count before and after a step. The environment variable for the
 * user locale, the message box record and the debug output outlive a manager, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/qdw/QdwMain.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Module.h"
#include "tests/support/TestSupport.h"

namespace {

const std::u16string kFixtures = Utf8ToString(RK_SOURCE_DIR "/tests/lib/qdw/fixtures/");
const std::u16string kManagerFile = kFixtures + u"manager_768.mld";  // English 1033, Polski 1045 (default)

using TLog = std::vector<std::string>;

// A control that stands in for the pack's language-aware controls: it answers the pack's
// query and logs each language update together with the language it then sees.
class TPackControl : public TWinControl {
public:
  // The control keeps a reference to the log and a pointer to the manager, so both have to outlive
  // it.
  TPackControl(TComponent* aOwner, const char16_t* aName, TLog& aLog, const TQdwLanguageManager* aManager)
      : TWinControl(aOwner), theLog(aLog), theManager(aManager) {
    SetName(aName);
  }

protected:
  void WndProc(TMessage& aMessage) override {
    // Answering the query with its own message number is how a control makes itself known; a
    // control that does not answer gets no update.
    if (aMessage.Msg == QDWM_ISQDWCONTROL) {
      aMessage.Result = QDWM_ISQDWCONTROL;
    } else if (aMessage.Msg == QDWM_UPDATELANGUAGE) {
      // The caption is read while the message is handled. "Jeden" in the log therefore proves that
      // the manager had switched language before it told the controls.
      theLog.push_back(StringToUtf8(Name()) + ":" + StringToUtf8(theManager->GetCaption(1)));
    } else {
      TWinControl::WndProc(aMessage);
    }
  }

private:
  TLog& theLog;
  const TQdwLanguageManager* theManager;
};

// Turns events into log lines. There is one method per event, so the text tells which handler ran,
// and the sender is added as a suffix.
struct TRecorder : TObject {
  explicit TRecorder(TLog& aLog) : Log(aLog) {}
  void Named(const char* aWhat, TObject* aSender) {
    // A sender that is neither the screen nor null is logged as the manager; the tests connect no
    // other senders.
    Log.push_back(std::string(aWhat) + (aSender == Screen() ? "@screen" : aSender ? "@manager" : "@none"));
  }
  void UpdateLanguage(TObject* aSender) { Named("update", aSender); }
  void Captions(TObject* aSender) { Named("captions", aSender); }
  void MoreCaptions(TObject* aSender) { Named("captions2", aSender); }
  void Control(TObject* aSender) { Named("control", aSender); }
  void Form(TObject* aSender) { Named("form", aSender); }
  void Failed(TObject*, const Exception& aError) { Log.push_back("exception:" + StringToUtf8(aError.Message())); }
  void OldFailed(TObject*, const Exception&) { Log.push_back("old exception"); }
  TLog& Log;
};

class LanguageManager : public ::testing::Test {
protected:
  void SetUp() override {
    ::unsetenv("RK_USER_LCID");
    // The boxes and the debug text of an earlier test would otherwise be counted in this one.
    win::ResetMessageBoxes();
    win::ClearDebugOutput();
  }
  void TearDown() override { ::unsetenv("RK_USER_LCID"); }

  // Counts the updates of a manager through its OnUpdateLanguage.
  void Watch(TQdwLanguageManager& aManager) { aManager.OnUpdateLanguage = TNotifyEvent::Of<&TRecorder::UpdateLanguage>(&recorder); }
  // Counts the lines in the log, so clearing the log also sets this count back to zero.
  size_t Updates() const { return std::count(log.begin(), log.end(), "update@manager"); }

  // Has to be declared before the recorder, which takes a reference to it when it is built.
  TLog log;
  TRecorder recorder{log};
};

TEST_F(LanguageManager, DecodeFileNameFillsVariablesAndRootsRelativeNames) {
  ::setenv("RK_TEST_APPDATA", "C:\\U", 1);
  ::setenv("RK_TEST_SELF", "$(RK_TEST_SELF)", 1);
  ::unsetenv("RK_TEST_NOTSET");
  // Relative names are resolved against the folder of the running module and not the working
  // directory. The folder ends with its separator, so a name can be appended directly.
  const std::u16string folder = ExtractFilePath(GetThisModuleFileName());
  // A name with a drive, a leading slash or a share counts as rooted. An unset variable becomes
  // empty text, a variable without its closing bracket stays as written, and a replaced value is
  // not searched again, so a variable that names itself does not loop.
  struct TCase {
    const char16_t* Name;
    std::u16string Expected;
  } cases[] = {
      {u"$(RK_TEST_APPDATA)\\x.mld", u"C:\\U\\x.mld"},
      {u"x.mld", folder + u"x.mld"},
      {u"\\\\srv\\x.mld", u"\\\\srv\\x.mld"},
      {u"D:x.mld", u"D:x.mld"},
      {u"/abs/x.mld", u"/abs/x.mld"},
      {u"$(RK_TEST_NOTSET)y", folder + u"y"},
      {u"a$(RK_TEST_NOTSET", folder + u"a$(RK_TEST_NOTSET"},
      {u"$(RK_TEST_SELF)/$(RK_TEST_SELF)", folder + u"$(RK_TEST_SELF)/$(RK_TEST_SELF)"},  // no endless loop
  };
  TQdwLanguageManager manager(nullptr);
  for (const auto& c : cases) EXPECT_EQ(manager.DecodeFileName(c.Name), c.Expected) << StringToUtf8(c.Name);
  // Loading a relative name that does not exist must come back without an exception.
  manager.SetLanguageFile(u"missing.mld");
  ::unsetenv("RK_TEST_APPDATA");
  ::unsetenv("RK_TEST_SELF");
}

TEST_F(LanguageManager, CaptionsComeFromTheCurrentLanguageOnly) {
  TQdwLanguageManager manager(nullptr);
  EXPECT_EQ(manager.GetCaption(1), u"");  // no language yet
  EXPECT_FALSE(manager.TranslationsLoaded());
  manager.SetLanguageFile(kManagerFile);
  ASSERT_TRUE(manager.TranslationsLoaded());
  // With no locale set in the environment the manager settles on 1033, although the file marks
  // 1045 as its default.
  ASSERT_EQ(manager.CurrentLanguage()->Id(), 1033u);
  EXPECT_EQ(manager.GetCaption(1), u"One");
  EXPECT_EQ(manager.GetCaption(9999), u"");
  EXPECT_EQ(manager.GetCaption("cLangAnsi"), u"Zażółć");
  EXPECT_EQ(manager.GetCaption("cLangNone"), u"");
  // The ANSI text is in code page 1252, which has ó at F3 but lacks ż, ł and ć. "Zażółć" therefore
  // becomes Z, a, ?, F3, ?, ?.
  EXPECT_EQ(manager.GetAnsiCaption(2), "Za?\xF3??");
  EXPECT_EQ(manager.GetAnsiCaption("cLangAnsi"), "Za?\xF3??");
  EXPECT_EQ(manager.FindNumeral("cLangDay", 1), u"day");
  EXPECT_EQ(manager.FindNumeral("cLangDay", 32), u"days");
  // This call gives the id of the caption found, not its text.
  EXPECT_EQ(manager.FindNumeralId("cLangDay", 5), 600);
  manager.SetCurrentLanguage(manager.Translations().Languages().LanguageById(1045));
  EXPECT_EQ(manager.GetCaption(14), u"");  // no word in Polish, and English is not asked
}

TEST_F(LanguageManager, LoadingChoosesThePreviousLanguageThenTheUserLocaleThenTheDefault) {
  struct TCase {
    const char* What;
    const char* UserLcid;
    const char16_t* First;   // file loaded first, or none
    const char16_t* Second;  // the file whose language choice is checked
    uint32_t Expected;
    // Case by case: locale 2057 is not in the file, so the default 1045 is taken with one update.
    // After a first file that left 1045 current, the second file keeps 1045. With 1045 current and
    // a file that lacks it, that file's default 1033 is taken.
    size_t UpdatesOfSecond;
  } cases[] = {
      {"user locale, kept without an update", nullptr, nullptr, u"manager_768.mld", 1033, 0},
      {"user locale from the environment", "1045", nullptr, u"manager_768.mld", 1045, 0},
      {"user locale not in the file: the default", "2057", nullptr, u"manager_768.mld", 1045, 1},
      {"the previous language's id", "2057", u"tags_512.mld", u"manager_768.mld", 1045, 1},
      {"previous id not in the file: the default", "1045", u"manager_768.mld", u"hi_768.mld", 1033, 1},
  };
  for (const auto& c : cases) {
    // Set before the manager is made, so it does not matter at which moment the locale is read.
    if (c.UserLcid) ::setenv("RK_USER_LCID", c.UserLcid, 1);
    else ::unsetenv("RK_USER_LCID");
    log.clear();
    TQdwLanguageManager manager(nullptr);
    Watch(manager);
    if (c.First) manager.SetLanguageFile(kFixtures + c.First);
    // Loading the first file may raise updates of its own; the difference leaves just those of the
    // second.
    const size_t before = Updates();
    manager.SetLanguageFile(kFixtures + c.Second);
    ASSERT_NE(manager.CurrentLanguage(), nullptr) << c.What;
    EXPECT_EQ(manager.CurrentLanguage()->Id(), c.Expected) << c.What;
    EXPECT_EQ(Updates() - before, c.UpdatesOfSecond) << c.What;
    EXPECT_EQ(manager.LanguageFile(), kFixtures + c.Second) << c.What;
  }
}

TEST_F(LanguageManager, AFileThatCannotBeReadChangesNothing) {
  TQdwLanguageManager manager(nullptr);
  manager.SetLanguageFile(kManagerFile);
  // Polish differs from the language that a fresh load picks here, so a failed load that reset the
  // choice would show.
  manager.SetCurrentLanguage(manager.Translations().Languages().LanguageById(1045));
  // Attached after the setup, so the count of updates starts at zero.
  Watch(manager);
  // Three kinds of failure: no such file, a version that is not accepted, and content with a
  // repeated id.
  for (const char16_t* bad : {u"missing.mld", u"version_1024.mld", u"duplicate_id.mld"}) {
    manager.SetLanguageFile(kFixtures + bad);
    EXPECT_EQ(manager.LanguageFile(), kManagerFile);
    ASSERT_NE(manager.CurrentLanguage(), nullptr);
    EXPECT_EQ(manager.CurrentLanguage()->Id(), 1045u);
    EXPECT_EQ(manager.GetCaption(1), u"Jeden");
  }
  EXPECT_EQ(Updates(), 0u);
  manager.SetLanguageFile(u"");  // an empty name clears, with an update
  EXPECT_EQ(manager.CurrentLanguage(), nullptr);
  EXPECT_FALSE(manager.TranslationsLoaded());
  EXPECT_EQ(manager.LanguageFile(), u"");
  EXPECT_EQ(Updates(), 1u);
}

TEST_F(LanguageManager, WhileLoadingTheFileIsOnlyStoredAndLoadedAppliesIt) {
  {
    TQdwLanguageManager manager(nullptr);
    manager.BeginLoading();
    // Between BeginLoading and Loaded the name is merely kept, so no translations are there until
    // Loaded runs.
    manager.SetLanguageFile(kManagerFile);
    EXPECT_FALSE(manager.TranslationsLoaded());
    manager.Loaded();
    EXPECT_TRUE(manager.TranslationsLoaded());
    EXPECT_EQ(manager.GetCaption(1), u"One");
  }
  TQdwLanguageManager manager(nullptr);
  // With a handler for this event Loaded leaves the loading to the handler. This one just logs, so
  // nothing gets loaded.
  manager.OnLangFileNeeded = TNotifyEvent::Of<&TRecorder::Captions>(&recorder);
  manager.BeginLoading();
  manager.SetLanguageFile(kManagerFile);
  manager.Loaded();  // the event is raised instead
  EXPECT_FALSE(manager.TranslationsLoaded());
  EXPECT_EQ(log, TLog{"captions@manager"});
}

TEST_F(LanguageManager, TheUpdateReachesControlsInFormsAndNestedFramesInOrderThenTheEvents) {
  // Made with new so that the end of the test can fix the order: the forms go first, because their
  // controls point to this manager.
  auto* manager = new TQdwLanguageManager(nullptr);
  manager->SetLanguageFile(kManagerFile);
  auto* first = new TForm(Application());
  new TPackControl(first, u"a", log, manager);
  auto* frame = new TFrame(first);
  new TPackControl(frame, u"b", log, manager);
  auto* inner = new TFrame(frame);
  new TPackControl(inner, u"c", log, manager);
  // This control does not answer the query. It gets no update, and its name is expected in the
  // debug output instead.
  auto* plain = new TWinControl(frame);
  plain->SetName(u"plain");
  new TPackControl(first, u"d", log, manager);
  auto* second = new TForm(Application());
  new TPackControl(second, u"e", log, manager);
  auto* module = new TDataModule(Application());  // not a form: not visited
  new TPackControl(module, u"x", log, manager);

  manager->OnUpdateLanguage = TNotifyEvent::Of<&TRecorder::UpdateLanguage>(&recorder);
  manager->OnUpdateCaptions().Add(TNotifyEvent::Of<&TRecorder::Captions>(&recorder));
  manager->OnUpdateCaptions().Add(TNotifyEvent::Of<&TRecorder::MoreCaptions>(&recorder));
  TQdwLanguage* polish = manager->Translations().Languages().LanguageById(1045);
  manager->SetCurrentLanguage(polish);
  // Depth first in order of creation: a, then the frame with b and its nested frame with c, back
  // to d, then the second form. The manager's own event follows the controls, and the added
  // listeners come last, in the order they were added.
  const TLog expected = {"a:Jeden", "b:Jeden", "c:Jeden", "d:Jeden", "e:Jeden",
                         "update@manager", "captions@manager", "captions2@manager"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(win::DebugOutput(), std::deque<std::u16string>{u"plain"});

  log.clear();
  manager->SetCurrentLanguage(polish);  // the same language again still updates
  EXPECT_EQ(log, expected);

  log.clear();
  // 1 is the value the manager starts with, so setting it again must stay silent.
  manager->SetCharset(1);  // unchanged: no update
  EXPECT_TRUE(log.empty());
  manager->SetCharset(238);
  EXPECT_EQ(manager->Charset(), 238);
  // A real change of charset sends the same full round of updates as a change of language.
  EXPECT_EQ(log.size(), expected.size());
  delete module;
  delete second;
  delete first;
  delete manager;
}

TEST_F(LanguageManager, HooksChainToThePreviousHandlersAndAreRestored) {
  // These have to be in place before the manager is built, because it chains to the handlers it
  // finds then.
  Screen()->OnActiveControlChange = TNotifyEvent::Of<&TRecorder::Control>(&recorder);
  Screen()->OnActiveFormChange = TNotifyEvent::Of<&TRecorder::Form>(&recorder);
  Application()->OnException = TExceptionEvent::Of<&TRecorder::OldFailed>(&recorder);
  {
    TQdwLanguageManager manager(nullptr);
    manager.OnActiveControlChange = TNotifyEvent::Of<&TRecorder::Control>(&recorder);
    manager.OnActiveFormChange = TNotifyEvent::Of<&TRecorder::Form>(&recorder);
    manager.OnException = TExceptionEvent::Of<&TRecorder::Failed>(&recorder);
    // Declared after the manager and so destroyed before it.
    TForm form(nullptr);
    Screen()->SetActiveForm(&form);
    Screen()->SetActiveControl(&form);
    Application()->HandleException(nullptr, Exception(u"boom"));
    // In each pair the earlier handler runs first and the manager's own event second.
    EXPECT_EQ(log, (TLog{"form@screen", "form@manager", "control@screen", "control@manager", "old exception",
                         "exception:boom"}));
    // Takes the form out of the active control while it still exists.
    Screen()->SetActiveControl(nullptr);
  }
  // Drops the line that the reset of the active control has just logged.
  log.clear();
  Screen()->SetActiveForm(nullptr);
  Screen()->SetActiveControl(nullptr);
  Application()->HandleException(nullptr, Exception(u"boom"));
  // Each event gives one line now: the destroyed manager has put the earlier handlers back and no
  // longer takes part.
  EXPECT_EQ(log, (TLog{"form@screen", "control@screen", "old exception"}));
  // Screen and Application outlive this test but the recorder does not, so its handlers have to be
  // taken off again.
  Screen()->OnActiveControlChange = nullptr;
  Screen()->OnActiveFormChange = nullptr;
  Application()->OnException = nullptr;
  // The exceptions went to handlers, so none of them may open a message box.
  EXPECT_TRUE(win::MessageBoxes().empty());
}

TEST_F(LanguageManager, MessageBoxesShowCaptionsAndSurviveFormatsThatDoNotFit) {
  TQdwLanguageManager manager(nullptr);
  manager.SetLanguageFile(kManagerFile);
  const std::u16string path = u"/tmp/out/wynik.xlsx";
  ::testing::internal::CaptureStderr();
  // With no answer queued the box returns IDOK. Text, title and flags also go to stderr, the flags
  // as eight hex digits: MB_ICONERROR is 0x00000010.
  EXPECT_EQ(manager.FormatMessageBox(434, {path}, 22, win::MB_ICONERROR), win::IDOK);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("/tmp/out/wynik.xlsx"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Rendal Koviant"), std::string::npos) << printed;
  EXPECT_NE(printed.find("0x00000010"), std::string::npos) << printed;

  // Has to be queued before the call that is to receive it.
  win::QueueMessageBoxAnswer(win::IDNO);
  EXPECT_EQ(manager.MessageBox(1, 22, win::MB_YESNO), win::IDNO);
  // Three formats that do not fit: text for %d, one argument for two %s, and a number for %s. None
  // may throw; the box shows the raw format and then each argument on a line of its own.
  manager.FormatMessageBox(500, {path}, 22, win::MB_OK);
  manager.FormatMessageBox(501, {path}, 22, win::MB_OK);
  manager.FormatMessageBox(501, {path, int32_t(7)}, 22, win::MB_OK);
  const auto& boxes = win::MessageBoxes();
  // Fatal, since the checks below index up to box 4.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].Text, u"Cannot save the file \"/tmp/out/wynik.xlsx\".");
  EXPECT_EQ(boxes[0].Caption, u"Rendal Koviant");
  EXPECT_EQ(boxes[0].Flags, win::MB_ICONERROR);
  EXPECT_EQ(boxes[1].Text, u"One");
  EXPECT_EQ(boxes[2].Text, u"%d\n/tmp/out/wynik.xlsx");
  EXPECT_EQ(boxes[3].Text, u"%s %s\n/tmp/out/wynik.xlsx");
  EXPECT_EQ(boxes[4].Text, u"%s %s\n/tmp/out/wynik.xlsx\n7");  // %s takes no number
}

TEST_F(LanguageManager, StateNamesUseCaptionsOrTheirDefaults) {
  TQdwLanguageManager manager(nullptr);
  manager.SetLanguageFile(kManagerFile);
  Watch(manager);
  // -1 means that no caption is assigned, so the state shows its built-in name.
  EXPECT_EQ(manager.StateNamesLangData(), u"-1;-1;-1;-1;-1");
  EXPECT_EQ(manager.StateName(TQdwWindowState::sBrowse), u"Browse");
  // Five caption ids separated by semicolons, one for each state. Id 4 belongs to sSelect and 14
  // to sReset, as the fallbacks below show.
  manager.SetStateNamesLangData(u"10;2;3;4;14");
  EXPECT_EQ(manager.RawStateIndices(), (TQdwLanguageManager::TStateIndices{10, 2, 3, 4, 14}));
  EXPECT_EQ(manager.StateName(TQdwWindowState::sEdit), u"Editing");
  EXPECT_EQ(manager.StateName(TQdwWindowState::sSelect), u"Select");  // caption 4 does not exist
  manager.SetCurrentLanguage(manager.Translations().Languages().LanguageById(1045));
  EXPECT_EQ(manager.StateName(TQdwWindowState::sEdit), u"Edycja");
  // Caption 14 has no Polish word, and an empty caption counts as missing, so the built-in name is
  // used.
  EXPECT_EQ(manager.StateName(TQdwWindowState::sReset), u"Please wait...");  // empty in Polish
  const size_t updates = Updates();
  // In turn: a letter, six parts, four parts, a semicolon at the end, an empty part, a plus sign,
  // a space, a number too large for 32 bits, and empty text. Each is refused as a whole, so the
  // earlier ids stay.
  for (const char16_t* refused : {u"1;2;x;4;5", u"1;2;3;4;5;6", u"1;2;3;4", u"1;2;3;4;5;", u"1;;3;4;5", u"+1;2;3;4;5",
                                  u"1; 2;3;4;5", u"1;2;3;4;99999999999", u""}) {
    manager.SetStateNamesLangData(refused);
    EXPECT_EQ(manager.StateNamesLangData(), u"10;2;3;4;14") << StringToUtf8(refused);
  }
  EXPECT_EQ(Updates(), updates);
  // Negative numbers are accepted and come back as written.
  manager.SetStateNamesLangData(u"-1;-2;3;4;5");
  EXPECT_EQ(manager.StateNamesLangData(), u"-1;-2;3;4;5");
  manager.SetStateIndex(TQdwWindowState::sInsert, 1);
  // Polish is still the current language, so caption 1 gives "Jeden".
  EXPECT_EQ(manager.StateName(TQdwWindowState::sInsert), u"Jeden");
  // The accepted list and the single index raised one update each; the refused lists raised none.
  EXPECT_EQ(Updates(), updates + 2);
}

}  // namespace
