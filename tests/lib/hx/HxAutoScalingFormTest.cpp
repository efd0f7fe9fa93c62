/*
 * Checks how forms follow the density of their monitor and the global scale factor. The fixture
 * sets up two monitors side by side, builds forms laid out at 96 dpi and writes their DPI events
 * and OnShow into one text, so the order across forms can be compared as well. A form's density is
 * the monitor's dpi times the factor, and its size grows in the same ratio. Monitors and factor
 * are global, so they are set before a form is shown and put back after each case.
 */
#include "lib/hx/HxAutoScalingForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/TestSupport.h"

namespace {

// Records the DPI events and OnShow of forms, in order.
class AutoScaling : public ::testing::Test {
protected:
  void SetUp() override { SetMonitors(96); }
  // The factor and the screen layout outlive the fixture, and a leftover value would change the
  // sizes in the next case.
  void TearDown() override {
    SetGlobalScaleFactor(1.0f);
    SetMonitors(96);
  }
  // One monitor at the left, one of aRightPPI at x 1920.
  static void SetMonitors(int32_t aRightPPI) {
    Screen()->SetMonitors({TMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96),
                           TMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, aRightPPI)});
  }
  // Style and bounds are set between BeginLoading and Loaded, as when a form is read from a
  // stream. The handlers are attached after that, so nothing that happens during loading reaches
  // the event text. aBounds holds edges, which are turned into a width and a height for SetBounds.
  std::unique_ptr<THxAutoScalingForm> NewForm(const char* aName, win::RECT aBounds,
                                              TFormBorderStyle aStyle = TFormBorderStyle::bsSizeable) {
    auto form = std::make_unique<THxAutoScalingForm>(nullptr);
    form->SetName(Utf8ToString(aName));
    form->BeginLoading();
    form->SetBorderStyle(aStyle);
    form->SetBounds(aBounds.left, aBounds.top, aBounds.right - aBounds.left, aBounds.bottom - aBounds.top);
    form->Loaded();
    form->OnBeforeMonitorDpiChanged = TMonitorDpiChangedEvent::Of<&AutoScaling::Before>(this);
    form->OnAfterMonitorDpiChanged = TMonitorDpiChangedEvent::Of<&AutoScaling::After>(this);
    form->OnShow = TNotifyEvent::Of<&AutoScaling::Shown>(this);
    return form;
  }
  void Before(TObject* aForm, int32_t aOld, int32_t aNew) { Note(aForm, "before", aOld, aNew); }
  void After(TObject* aForm, int32_t aOld, int32_t aNew) { Note(aForm, "after", aOld, aNew); }
  // Notes the density and width at the moment of OnShow, which shows whether the scaling was
  // already finished by then.
  void Shown(TObject* aForm) {
    auto* form = static_cast<THxAutoScalingForm*>(aForm);
    Note(aForm, "show", form->CurrentPPI(), form->Width());
  }
  // Appends an entry such as "A before 96 144; ". All forms of a case write to the same text, so
  // it keeps their relative order.
  void Note(TObject* aForm, const char* aWhat, int32_t a, int32_t b) {
    theEvents += StringToUtf8(static_cast<TComponent*>(aForm)->Name()) + " " + aWhat + " " + std::to_string(a) +
                 " " + std::to_string(b) + "; ";
  }

  std::string theEvents;
};

}  // namespace

TEST_F(AutoScaling, AFormIsScaledToItsMonitorBeforeOnShow) {
  SetMonitors(144);
  // x = 2000 lies on the right monitor, which starts at 1920 and has 144 dpi here. The size of 400
  // x 200 grows by 144 / 96 = 1.5 to 600 x 300.
  auto form = NewForm("A", {2000, 100, 2400, 300});
  form->Show();
  EXPECT_EQ(theEvents, "A before 96 144; A after 96 144; A show 144 600; ");
  EXPECT_EQ(form->Height(), 300);
  theEvents.clear();
  // The form already has its monitor's density, so showing it again raises OnShow but no DPI
  // events and no second enlargement.
  form->Show();
  EXPECT_EQ(theEvents, "A show 144 600; ");
}

