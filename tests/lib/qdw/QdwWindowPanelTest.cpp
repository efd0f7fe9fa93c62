/*
 * Drives a window panel through the messages, keys, focus changes and painting it handles and
 * compares the result with a log or with recorded drawing. The fixture owns a form with a language
 * manager, and LoadPanel adds a panel to it as if read from a form file. Probe controls and event
 * handlers write to one shared log, so a single comparison checks both which calls came and in
 * what order. Tests clear that log after the setup, since loading a panel already writes to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lib/qdw/QdwMain.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/vcl/Themes.h"
#include "tests/support/TestSupport.h"

namespace {

using TLog = std::vector<std::string>;

// A pack control that logs the pack messages it gets and adds "<name>;" to the key text.
class TProbe : public TWinControl {
public:
  // Most tests give a probe an owner but no parent, and the panel still reaches it: it is found
  // through the form that owns it. The log is kept by reference and must outlive the probe.
  TProbe(TComponent* aOwner, const char16_t* aName, TLog& aLog) : TWinControl(aOwner), theLog(aLog) { SetName(aName); }
  std::function<void()> OnState;

protected:
  void WndProc(TMessage& aMessage) override {
    const std::string name = StringToUtf8(Name());
    switch (aMessage.Msg) {
      // A pack control answers this question with the message's own number.
      case QDWM_ISQDWCONTROL: aMessage.Result = QDWM_ISQDWCONTROL; return;
      case QDWM_STATECHANGED:
        // Logged before the hook runs, so the entry is there even when the hook throws.
        theLog.push_back(name + ":state");
        if (OnState) OnState();
        return;
      case QDWM_KEYDOWN:
        theLog.push_back(name + ":key" + std::to_string(aMessage.WParam) + "/" + std::to_string(aMessage.LParam));
        return;
      // LParam carries the address of a string that the controls append to in turn, so probes a
      // and b give "a;b;".
      case QDWM_GETKEYTEXT: *reinterpret_cast<std::u16string*>(aMessage.LParam) += Name() + u";"; return;
      default: TWinControl::WndProc(aMessage);
    }
  }

private:
  TLog& theLog;
};

struct TEvents : TObject {
  TLog& Log;
  explicit TEvents(TLog& aLog) : Log(aLog) {}
  void KeyText(TObject*, const std::u16string& aText) { Log.push_back("text:" + StringToUtf8(aText)); }
  void State(TObject*) { Log.push_back("OnStateChange"); }
  void Language(TObject*) { Log.push_back("OnUpdateLanguage"); }
  void Control(TObject*) { Log.push_back("OnControlChange"); }
  void FormKey(TObject*, uint16_t& aKey, TShiftState aShift) {
    Log.push_back("form:" + std::to_string(aKey) + "/" + std::to_string(aShift));
  }
};

class WindowPanel : public ::testing::Test {
protected:
  void SetUp() override {
    // The form owns the manager and, later, the panels and most probes, so deleting it in TearDown
    // frees them as well.
    form = new TForm(Application());
    form->SetName(u"fmAbout");
    manager = new TQdwLanguageManager(form);
  }
  void TearDown() override { delete form; }

  // A panel read from the form as the reader does, with QdwMain set unless told otherwise.
  TQdwWindowPanel* LoadPanel(const char16_t* aName, bool aWithManager = true) {
    TQdwWindowPanel* panel = nullptr;
    // The properties are set inside the load, so they are in place when it ends. The missing
    // QdwMain error and the first OnUpdateLanguage depend on that.
    LoadComponent(form, [&] {
      panel = new TQdwWindowPanel(form);
      panel->SetName(aName);
      panel->SetParent(form);
      if (aWithManager) panel->SetQdwMain(manager);
      panel->OnKeyTextChange = TQdwKeyTextEvent::Of<&TEvents::KeyText>(&events);
      panel->OnStateChange = TNotifyEvent::Of<&TEvents::State>(&events);
      panel->OnUpdateLanguage = TNotifyEvent::Of<&TEvents::Language>(&events);
      panel->OnControlChange = TNotifyEvent::Of<&TEvents::Control>(&events);
    });
    return panel;
  }

  TLog log;
  // Keeps a reference to log, which is declared before it and so is destroyed after it.
  TEvents events{log};
  TForm* form = nullptr;
  TQdwLanguageManager* manager = nullptr;
};

TEST_F(WindowPanel, StartsAsAPlainBrowsingPanel) {
  TQdwWindowPanel panel(nullptr);
  EXPECT_EQ(panel.Width(), 185);
  EXPECT_EQ(panel.Height(), 41);
  EXPECT_EQ(panel.State(), TQdwWindowState::sBrowse);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_EQ(panel.ControlStyle(),
            csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks | csReplicatable);
  EXPECT_EQ(panel.Perform(CM_ISTOOLCONTROL, 0, 0), 1);
  // Locking turns the answer to CM_ISTOOLCONTROL from 1 to 0.
  panel.SetLocked(true);
  EXPECT_EQ(panel.Perform(CM_ISTOOLCONTROL, 0, 0), 0);
  panel.Perform(QDWM_UPDATELANGUAGE, 0, 0);  // no handler, no form: nothing to do
}

TEST_F(WindowPanel, LoadingRunsUpdateLanguageOnceAndWithoutManagerNamesPanelAndForm) {
  LoadPanel(u"wpMain");
  EXPECT_EQ(log, TLog{"OnUpdateLanguage"});
  EXPECT_EQ(rktest::MessageOf<EQdwError>([&] { LoadPanel(u"wpSecond", false); }),
            u"Property QdwMain in \"wpSecond\" component of the \"fmAbout\" window is not assigned!");
}

TEST_F(WindowPanel, StateChangesReachEveryPackControlThenRebuildAndNotifyOnce) {
  TQdwWindowPanel* panel = LoadPanel(u"wpMain");
  new TProbe(form, u"a", log);
  auto* hidden = new TProbe(form, u"b", log);
  // A hidden control still gets state changes, though it gets no keys.
  hidden->SetVisible(false);
  log.clear();
  // sBrowse is the state a panel starts in, so this is no change and nothing is sent.
  panel->SetState(TQdwWindowState::sBrowse);
  EXPECT_TRUE(log.empty());
  panel->SetState(TQdwWindowState::sEdit);
  // The controls hear of the state first, then the key text is collected from them, and the
  // panel's own event comes last.
  EXPECT_EQ(log, (TLog{"a:state", "b:state", "text:a;b;", "OnStateChange"}));
}

TEST_F(WindowPanel, AReentrantStateChangeFailsAndAThrowingControlLeavesTheNewStateBehind) {
  TQdwWindowPanel* panel = LoadPanel(u"wpMain");
  auto* probe = new TProbe(form, u"a", log);
  // The hook runs inside the outer SetState, so its error passes out through that call.
  probe->OnState = [&] { panel->SetState(TQdwWindowState::sSelect); };
  EXPECT_EQ(rktest::MessageOf<EQdwError>([&] { panel->SetState(TQdwWindowState::sEdit); }),
            u"State is already changing!");
  // The new state is stored before the broadcast, so a failure does not bring back the old one.
  EXPECT_EQ(panel->State(), TQdwWindowState::sEdit);

  probe->OnState = [] { throw std::runtime_error("control failed"); };
  log.clear();
  // The control's own error arrives here, not "State is already changing!", so the failure before
  // did not leave the panel marked as changing.
  EXPECT_THROW(panel->SetState(TQdwWindowState::sInsert), std::runtime_error);
  EXPECT_EQ(panel->State(), TQdwWindowState::sInsert);
  EXPECT_EQ(log, TLog{"a:state"});  // no rebuild, no OnStateChange

  probe->OnState = nullptr;
  log.clear();
  // After a second failure a change runs through all its steps again.
  panel->SetState(TQdwWindowState::sReset);
  EXPECT_EQ(log, (TLog{"a:state", "text:a;", "OnStateChange"}));
}

TEST_F(WindowPanel, KeyTextRebuildsAreSkippedWhileTheStateIsBroadcast) {
  TQdwWindowPanel* panel = LoadPanel(u"wpMain");
  auto* probe = new TProbe(form, u"a", log);
  // Asks for a rebuild in the middle of the broadcast. One "text:a;" is logged, after the controls
  // are done, so this request adds none of its own.
  probe->OnState = [&] { panel->Perform(QDWM_KEYTEXTCHANGED, 0, 0); };
  log.clear();
  panel->SetState(TQdwWindowState::sEdit);
  EXPECT_EQ(log, (TLog{"a:state", "text:a;", "OnStateChange"}));
  log.clear();
  // Outside a broadcast the same message rebuilds at once.
  panel->Perform(QDWM_KEYTEXTCHANGED, 0, 0);
  EXPECT_EQ(log, TLog{"text:a;"});
}

TEST_F(WindowPanel, WithoutControlsTheKeyTextIsEmptyAndStillReported) {
  TQdwWindowPanel* panel = LoadPanel(u"wpMain");
  log.clear();
  panel->RebuildKeyText();
  EXPECT_EQ(log, TLog{"text:"});
}

TEST_F(WindowPanel, KeysGoToEnabledVisibleControlsThenToTheFormsFormerHandler) {
  // Must be set before the panel is loaded: the panel puts its own handler in this place and calls
  // the one it found after the controls.
  form->OnKeyDown = TKeyEvent::Of<&TEvents::FormKey>(&events);
  LoadPanel(u"wpMain");
  // With KeyPreview the form sees a key before its focused control does.
  EXPECT_TRUE(form->KeyPreview());
  new TProbe(form, u"a", log);
  (new TProbe(form, u"b", log))->SetEnabled(false);
  (new TProbe(form, u"c", log))->SetVisible(false);
  log.clear();
  form->PressKey('S', ssCtrl);
  // 'S' is 83 and ssCtrl is logged as 4. The disabled b and the hidden c get nothing.
  EXPECT_EQ(log, (TLog{"a:key83/4", "form:83/4"}));
}

TEST_F(WindowPanel, OnlyTheFirstPanelHooksTheFormAndEitherCanGoFirst) {
  // Both orders of deletion have to give the form its own handler back.
  for (const bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    form->OnKeyDown = TKeyEvent::Of<&TEvents::FormKey>(&events);
    TQdwWindowPanel* first = LoadPanel(u"wp1");
    TQdwWindowPanel* second = LoadPanel(u"wp2");
    // Lives on the stack, so it leaves the form at the end of the pass and the next pass has one
    // probe again.
    TProbe probe(form, u"a", log);
    log.clear();
    form->PressKey('A', 0);
    // If both panels had hooked the form, the probe would log the key twice.
    EXPECT_EQ(log, (TLog{"a:key65/0", "form:65/0"}));  // once, through the first panel
    delete (firstGoesFirst ? first : second);
    delete (firstGoesFirst ? second : first);
    EXPECT_EQ(form->OnKeyDown, TKeyEvent::Of<&TEvents::FormKey>(&events));
  }
}

TEST_F(WindowPanel, ControlChangesAndLanguageUpdatesOfTheManagerReachThePanel) {
  LoadPanel(u"wpMain");
  new TProbe(form, u"a", log);
  log.clear();
  Screen()->SetActiveForm(form);
  // Drops whatever the activation logged, so that the focus change and the language update are
  // what is compared.
  log.clear();
  auto* focused = new TProbe(form, u"b", log);
  // Unlike the other probes this one needs a parent, because it takes the focus.
  focused->SetParent(form);
  focused->SetFocus();
  manager->UpdateLanguage();
  // The screen is shared by all tests, so it must let go of the form before TearDown deletes it.
  Screen()->SetActiveForm(nullptr);
  EXPECT_EQ(log, (TLog{"OnControlChange", "text:a;b;", "OnUpdateLanguage"}));
}

TEST_F(WindowPanel, FreeingTheManagerFirstClearsQdwMain) {
  TQdwWindowPanel* panel = LoadPanel(u"wpMain");
  // A deleted component leaves its owner, so the form does not free the manager a second time in
  // TearDown.
  delete manager;
  EXPECT_EQ(panel->QdwMain(), nullptr);
  manager = nullptr;
}

TEST_F(WindowPanel, PaintsBevelsInsideOutThenFillsUnlessThemed) {
  TQdwWindowPanel panel(nullptr);
  panel.SetBounds(0, 0, 20, 10);
  panel.SetBevelOuter(TBevelCut::bvRaised);
  panel.SetBevelInner(TBevelCut::bvLowered);
  panel.SetBevelWidth(2);
  panel.PaintNow();
  // The outer frame of width 2 turns 0,0,20,10 into 2,2,18,8 and the inner one turns that into
  // 4,4,16,6, which is filled. Raised and lowered use the same two colours in opposite order.
  EXPECT_EQ(panel.Canvas().Drawing(), (std::vector<std::u16string>{u"Frame3D 0,0,20,10 sys20 sys16 2",
                                                                   u"Frame3D 2,2,18,8 sys16 sys20 2",
                                                                   u"FillRect 4,4,16,6 sys15"}));
  themes::SetStyleServicesEnabled(true);
  panel.Canvas().ClearDrawing();
  panel.PaintNow();
  // The switch is global, so it is turned off before anything is compared.
  themes::SetStyleServicesEnabled(false);
  // The two frames are still drawn, and the fill is left out.
  EXPECT_EQ(panel.Canvas().Drawing().size(), 2u);
}

TEST_F(WindowPanel, ClientAreaShrinksByBorderAndBevelsForAlignedChildren) {
  TQdwWindowPanel panel(nullptr);
  TWinControl child(nullptr);
  child.SetParent(&panel);
  child.SetAlign(TAlign::alClient);
  panel.SetBounds(0, 0, 100, 50);
  panel.SetBorderWidth(3);
  panel.SetBevelOuter(TBevelCut::bvRaised);
  panel.SetBevelWidth(2);
  EXPECT_EQ(panel.DefBorderWidth(), 3);
  // A side loses 3 for the border and 2 for the outer bevel, which is 5: the width is 100 - 10 =
  // 90 and the height 50 - 10 = 40.
  EXPECT_EQ((std::vector<int>{child.Left(), child.Top(), child.Width(), child.Height()}),
            (std::vector<int>{5, 5, 90, 40}));
  child.SetParent(nullptr);
}

TEST_F(WindowPanel, GrowingWithoutFullRepaintInvalidatesOnlyTheFrameStrip) {
  struct TCase {
    int width, height;
    std::vector<std::vector<int>> strips;
  };
  // A strip starts 6 pixels inside the old edge, for 3 of border, 2 of bevel and 1 more: 100 - 6 =
  // 94 and 50 - 6 = 44. It ends at the old edge, where the old frame was drawn. Growing both ways
  // gives the right strip first, then the bottom one.
  const TCase cases[] = {
      {101, 50, {{94, 0, 100, 50}}},
      {100, 51, {{0, 44, 100, 50}}},
      {101, 51, {{94, 0, 100, 50}, {0, 44, 100, 50}}},
  };
  for (const TCase& c : cases) {
    TQdwWindowPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 50);
    panel.SetFullRepaint(false);
    panel.SetBevelOuter(TBevelCut::bvRaised);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(3);
    // Creates the window now, so that the later SetBounds resizes an existing one.
    panel.Handle();
    int resized = 0;
    struct TCounter : TObject {
      int& Count;
      explicit TCounter(int& aCount) : Count(aCount) {}
      void Resized(TObject*) { ++Count; }
    } counter{resized};
    // Attached after the first SetBounds, so just the growth is counted.
    panel.OnResize = TNotifyEvent::Of<&TCounter::Resized>(&counter);
    panel.ClearInvalidations();
    panel.SetBounds(0, 0, c.width, c.height);
    std::vector<std::vector<int>> strips;
    // Invalidations that do not erase are left out of the comparison.
    for (const TInvalidation& i : panel.Invalidations())
      if (i.Erase) strips.push_back({i.Rect.left, i.Rect.top, i.Rect.right, i.Rect.bottom});
    EXPECT_EQ(strips, c.strips) << c.width << "x" << c.height;
    EXPECT_EQ(resized, 1);
  }
}

TEST_F(WindowPanel, ASingleBorderIsAClientEdgeAndChangingItRecreatesTheWindow) {
  TQdwWindowPanel panel(nullptr);
  panel.Handle();
  EXPECT_EQ(panel.WindowParams().ExStyle, 0u);
  // With these class styles Windows would repaint the whole window on a size change, and
  // invalidating strips would be pointless.
  EXPECT_EQ(panel.WindowParams().WindowClassStyle & (CS_HREDRAW | CS_VREDRAW), 0u);
  panel.SetBorderStyle(TBorderStyle::bsSingle);
  // The window existed before the style was set, so the new parameters show that it was created
  // again.
  EXPECT_EQ(panel.WindowParams().ExStyle, WS_EX_CLIENTEDGE);
  // Without Ctl3D the single border is a plain WS_BORDER in place of the client edge.
  panel.SetCtl3D(false);
  EXPECT_EQ(panel.WindowParams().Style & WS_BORDER, WS_BORDER);
  EXPECT_EQ(panel.WindowParams().ExStyle, 0u);
}

TEST_F(WindowPanel, ErasesWithItsColourOrThePartsBackgroundWhenThemed) {
  TQdwWindowPanel panel(nullptr);
  TWinControl parent(nullptr);
  panel.SetBounds(0, 0, 4, 3);
  EXPECT_EQ(panel.Perform(WM_ERASEBKGND, 1, 2), 1);
  panel.SetDoubleBuffered(true);
  EXPECT_EQ(panel.Perform(WM_ERASEBKGND, 1, 2), 1);  // buffered: nothing
  // Equal parameters mark the call that paints into the buffer, so a double-buffered panel does
  // fill here.
  panel.Perform(WM_ERASEBKGND, 2, 2);
  panel.SetParent(&parent);
  themes::SetStyleServicesEnabled(true);
  panel.Perform(WM_ERASEBKGND, 1, 2);
  themes::SetStyleServicesEnabled(false);
  // The parent is declared later and so destroyed first, and a window control frees its children.
  // The panel is on the stack and must be taken out before that.
  panel.SetParent(nullptr);
  // Three drawings from four calls: the buffered call with unequal parameters drew nothing, while
  // the themed one drew its parent's background with such parameters too.
  EXPECT_EQ(panel.Canvas().Drawing(), (std::vector<std::u16string>{u"FillRect 0,0,4,3 sys15", u"FillRect 0,0,4,3 sys15",
                                                                   u"ParentBackground 0,0,4,3"}));
}

}  // namespace
