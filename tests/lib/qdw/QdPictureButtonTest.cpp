#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lib/qdw/TestPictures.h"
#include "lib/qdw/QdPictureButton.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace {

struct TClicks : TObject {
  std::vector<std::u16string> Log;
  void Clicked(TObject* aSender) { Log.push_back(static_cast<TComponent*>(aSender)->Name()); }
};

// A dialog with buttons whose windows exist.
class PictureButton : public ::testing::Test {
protected:
  TQdPictureButton* Add(const char16_t* aName) {
    auto* button = new TQdPictureButton(&form);
    button->SetName(aName);
    button->SetParent(&form);
    button->SetBounds(0, 0, 20, 10);
    button->OnClick = TNotifyEvent::Of<&TClicks::Clicked>(&clicks);
    button->Handle();
    return button;
  }
  void Press(TQdPictureButton* aButton, int32_t aUpX = 1) {
    aButton->MouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
    aButton->MouseMove(ssLeft, aUpX, 1);
    aButton->MouseUp(TMouseButton::mbLeft, ssLeft, aUpX, 1);
  }

  TForm form{nullptr};
  TClicks clicks;
};

TEST(PictureButtonState, IndexCountsTheSixFlagsAsBits) {
  EXPECT_EQ((TQdButtonState{true, false, true, true, false, true}.Index()), 45);
  EXPECT_EQ((TQdButtonState{}.Index()), 0);
  EXPECT_EQ((TQdButtonState{true, true, true, true, true, true}.Index()), 63);
  TQdPictureButton button(nullptr);
  EXPECT_EQ(button.Picture(), &button.GetPictures(TQdButtonState{false, false, false, false, false, true}));
  EXPECT_EQ(button.Width(), 105);
}

TEST(PictureButtonRect, PlacesThePictureByStretchProportionAndCentre) {
  struct TCase {
    int cw, ch, pw, ph;
    bool stretch, proportional, center;
    std::vector<int> rect;
  } cases[] = {
      {100, 50, 20, 10, false, false, false, {0, 0, 20, 10}},
      {100, 50, 20, 10, false, false, true, {40, 20, 60, 30}},
      {100, 50, 20, 10, true, false, false, {0, 0, 100, 50}},
      {100, 50, 10, 10, true, true, false, {0, 0, 50, 50}},
      {100, 50, 40, 10, true, true, true, {0, 12, 100, 37}},  // 25 high, centred
      {10, 5, 4, 3, true, true, false, {0, 0, 7, 5}},         // 5 * 4 / 3 = 6.67
      {5, 10, 2, 5, true, true, false, {0, 0, 4, 10}},        // 10 * 2 / 5 = 4
      {3, 10, 2, 4, true, true, false, {0, 0, 3, 6}},         // 3 * 4 / 2 = 6
      {10, 10, 4, 1, true, true, false, {0, 0, 10, 2}},       // 10 / 4 = 2.5 halves to even
      {10, 10, 4, 3, true, true, false, {0, 0, 10, 8}},       // 7.5 halves to even
      {0, 10, 4, 3, true, true, false, {0, 0, 0, 10}},        // a zero side stretches
      {10, 10, 0, 3, true, true, false, {0, 0, 10, 10}},
  };
  for (const TCase& c : cases) {
    const win::RECT r = QdPictureRect(c.cw, c.ch, c.pw, c.ph, c.stretch, c.proportional, c.center);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), c.rect)
        << c.cw << "x" << c.ch << " " << c.pw << "x" << c.ph;
  }
}

TEST_F(PictureButton, PaintsThePictureAndFillsOnlyWhatLiesOutside) {
  TQdPictureButton* button = Add(u"b");
  button->SetBounds(0, 0, 30, 20);
  button->SetCenter(true);
  struct TFill : TObject {
    void Need(TObject*, TPicture* aPicture, bool, bool, bool, bool, bool, bool) { SetPixels(*aPicture, 10, 10); }
  } fill;
  button->OnNeedPicture = TQdNeedPictureEvent::Of<&TFill::Need>(&fill);
  button->PaintNow();
  EXPECT_EQ(button->Canvas().Drawing(),
            (std::vector<std::u16string>{u"StretchDraw 10,5,20,15 picture 1", u"FillRect 0,0,10,20 sys15",
                                         u"FillRect 20,0,30,20 sys15", u"FillRect 10,0,20,5 sys15",
                                         u"FillRect 10,15,20,20 sys15"}));
  EXPECT_FALSE(button->Picture()->Empty());  // kept for the next paint
}

TEST_F(PictureButton, ShiftedOrDoublePressesDoNotPressAndReleasingOutsideDoesNotClick) {
  TQdPictureButton* button = Add(u"b");
  for (TShiftState shift : {TShiftState(ssLeft | ssShift), TShiftState(ssLeft | ssDouble)}) {
    button->MouseDown(TMouseButton::mbLeft, shift, 1, 1);
    EXPECT_FALSE(button->GetState().Pressed);
    button->MouseUp(TMouseButton::mbLeft, shift, 1, 1);
  }
  Press(button, 50);
  EXPECT_TRUE(clicks.Log.empty());
  EXPECT_FALSE(button->Down());
  Press(button);
  EXPECT_EQ(clicks.Log, std::vector<std::u16string>{u"b"});
}