TEST_F(AutoScaling, ANewFactorRescalesEveryLiveFormInCreationOrder) {
  auto first = NewForm("A", {100, 100, 500, 300});
  auto second = NewForm("B", {2000, 100, 2400, 300});
  auto gone = NewForm("C", {100, 100, 500, 300});
  // A destroyed form must drop out of the set that gets rescaled. If it stayed, the new factor
  // would reach freed memory.
  gone.reset();
  // The factor is already 1, and setting the same value must not raise events.
  SetGlobalScaleFactor(1.0f);
  EXPECT_EQ(theEvents, "");
  SetGlobalScaleFactor(1.25f);
  // 96 * 1.25 = 120 for both forms, although neither has been shown. The first one is complete
  // before the second begins.
  EXPECT_EQ(theEvents, "A before 96 120; A after 96 120; B before 96 120; B after 96 120; ");
  EXPECT_EQ(first->Width(), 500);
  EXPECT_FLOAT_EQ(HxGlobalScaleFactor(), 1.25f);
}

TEST_F(AutoScaling, AFactorWithoutSizeIsRefusedAndChangesNothing) {
  auto form = NewForm("A", {100, 100, 500, 300});
  // NaN compares false with everything, so a plain test for "zero or less" would let it through.
  // Infinity would pass such a test as well.
  for (const float bad : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
    EXPECT_EQ(rktest::MessageOf<EHxAutoScalingForm>([&] { SetGlobalScaleFactor(bad); }), u"Invalid scale factor!");
  }
  EXPECT_EQ(HxGlobalScaleFactor(), 1.0f);
  EXPECT_EQ(theEvents, "");
  // A factor far beyond any screen still gives a density the system can carry.
  SetGlobalScaleFactor(1e30f);
  // The result is cut off at 65535, the largest value that fits the 16-bit halves in which
  // WM_DPICHANGED carries a density.
  EXPECT_EQ(form->CurrentPPI(), 65535);
}

TEST_F(AutoScaling, ADpiChangeGivesAFixedDialogItsLaidOutSize) {
  auto dialog = NewForm("D", {100, 100, 531, 270}, TFormBorderStyle::bsDialog);
  auto sizeable = NewForm("S", {100, 100, 531, 270});
  // Both forms are laid out as 431 x 170. The dialog ignores the suggested size and keeps only its
  // corner: at 144 dpi its height is 170 * 1.5 = 255, so the bottom is 50 + 255 = 305. At factor
  // 1.25 it becomes 538.75 and 212.5, rounded to 539 x 213, which gives the edges 549 and 223. The
  // sizeable form takes the suggested rectangle as it is.
  const struct {
    THxAutoScalingForm* form;
    float factor;
    uint32_t dpi;
    win::RECT suggested;
    win::RECT expected;
    int32_t ppi;
  } cases[] = {
      {dialog.get(), 1.0f, 144, {2000, 50, 2600, 400}, {2000, 50, 2647, 305}, 144},  // 646.5 rounds away from 0
      {sizeable.get(), 1.0f, 144, {2000, 50, 2600, 400}, {2000, 50, 2600, 400}, 144},
      {dialog.get(), 1.25f, 96, {10, 10, 20, 20}, {10, 10, 549, 223}, 120},
  };
  for (const auto& c : cases) {
    SetGlobalScaleFactor(c.factor);
    // Comes after the factor, because a new factor rescales the forms. This puts the form back to
    // the 96 dpi from which the expected sizes are reckoned.
    c.form->SetCurrentPPI(96);
    win::RECT rect = c.suggested;
    // The message carries the dpi in both halves of wParam and a pointer to the suggested
    // rectangle in lParam. The form writes its own choice back into that rectangle, so it is
    // compared along with the form's bounds.
    c.form->Perform(WM_DPICHANGED, c.dpi << 16 | c.dpi, reinterpret_cast<win::LPARAM>(&rect));
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
    EXPECT_EQ(c.form->Left(), c.expected.left);
    EXPECT_EQ(c.form->Width(), c.expected.right - c.expected.left);
    EXPECT_EQ(c.form->Height(), c.expected.bottom - c.expected.top);
    EXPECT_EQ(c.form->CurrentPPI(), c.ppi);
  }
}
