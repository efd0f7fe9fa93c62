// The About box in process, with the fixture language file beside the test program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/FakeHost.h"
#include "platform/crash/CrashReporter.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/vcl/SavePng.h"
#include "plugin/PluginMain.h"
#include "plugin/SvRkAbout.h"
#include "plugin/SvRkDataModule.h"
#include "tests/support/TestSupport.h"

namespace {

// Calls the plug-in object through its interface in the same process, so the tests can reach the
// form, the data module and the crash counter directly. QueueModalDriver plays the user: its
// function runs while the form is open, and it has to leave a modal result so that About can
// return.
class SvRkAbout : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("RK_REGISTRY_FILE", theDir.File("registry.reg").c_str(), 1);
    theSarvel = theHost.NewSarvel();
    // The report counter belongs to the whole process, so it is cleared for the counts that the
    // tests check.
    crash::ResetReports();
  }
  void TearDown() override {
    // The form is freed on every way out of About, including the one where closing it throws.
    EXPECT_EQ(fSvRkAbout, nullptr);
    ::unsetenv("RK_REGISTRY_FILE");
  }

  TSvpResult Initialize(int32_t aLanguageId) {
    const TBstr root(u"Software\\Sarvel");
    // Starts as a failure, so a call that leaves the result unwritten does not pass for vprOK.
    TSvpResult result = TSvpResult::vprFailed;
    EXPECT_EQ(thePlugin->Initialize(root.Get(), aLanguageId, static_cast<ISarvel*>(theSarvel.Get()), &result), S_OK);
    return result;
  }
  TSvpResult Finalize() {
    TSvpResult result = TSvpResult::vprFailed;
    EXPECT_EQ(thePlugin->Finalize(&result), S_OK);
    return result;
  }
  TSvpResult About(uint32_t aWindow = 77) {
    TSvpResult result = TSvpResult::vprFailed;
    EXPECT_EQ(thePlugin->About(aWindow, &result), S_OK);
    return result;
  }

  // Left and top as the next showing finds them; aAct acts on the open form first.
  std::pair<int, int> Show(const std::function<void(TForm&)>& aAct = {}) {
    std::pair<int, int> place;
    QueueModalDriver([&](TForm& aForm) {
      // Read before aAct runs, so the place is where this showing opened. A move made by aAct is
      // seen by the next Show.
      place = {aForm.Left(), aForm.Top()};
      if (aAct) aAct(aForm);
      aForm.SetModalResult(mrOk);
    });
    EXPECT_EQ(About(), TSvpResult::vprOK);
    return place;
  }
  // read_reg.py's values of the form's placement key.
  std::vector<std::string> StoredValues() {
    std::string out;
    EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/read_reg.py " +
                                     theDir.File("registry.reg"),
                                 &out),
              0);
    std::vector<std::string> values;
    bool inKey = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // The header has to match in full, so values of parent keys and of keys below this one are
      // left out.
      if (line.rfind("[", 0) == 0) inKey = line == "[Software\\Sarvel\\Window Sizes\\fSvRkAbout]";
      else if (inKey) values.push_back(line);
    }
    return values;
  }
  // Writes behind the plug-in's back, between two showings, to put values in the key that the form
  // itself would not store.
  static void WriteStored(const std::function<void(TRegistry&)>& aWrite) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Sarvel\\Window Sizes\\fSvRkAbout", true));
    aWrite(reg);
  }

  rktest::TTempDir theDir;
  hostsim::THost theHost;
  hostsim::TFakeRef theSarvel;
  TComPtr<ISvPlugin> thePlugin{new TSvRkPlugin()};
};

// Covers both sides, never initialised and already finalised. The refusal is an ordinary answer
// and must not count as a crash.
TEST_F(SvRkAbout, OutsideInitializeAndFinalizeNoFormIsBuilt) {
  EXPECT_EQ(About(), TSvpResult::vprNotInitialized);
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  ASSERT_EQ(Finalize(), TSvpResult::vprOK);
  EXPECT_EQ(About(), TSvpResult::vprNotInitialized);
  EXPECT_EQ(crash::ReportCount(), 0);
}