TEST_F(PictureButton, AGroupKeepsOneButtonDownUnlessAllMayBeUp) {
  TQdPictureButton* a = Add(u"a");
  TQdPictureButton* b = Add(u"b");
  TQdPictureButton* c = Add(u"c");
  for (TQdPictureButton* button : {a, b, c}) button->SetGroupIndex(1);
  EXPECT_TRUE(a->Down());
  EXPECT_FALSE(b->Down() || c->Down());
  Press(a);
  EXPECT_TRUE(a->Down());
  Press(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down() || c->Down());
  for (TQdPictureButton* button : {a, b, c}) button->SetAllowAllUp(true);
  Press(b);
  EXPECT_FALSE(a->Down() || b->Down() || c->Down());
  EXPECT_EQ(clicks.Log.size(), 3u);
}

TEST_F(PictureButton, DownWithoutAGroupChangesNothingAfterLoading) {
  TQdPictureButton* button = Add(u"b");
  button->SetDown(true);
  EXPECT_FALSE(button->Down());
}

TEST_F(PictureButton, EscapeClicksTheCancelButtonAndEnterTheDefaultWhileNoOtherButtonHasTheFocus) {
  TQdPictureButton* ok = Add(u"ok");
  TQdPictureButton* cancel = Add(u"cancel");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  form.Perform(CM_FOCUSCHANGED, 0, 0);
  form.PressKey(VK_RETURN, 0);
  form.PressKey(VK_ESCAPE, 0);
  form.PressKey(VK_RETURN, ssShift);  // a shift key: not a dialog key
  EXPECT_EQ(clicks.Log, (std::vector<std::u16string>{u"ok", u"cancel"}));
  clicks.Log.clear();
  cancel->SetFocus();
  EXPECT_FALSE(ok->Active());
  form.PressKey(VK_RETURN, 0);
  EXPECT_EQ(clicks.Log, std::vector<std::u16string>{u"cancel"});
}

TEST_F(PictureButton, SpaceClicksOnReleaseAndAnotherKeyCancelsIt) {
  TQdPictureButton* button = Add(u"b");
  button->SetFocus();
  form.PressKey(VK_SPACE, 0);
  EXPECT_TRUE(button->GetState().Pressed);
  form.ReleaseKey(VK_SPACE, 0);
  form.PressKey(VK_SPACE, 0);
  form.PressKey('A', 0);
  form.ReleaseKey(VK_SPACE, 0);
  EXPECT_EQ(clicks.Log, std::vector<std::u16string>{u"b"});
}

TEST_F(PictureButton, AnAcceleratorTogglesAGroupButtonAndClicks) {
  TQdPictureButton* a = Add(u"a");
  TQdPictureButton* b = Add(u"b");
  a->SetCaption(u"&Alpha");
  b->SetCaption(u"&Beta");
  a->SetGroupIndex(3);
  b->SetGroupIndex(3);
  form.PressChar(u'b');
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(clicks.Log, std::vector<std::u16string>{u"b"});
}

TEST_F(PictureButton, HoverFollowsTheMouseAndItsLeaveNotice) {
  TQdPictureButton* button = Add(u"b");
  struct THover : TObject {
    int Hovers = 0, Leaves = 0;
    void Hover(TObject*, TShiftState, int32_t, int32_t) { ++Hovers; }
    void Leave(TObject*) { ++Leaves; }
  } hover;
  button->OnMouseHover = TMouseMoveEvent::Of<&THover::Hover>(&hover);
  button->OnMouseLeave = TNotifyEvent::Of<&THover::Leave>(&hover);
  button->MouseMove(0, 2, 2);
  EXPECT_TRUE(button->Hovered());
  win::TRACKMOUSEEVENT query;
  query.dwFlags = win::TME_QUERY;
  win::TrackMouseEvent(&query);
  EXPECT_EQ(query.hwndTrack, button->Handle());
  EXPECT_EQ(button->Perform(WM_MOUSELEAVE, 0, 0), 1);
  EXPECT_FALSE(button->Hovered());
  EXPECT_EQ(hover.Hovers, 1);
  EXPECT_EQ(hover.Leaves, 1);
}

TEST(PictureButtonWindow, NoClickIsReportedBeforeTheWindowExists) {
  TQdPictureButton button(nullptr);
  TClicks clicks;
  button.OnClick = TNotifyEvent::Of<&TClicks::Clicked>(&clicks);
  button.Click();
  EXPECT_TRUE(clicks.Log.empty());
  button.Handle();
  button.Click();
  EXPECT_EQ(clicks.Log.size(), 1u);
}

}  // namespace
