/*
 * Tests how window placements are saved to the registry and restored, with scaling between DPIs,
 * clamping to the work area, stored window states and the choice of a version key. Each test has
 * its own registry file, named by the RK_REGISTRY_FILE variable, and two monitors of different
 * scale. Store() writes raw values under the key that belongs to the form name MakeForm() sets, so
 * a test can restore a placement that was never saved. JustReadWindowRect() then finds the monitor
 * by the stored centre and scales the rectangle to it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxRegistry.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"
#include "tests/support/TestSupport.h"

namespace {

// Two monitors: a 96-DPI one on the left and a 144-DPI one on its right.
const TMonitor kLeftMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96);
// The work area's centre is (1920 + 3840) / 2 = 2880 and 1400 / 2 = 700, the pair that selects
// this monitor below. Its scale is 144 / 96 = 1.5.
const TMonitor kRightMonitor({1920, 0, 3840, 1440}, {1920, 0, 3840, 1400}, 144);

class Placement : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("RK_REGISTRY_FILE", theDir.File("registry.reg").c_str(), 1);
    win::ResetFakeWindows();
    Screen()->SetMonitors({kLeftMonitor, kRightMonitor});
  }
  void TearDown() override {
    // The screen object outlives the test, so it goes back to a single 96-DPI monitor.
    Screen()->SetMonitors({TMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96)});
    ::unsetenv("RK_REGISTRY_FILE");
  }

  // A form named "Dlg" at the given place; sizeable unless said otherwise.
  std::unique_ptr<TForm> MakeForm(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight,
                                  TFormBorderStyle aStyle = TFormBorderStyle::bsSizeable) {
    auto form = std::make_unique<TForm>(nullptr);
    // The name is the last part of the registry key, so all forms made here share one stored
    // placement.
    form->SetName(u"Dlg");
    form->SetBorderStyle(aStyle);
    form->SetBounds(aLeft, aTop, aWidth, aHeight);
    return form;
  }

  // The values as the registry holds them: the rectangle in 96-DPI pixels, the centre in unscaled
  // screen coordinates.
  struct TStored {
    int32_t left, top, width, height, state, centerX, centerY;
  };
  // Overwrites the placement stored under aKey. Without the X value the monitor centre is
  // incomplete. A failed assertion returns from this method only, so the calling test goes on.
  void Store(std::u16string_view aKey, const TStored& aValues, bool aWithCenterX = true) {
    THxRegistry reg;
    ASSERT_TRUE(reg.OpenKey(std::u16string(aKey) + u"\\Window Sizes\\Dlg", true));
    reg.WriteInteger(u"Left", aValues.left);
    reg.WriteInteger(u"Top", aValues.top);
    reg.WriteInteger(u"Width", aValues.width);
    reg.WriteInteger(u"Height", aValues.height);
    reg.WriteInteger(u"WindowState", aValues.state);
    if (aWithCenterX) reg.WriteInteger(u"Monitor Center X", aValues.centerX);
    reg.WriteInteger(u"Monitor Center Y", aValues.centerY);
  }
  static void ExpectBounds(const TForm& aForm, int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight,
                           const char* aWhat) {
    EXPECT_EQ(aForm.Left(), aLeft) << aWhat;
    EXPECT_EQ(aForm.Top(), aTop) << aWhat;
    EXPECT_EQ(aForm.Width(), aWidth) << aWhat;
    EXPECT_EQ(aForm.Height(), aHeight) << aWhat;
  }

  rktest::TTempDir theDir;
};

TEST_F(Placement, SavingWritesPixelsAt96DpiAndTheWorkAreaCentre) {
  auto form = MakeForm(300, 150, 600, 450);
  // The form's own PPI sets the scale, even though it stands on the 96-DPI monitor: 300 * 96 / 144
  // = 200, and 600 becomes 400.
  form->SetCurrentPPI(144);
  HxApplication()->SaveWindowRect(*form, u"\\Software\\App");
  THxRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\App\\Window Sizes\\Dlg", false));
  EXPECT_EQ(reg.ReadInteger(u"Left"), 200);
  EXPECT_EQ(reg.ReadInteger(u"Top"), 100);
  EXPECT_EQ(reg.ReadInteger(u"Width"), 400);
  EXPECT_EQ(reg.ReadInteger(u"Height"), 300);
  EXPECT_EQ(reg.ReadInteger(u"WindowState"), 0);
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center X"), 960);
  // The centre is that of the work area, 1040 / 2 = 520, and not of the whole monitor, which would
  // give 540.
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center Y"), 520);
  // On the right monitor the centre is that monitor's.
  auto right = MakeForm(2500, 100, 300, 200);
  right->SetWindowState(TWindowState::wsMaximized);
  HxApplication()->SaveWindowRect(*right, u"\\Software\\App");
  // Both forms have the same name, so the second save replaced the first one's values.
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\App\\Window Sizes\\Dlg", false));
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center X"), 2880);
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center Y"), 700);
  EXPECT_EQ(reg.ReadInteger(u"WindowState"), 2);
}

TEST_F(Placement, ASavedPlacementComesBackAtTheRightScale) {
  auto form = MakeForm(300, 150, 600, 450);
  form->SetCurrentPPI(144);
  HxApplication()->SaveWindowRect(*form, u"\\App");
  auto restored = MakeForm(0, 0, 100, 100);
  HxApplication()->JustReadWindowRect(*restored, u"\\App");
  // This form is at 96 DPI, so the stored values apply unchanged, although the saved form was half
  // as large again.
  ExpectBounds(*restored, 200, 100, 400, 300, "back on the 96-DPI monitor");
  EXPECT_EQ(restored->WindowState(), TWindowState::wsNormal);
}

TEST_F(Placement, RestoringTable) {
  struct {
    const char* what;
    TStored stored;
    // bsDialog and bsSingle keep the form's 400 by 300 and ignore the stored size. Clamping on the
    // right monitor still counts the width as 400 * 1.5 = 600, hence a left edge of 3840 - 600 =
    // 3240.
    TFormBorderStyle style;
    // The stored rectangle is scaled first, and moved only if it lies wholly outside the work
    // area. In the last case 100 becomes 150 and 400 becomes 600, so the right edge is 750, short
    // of the monitor's start at 1920, and the form is moved there. A form that is still partly
    // visible stays where it was.
    int32_t left, top, width, height;  // expected
  } cases[] = {
      {"on the 144-DPI monitor", {1400, 100, 200, 100, 0, 2880, 700}, TFormBorderStyle::bsSizeable, 2100, 150, 300, 150},
      {"a dialog keeps its size", {100, 100, 999, 999, 0, 960, 520}, TFormBorderStyle::bsDialog, 100, 100, 400, 300},
      {"a dialog on 144 DPI clamps with its scaled size", {3000, 100, 1, 1, 0, 2880, 700}, TFormBorderStyle::bsSingle,
       3240, 150, 400, 300},
      {"a size tool window takes the stored size", {10, 20, 300, 200, 0, 960, 520}, TFormBorderStyle::bsSizeToolWin,
       10, 20, 300, 200},
      {"left of the work area", {-500, 100, 400, 300, 0, 960, 520}, TFormBorderStyle::bsSizeable, 0, 100, 400, 300},
      {"right of the work area", {1920, 100, 400, 300, 0, 960, 520}, TFormBorderStyle::bsSizeable, 1520, 100, 400, 300},
      {"below the work area", {100, 1040, 400, 300, 0, 960, 520}, TFormBorderStyle::bsSizeable, 100, 740, 400, 300},
      {"partly outside stays", {1800, -100, 400, 300, 0, 960, 520}, TFormBorderStyle::bsSizeable, 1800, -100, 400, 300},
      {"the centre picks the nearest monitor", {100, 100, 400, 300, 0, 5000, 500}, TFormBorderStyle::bsSizeable,
       1920, 150, 600, 450},
  };
  for (const auto& c : cases) {
    Store(u"\\App", c.stored);
    // The form starts on the left monitor in each case, so a result on the right one can only come
    // from the stored centre.
    auto form = MakeForm(0, 0, 400, 300, c.style);
    HxApplication()->JustReadWindowRect(*form, u"\\App");
    ExpectBounds(*form, c.left, c.top, c.width, c.height, c.what);
  }
}

TEST_F(Placement, WithoutAPlacementTheFormIsCentred) {
  struct {
    const char* what;
    std::function<void()> setup;
    int32_t formLeft;
    // Centred in the work area of the form's current monitor without any scaling: (1920 - 400) / 2
    // = 760 and (1040 - 300) / 2 = 370. On the right monitor the top is (1400 - 300) / 2 = 550.
    int32_t left, top;
    bool dimsCentred;  // the dimensions read no monitor centre
  } cases[] = {
      {"no key", [] {}, 10, 760, 370, true},
      {"no key, on the right monitor", [] {}, 2000, 1920 + 760, 550, true},
      {"no monitor centre", [&] { Store(u"\\App", {5, 5, 50, 50, 0, 960, 520}, false); }, 10, 760, 370, false},
      {"state of another type", [&] {
         Store(u"\\App", {5, 5, 50, 50, 0, 960, 520});
         THxRegistry reg;
         ASSERT_TRUE(reg.OpenKey(u"\\App\\Window Sizes\\Dlg", false));
         // Replaces the number by a string. The reader treats the type clash like a missing
         // placement and centres the form, without raising.
         reg.WriteString(u"WindowState", u"0");
       }, 10, 760, 370, true},
  };
  for (const auto& c : cases) {
    // Removes what the previous case stored, since the first two cases depend on the key being
    // absent.
    THxRegistry().DeleteTree(u"\\App");
    c.setup();
    auto form = MakeForm(c.formLeft, 10, 400, 300);
    HxApplication()->JustReadWindowRect(*form, u"\\App");
    ExpectBounds(*form, c.left, c.top, 400, 300, c.what);
    auto dims = MakeForm(c.formLeft, 10, 400, 300);
    HxApplication()->JustReadWindowDims(*dims, u"\\App");
    // The dimensions need no monitor, so a missing centre still lets them take 50 by 50 and leave
    // the position alone.
    if (c.dimsCentred)
      ExpectBounds(*dims, c.left, c.top, 400, 300, c.what);
    else
      ExpectBounds(*dims, c.formLeft, 10, 50, 50, c.what);
  }
}

TEST_F(Placement, StoredStates) {
  // Maximized: a posted system command; the rectangle is not used.
  Store(u"\\App", {5, 5, 50, 50, 2 | 0x100, 960, 520});
  // The extra 0x100 in the stored state is ignored, and the form is maximized as for a plain 2.
  auto form = MakeForm(10, 10, 400, 300);
  HxApplication()->JustReadWindowRect(*form, u"\\App");
  win::MSG msg;
  ASSERT_TRUE(win::PeekMessage(&msg, form->Handle(), win::PM_REMOVE));
  EXPECT_EQ(msg.message, win::WM_SYSCOMMAND);
  EXPECT_EQ(msg.wParam, win::SC_MAXIMIZE);
  // Asks for messages of any window, to show that the command was the only one posted.
  EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::PM_NOREMOVE));
  ExpectBounds(*form, 10, 10, 400, 300, "maximized");

  // Minimized: in both Just… forms, and in ReadWindowRect only when allowed.
  Store(u"\\App", {5, 5, 50, 50, 1, 960, 520});
  // ReadWindowRect() looks below the version key, so it needs its own copy of the placement.
  Store(u"\\Base\\" + HxApplication()->BaseVersion(), {5, 5, 50, 50, 1, 960, 520});
  for (int kind = 0; kind < 4; ++kind) {
    auto f = MakeForm(10, 10, 400, 300);
    if (kind == 0) HxApplication()->JustReadWindowRect(*f, u"\\App");
    if (kind == 1) HxApplication()->JustReadWindowDims(*f, u"\\App");
    if (kind == 2) HxApplication()->ReadWindowRect(*f, u"\\Base", true);
    if (kind == 3) HxApplication()->ReadWindowRect(*f, u"\\Base", false);
    // When minimizing is not allowed, the form stays normal and keeps its own bounds; the stored
    // rectangle is not used instead.
    EXPECT_EQ(f->WindowState(), kind == 3 ? TWindowState::wsNormal : TWindowState::wsMinimized) << kind;
    ExpectBounds(*f, 10, 10, 400, 300, "minimized");
  }

  // A state the form does not know changes nothing, and is no reason to centre.
  Store(u"\\App", {5, 5, 50, 50, 7, 960, 520});
  auto stray = MakeForm(10, 10, 400, 300);
  HxApplication()->JustReadWindowRect(*stray, u"\\App");
  EXPECT_EQ(stray->WindowState(), TWindowState::wsNormal);
  ExpectBounds(*stray, 10, 10, 400, 300, "stray state");
}

TEST_F(Placement, DimensionsOnlyTakeTheSizeAtTheFormsScale) {
  Store(u"\\App", {1500, 900, 200, 100, 0, 2880, 700});
  auto form = MakeForm(10, 20, 400, 300);
  // The size follows the form's PPI and not the 144-DPI monitor of the stored centre: 200 * 120 /
  // 96 = 250 and 100 becomes 125.
  form->SetCurrentPPI(120);
  HxApplication()->JustReadWindowDims(*form, u"\\App");
  ExpectBounds(*form, 10, 20, 250, 125, "sizeable");
  // A dialog cannot be resized, so nothing of the stored size is taken.
  auto dialog = MakeForm(10, 20, 400, 300, TFormBorderStyle::bsDialog);
  HxApplication()->JustReadWindowDims(*dialog, u"\\App");
  ExpectBounds(*dialog, 10, 20, 400, 300, "dialog");
}

TEST_F(Placement, AChildWindowIsClampedInScreenCoordinates) {
  const win::HWND parent = win::CreateFakeWindow(0, nullptr, {1000, 200, 1900, 900});
  // A child's position is stored relative to its parent, so the parent's corner at 1000, 200 has
  // to be added before clamping and taken off again afterwards.
  Store(u"\\App", {1000, 100, 400, 300, 0, 960, 520});
  auto form = MakeForm(0, 0, 400, 300);
  form->SetParentWindow(parent);
  // Confirms the premise of the test, that the window really has the child style.
  EXPECT_NE(win::GetWindowLong(form->Handle(), win::GWL_STYLE) & static_cast<int32_t>(win::WS_CHILD), 0);
  HxApplication()->JustReadWindowRect(*form, u"\\App");
  // 1000 + 1000 is right of the work area: 1920 - 400 on the screen, 520 in the parent.
  ExpectBounds(*form, 520, 100, 400, 300, "child");
  win::RECT rect;
  ASSERT_TRUE(win::GetWindowRect(form->Handle(), &rect));
  EXPECT_EQ(rect.left, 1520);
  // 200 + 100 = 300 lies inside the work area, so only the left edge was moved.
  EXPECT_EQ(rect.top, 300);
}

TEST_F(Placement, ReadWindowRectUsesTheVersionKey) {
  Store(u"\\Base\\" + HxApplication()->BaseVersion(), {100, 200, 300, 250, 0, 960, 520});
  auto form = MakeForm(0, 0, 400, 300);
  HxApplication()->ReadWindowRect(*form, u"\\Base", false);
  ExpectBounds(*form, 100, 200, 300, 250, "running version");
  // Without one the form is centred.
  auto other = MakeForm(0, 0, 400, 300);
  HxApplication()->ReadWindowRect(*other, u"\\Elsewhere", false);
  ExpectBounds(*other, 760, 370, 400, 300, "no base key");
}

TEST_F(Placement, AnOlderVersionsPlacementsAreCarriedOver) {
  // The keys below count as older or newer only in relation to this version.
  ASSERT_EQ(HxApplication()->BaseVersion(), u"2.5");
  // Versions compare number by number, so 2.10 is above 2.5 although it sorts before it as text.
  Store(u"\\Base\\2.10", {1, 1, 100, 100, 0, 960, 520});  // newer: passed over
  Store(u"\\Base\\1.3", {100, 200, 300, 250, 0, 960, 520});
  Store(u"\\Base\\1.2", {5, 5, 50, 50, 0, 960, 520});
  auto form = MakeForm(0, 0, 400, 300);
  HxApplication()->ReadWindowRect(*form, u"\\Base", false);
  // Of the two older versions the higher one supplies the placement.
  ExpectBounds(*form, 100, 200, 300, 250, "from 1.3");
  THxRegistry reg;
  // Reading alone has copied the old placement below the running version, so a call that restores
  // a form may also write to the registry.
  ASSERT_TRUE(reg.OpenKey(u"\\Base\\2.5\\Window Sizes\\Dlg", false));
  EXPECT_EQ(reg.ReadInteger(u"Left"), 100);
  EXPECT_TRUE(reg.KeyExists(u"\\Base\\1.3\\Window Sizes\\Dlg")) << "the old tree stays";
  // From now on the running version's own placements are used.
  auto moved = MakeForm(640, 480, 300, 250);
  HxApplication()->SaveWindowRect(*moved, u"\\Base\\2.5");
  auto again = MakeForm(0, 0, 400, 300);
  HxApplication()->ReadWindowRect(*again, u"\\Base", false);
  ExpectBounds(*again, 640, 480, 300, 250, "2.5");
}

TEST_F(Placement, TheApplicationChoosesVersionKeysForItsRunningVersion) {
  {
    THxRegistry setup;
    for (auto key : {u"\\Root\\2.5", u"\\Root\\2.4\\Sub", u"\\Root\\2.10\\Sub", u"\\Root\\1.9\\Sub",
                     u"\\Root\\x.y\\Sub"})
      ASSERT_TRUE(setup.CreateKey(key));
    // Only 1.9 gets this value, so asking for it has to skip the newer 2.4.
    ASSERT_TRUE(setup.OpenKey(u"\\Root\\1.9\\Sub", false));
    setup.WriteInteger(u"Needed", 1);
  }
  struct {
    std::u16string_view subKey, reqValue;
    bool found;
    // The newest version not above the running one wins if it has the subkey and the value. For
    // Sub, 2.5 lacks the key and 2.10 is too new, which leaves 2.4. When nothing fits, the result
    // is false and the version is still the running one.
    std::u16string version;
  } cases[] = {{u"", u"", true, u"2.5"}, {u"Sub", u"", true, u"2.4"}, {u"Sub", u"Needed", true, u"1.9"},
               {u"", u"Needed", false, u"2.5"}, {u"Other", u"", false, u"2.5"}};
  for (const auto& c : cases) {
    THxRegistry reg;
    std::u16string version;
    EXPECT_EQ(HxApplication()->OpenAppRootKey(reg, u"\\Root", c.subKey, c.reqValue, version), c.found)
        << StringToUtf8(c.subKey) << "/" << StringToUtf8(c.reqValue);
    EXPECT_EQ(version, c.version) << StringToUtf8(c.subKey) << "/" << StringToUtf8(c.reqValue);
  }
  THxRegistry reg;
  std::u16string version;
  EXPECT_TRUE(HxApplication()->OpenAppRootKey(reg, u"\\Root", version));
  // The path is reported without the leading backslash it was opened with.
  EXPECT_EQ(reg.CurrentPath(), u"Root\\2.5");
  // The registry class's own form raises on the name that is not a version.
  EXPECT_TRUE(reg.DeleteTree(u"\\Root\\2.5"));
  EXPECT_THROW(reg.OpenAppRootKey(u"\\Root", version), EConvertError);
}

TEST_F(Placement, ASaveThatCannotWriteRaises) {
  rktest::WriteText(theDir.File("registry.reg"), "not a registry file");
  auto form = MakeForm(0, 0, 400, 300);
  EXPECT_THROW(HxApplication()->SaveWindowRect(*form, u"\\App"), ERegistryException);
  // The failed save has to leave the unreadable file as it was, or its content would be lost.
  EXPECT_EQ(rktest::ReadText(theDir.File("registry.reg")), "not a registry file");
}

}  // namespace