TEST_F(SvRkAbout, WithoutADriverItPrintsItsLineAndAnswersItsDefaultButton) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  // With no driver queued nobody could close the form, so it prints its texts to the error stream
  // and answers as if OK had been chosen.
  testing::internal::CaptureStderr();
  EXPECT_EQ(About(77), TSvpResult::vprOK);
  const std::string line = testing::internal::GetCapturedStderr();
  // rfind with position 0 matches at the start alone, so nothing may be printed before the title.
  EXPECT_EQ(line.rfind("About... | Rendal Koviant | Plug-in EN | Version 1.0.0.222 | ", 0), 0u) << line;
  EXPECT_NE(line.find("| Authors: | The RendalKoviant developers | Contact: |"), std::string::npos) << line;
  // About passes the host's window on as the application's handle, here the 77 from the call
  // above.
  EXPECT_EQ(Application()->Handle(), reinterpret_cast<win::HWND>(77));
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, TheTextsFollowALanguageChangeWhileItIsOpenAndOKClosesIt) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  int32_t result = -1;
  // The checks sit inside the driver because the form exists just as long as it is shown.
  QueueModalDriver([&](TForm& aForm) {
    auto& form = dynamic_cast<TfSvRkAbout&>(aForm);
    EXPECT_EQ(form.Caption(), u"About...");
    EXPECT_EQ(form.lVersion->Caption(), u"Version 1.0.0.222");
    EXPECT_EQ(form.lAuthorsLabel->Caption(), u"Authors:");
    EXPECT_EQ(form.lContactLabel->Caption(), u"Contact:");
    EXPECT_EQ(form.bOK->Caption(), u"&OK");
    // The open form follows at once: the language change reaches it through the plug-in, without
    // it being closed and shown again.
    EXPECT_EQ(thePlugin->SetLanguageId(1045), S_OK);
    EXPECT_EQ(form.Caption(), u"O programie...");
    EXPECT_EQ(form.lVersion->Caption(), u"Wersja 1.0.0.222");
    EXPECT_EQ(form.QdLabel1->Caption(), u"Wtyczka PL");
    EXPECT_EQ(form.lAuthorsLabel->Caption(), u"Autorzy:");
    EXPECT_EQ(form.bOK->Caption(), u"&Dobrze");
    // The driver sets no modal result of its own, so it is the button that closes the form here.
    form.bOK->Click();
    result = form.ModalResult();
  });
  EXPECT_EQ(About(), TSvpResult::vprOK);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, CaptionsThatAreFormatsOrMissingAreTakenAsTheyAre) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  QueueModalDriver([&](TForm& aForm) {
    auto& form = dynamic_cast<TfSvRkAbout&>(aForm);
    TQdwLanguageManager& manager = *dmSvRkMain->QdwM;
    TQdwCaptions& captions = manager.Translations().Captions();
    // Caption 4 is the word in front of the version number. It has to be joined as plain text,
    // since a formatter would take its percent signs for placeholders.
    captions[captions.IndexById(4)]->SetWordByLangId(1033, u"%s%d%n");
    manager.UpdateLanguage();
    EXPECT_EQ(form.lVersion->Caption(), u"%s%d%n 1.0.0.222");
    // The index is looked up again for each id, as a deletion can move the captions behind it.
    for (uint32_t id = 1; id <= 6; ++id) captions.DeleteCaption(captions.IndexById(id));
    manager.UpdateLanguage();
    // The dots are added by the form and remain when the caption is gone. The name, the authors
    // and the web page below do not come from these captions.
    EXPECT_EQ(form.Caption(), u"...");
    EXPECT_EQ(form.lName->Caption(), u"Rendal Koviant");
    EXPECT_EQ(form.lAuthors->Caption(), u"The RendalKoviant developers");
    EXPECT_EQ(form.lWebPage->Caption(), u"rendalkoviant.example");
    aForm.SetModalResult(mrOk);
  });
  EXPECT_EQ(About(), TSvpResult::vprOK);
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, At144DpiItScalesBeforeOnShowAndStores96DpiValues) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  Screen()->SetMonitors({TMonitor({0, 0, 2880, 1620}, {0, 0, 2880, 1560}, 144)});
  std::pair<int, int> size;
  QueueModalDriver([&](TForm& aForm) {
    size = {aForm.Width(), aForm.Height()};
    aForm.SetModalResult(mrOk);
  });
  EXPECT_EQ(About(), TSvpResult::vprOK);
  // The screen is shared by the whole process, so the usual monitor is put back before an
  // assertion can end the test.
  Screen()->SetMonitors({TMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96)});
  EXPECT_EQ(size, std::make_pair(647, 255));  // 431 x 170 times 1.5, halves rounded up
  // The stored size is independent of the monitor: 647 divided by 1.5 is 431.3 and is kept as 431.
  // The bytes are listed lowest first, so af 01 reads as 0x01AF, which is 431.
  const std::vector<std::string> values = StoredValues();
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[2], "Width=4:af010000");  // 431
  EXPECT_EQ(values[3], "Height=4:aa000000");  // 170
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, EnterAndEscapeCloseWithOK) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  // Escape counts as OK too, so the host sees the same result for either key.
  for (uint16_t key : {VK_RETURN, VK_ESCAPE}) {
    int32_t result = -1;
    QueueModalDriver([&](TForm& aForm) {
      aForm.PressKey(key, 0);
      result = aForm.ModalResult();
    });
    EXPECT_EQ(About(), TSvpResult::vprOK);
    EXPECT_EQ(result, mrOk) << key;
  }
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, PaintedAt96DpiItShowsFaceBevelsAndLogo) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  const std::string file = theDir.File("about.png");
  QueueModalDriver([&](TForm& aForm) {
    // Painted while the form is open, as it no longer exists once About returns.
    savePng(aForm, Utf8ToString(file));
    aForm.SetModalResult(mrOk);
  });
  EXPECT_EQ(About(), TSvpResult::vprOK);
  // Face EAEAEA, bevel shadow 9B9B9B over highlight F4F4F4, the logo's frame 9CC3E6.
  const std::string command = "/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/png_pixels.py " + file +
                              " 431 170 200,100=EAEAEAFF 200,48=9B9B9BFF 200,49=F4F4F4FF 200,129=9B9B9BFF "
                              "200,130=F4F4F4FF 10,12=9CC3E6FF 15,17=1F4E8CFF";
  std::string out;
  // The script gets the expected size and then points with their colours; its output names what
  // differs.
  EXPECT_EQ(rktest::RunCommand(command, &out), 0) << out;
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, ItReopensWhereItWasLeftAndKeepsInsideTheWorkArea) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  // Nothing is stored yet, so this is the default place that later showings are compared with.
  const std::pair<int, int> centred = Show();
  const std::vector<std::string> values = StoredValues();
  ASSERT_EQ(values.size(), 7u);
  for (const std::string& value : values) EXPECT_NE(value.find("=4:"), std::string::npos) << value;  // REG_DWORD
  EXPECT_EQ(Show(), centred);
  Show([](TForm& aForm) { aForm.SetBounds(40, 30, aForm.Width(), aForm.Height()); });
  EXPECT_EQ(Show(), std::make_pair(40, 30));
  WriteStored([](TRegistry& aReg) { aReg.WriteInteger(u"Left", 100000); });
  const std::pair<int, int> clamped = Show();
  // The stored 100000 is pulled back to the edge of the work area. Being above 40 shows that the
  // new value was read and not the earlier position.
  EXPECT_LT(clamped.first, 100000);
  EXPECT_GT(clamped.first, 40);
  WriteStored([](TRegistry& aReg) { aReg.WriteString(u"Left", u"forty"); });
  // One value of the wrong type discards the whole placement: Top is still stored as a number, yet
  // both coordinates return to the default.
  EXPECT_EQ(Show(), centred);
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, AFailingStoreIsOneReportAndLeavesTheStoreAsItWas) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  // A normal showing first, so that there is a store whose bytes can be compared.
  Show();
  const std::vector<uint8_t> before = rktest::ReadBytes(theDir.File("registry.reg"));
  {
    // The faults end with this block, so the checks and Finalize after it work with normal files.
    TFileFaultScope faults;
    FileFaults::FailCreates(1000);
    QueueModalDriver([](TForm& aForm) {
      aForm.SetBounds(10, 10, aForm.Width(), aForm.Height());
      aForm.SetModalResult(mrOk);
    });
    // The placement is saved when the form closes, so the error arises after the user's OK and
    // turns the answer of About into vprException.
    EXPECT_EQ(About(), TSvpResult::vprException);
  }
  EXPECT_EQ(crash::ReportCount(), 1);
  EXPECT_EQ(rktest::ReadBytes(theDir.File("registry.reg")), before);
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

TEST_F(SvRkAbout, TheWebLinkOpensItsTargetOnce) {
  ASSERT_EQ(Initialize(1033), TSvpResult::vprOK);
  // The list of recorded calls is shared by the process, so earlier entries are cleared before
  // counting.
  win::ShellExecuteCalls().clear();
  Show([](TForm& aForm) { dynamic_cast<TfSvRkAbout&>(aForm).lWebPage->Click(); });
  ASSERT_EQ(win::ShellExecuteCalls().size(), 1u);
  EXPECT_EQ(win::ShellExecuteCalls()[0].File, u"https://rendalkoviant.example/");
  EXPECT_EQ(Finalize(), TSvpResult::vprOK);
}

}  // namespace
