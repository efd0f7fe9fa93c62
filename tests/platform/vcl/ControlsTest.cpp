/*
 * Drives controls and forms without a real desktop and checks the order in which loading, removal,
 * posted messages and keys reach them. Probe controls and a key handler append short words to one
 * log per test, and the test compares the whole log, so a missing, extra or misplaced call fails
 * it. The log is declared before the form in each of these tests, so it still exists when the form
 * frees its probes. The last two tests use no log and compare return values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace {

using TLog = std::vector<std::string>;

// A windowed control that logs what reaches it and, for CM_DIALOGKEY, answers TakeDialogKey.
class TProbe : public TWinControl {
public:
  TProbe(TComponent* aOwner, const char* aName, TLog& aLog) : TWinControl(aOwner), theName(aName), theLog(aLog) {}
  // The window is destroyed here, while the object is still a TProbe. In the base destructor a
  // virtual call would no longer reach the WndProc below, and the destroy entry would be lost.
  ~TProbe() override { DestroyHandle(); }
  void Loaded() override {
    TWinControl::Loaded();
    theLog.push_back(theName + ":loaded");
  }
  void KeyDown(uint16_t& aKey, TShiftState) override { theLog.push_back(theName + ":key" + std::to_string(aKey)); }
  bool TakeDialogKey = false;
  TComponent* Watched = nullptr;

protected:
  void WndProc(TMessage& aMessage) override {
    // The base class does not see this message, so the answer is TakeDialogKey alone: 1 when true,
    // 0 when false.
    if (aMessage.Msg == CM_DIALOGKEY) {
      theLog.push_back(theName + ":dialogkey");
      aMessage.Result = TakeDialogKey;
      return;
    }
    if (aMessage.Msg == WM_DESTROY) theLog.push_back(theName + ":destroy");
    if (aMessage.Msg == WM_USER) theLog.push_back(theName + ":posted");
    TWinControl::WndProc(aMessage);
  }
  void Notification(TComponent* aComponent, TOperation aOperation) override {
    TWinControl::Notification(aComponent, aOperation);
    // Only the address is compared, since the component is on its way out. Clearing the pointer
    // keeps it from dangling.
    if (aOperation == TOperation::opRemove && aComponent == Watched) {
      theLog.push_back(theName + ":forgot");
      Watched = nullptr;
    }
  }

private:
  std::string theName;
  TLog& theLog;
};

struct TKeys : TObject {
  TLog& Log;
  explicit TKeys(TLog& aLog) : Log(aLog) {}
  void Down(TObject*, uint16_t& aKey, TShiftState) { Log.push_back("preview" + std::to_string(aKey)); }
};

TEST(Controls, LoadingRunsTheRootsLoadedFirstThenTheOthersInCreationOrder) {
  TLog log;
  TProbe* root = nullptr;
  TForm form(nullptr);
  root = new TProbe(&form, "root", log);
  // The children are made inside the callback, so they are loading from the start. No loaded entry
  // may appear until the callback has returned.
  LoadComponent(root, [&] {
    new TProbe(root, "a", log);
    EXPECT_TRUE(root->Components(0)->Loading());
    new TProbe(root, "b", log);
  });
  EXPECT_EQ(log, (TLog{"root:loaded", "a:loaded", "b:loaded"}));
  EXPECT_FALSE(root->Components(1)->Loading());
}

TEST(Controls, FreedComponentsAreForgottenByThoseThatAskedAndBySiblings) {
  TLog log;
  TForm form(nullptr);
  auto* watcher = new TProbe(&form, "watcher", log);
  TDataModule elsewhere(nullptr);
  // The watched probe has a different owner, so the form has no part in its removal. The watcher
  // hears of it through its FreeNotification request.
  auto* watched = new TProbe(&elsewhere, "watched", log);
  watcher->Watched = watched;
  watched->FreeNotification(watcher);
  delete watched;
  EXPECT_EQ(watcher->Watched, nullptr);
  auto* sibling = new TProbe(&form, "sibling", log);
  watcher->Watched = sibling;
  delete sibling;  // the owner passes it on
  EXPECT_EQ(log, (TLog{"watcher:forgot", "watcher:forgot"}));
}

TEST(Controls, PostsReachOnlyWindowsThatStillExistAndDestroyingSaysSo) {
  TLog log;
  TForm form(nullptr);
  auto* a = new TProbe(&form, "a", log);
  auto* b = new TProbe(&form, "b", log);
  a->SetParent(&form);
  b->SetParent(&form);
  form.Show();
  // A post is addressed to a window handle, not to the control. Recreating b destroys the window
  // its message was meant for, so that message is dropped although b itself lives on.
  win::PostMessage(a->Handle(), WM_USER, 0, 0);
  win::PostMessage(b->Handle(), WM_USER, 0, 0);
  b->RecreateWnd();
  ProcessPostedMessages();
  EXPECT_EQ(log, (TLog{"b:destroy", "a:posted"}));
  b->SetParent(nullptr);
}

TEST(Controls, EnterGoesToTheDialogKeyFirstThenThePreviewThenTheFocusedControl) {
  TLog log;
  TForm form(nullptr);
  TKeys keys(log);
  auto* button = new TProbe(&form, "button", log);
  button->SetParent(&form);
  form.SetKeyPreview(true);
  form.OnKeyDown = TKeyEvent::Of<&TKeys::Down>(&keys);
  button->SetFocus();
  // The probe declines Enter, so the key goes on to the form's preview and then to the control,
  // logged as 13. The letter A (65) is no dialog key and starts at the preview.
  form.PressKey(VK_RETURN, 0);
  form.PressKey('A', 0);
  // Once the probe takes the dialog key, Escape stops there and neither the preview nor KeyDown
  // sees it.
  button->TakeDialogKey = true;
  form.PressKey(VK_ESCAPE, 0);
  EXPECT_EQ(log, (TLog{"button:dialogkey", "preview13", "button:key13", "preview65", "button:key65",
                       "button:dialogkey"}));
  button->SetParent(nullptr);
}

TEST(Controls, ShortcutTextsAreTheMenusOwn) {
  // Shift is written before Ctrl whatever the order of the flags, and shortcut 0 gives an empty
  // text.
  struct TCase {
    TShortCut shortcut;
    std::u16string text;
  } cases[] = {
      {ShortCut('A', ssShift | ssCtrl), u"Shift+Ctrl+A"}, {ShortCut(VK_ESCAPE, 0), u"Esc"},
      {ShortCut('S', ssCtrl), u"Ctrl+S"},                 {ShortCut(0x74, ssAlt), u"Alt+F5"},
      {0, u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShortCutToText(c.shortcut), c.text) << c.shortcut;
  uint16_t key = 0;
  TShiftState shift = 0;
  ShortCutToKey(ShortCut('S', ssCtrl | ssAlt), key, shift);
  EXPECT_EQ(key, 'S');
  EXPECT_EQ(shift, ssCtrl | ssAlt);
}

TEST(Controls, CanFocusNeedsEveryParentVisibleAndEnabled) {
  TForm form(nullptr);
  TWinControl panel(nullptr);
  TWinControl edit(nullptr);
  panel.SetParent(&form);
  edit.SetParent(&panel);
  EXPECT_TRUE(edit.CanFocus());
  panel.SetEnabled(false);
  EXPECT_FALSE(edit.CanFocus());
  panel.SetEnabled(true);
  // The panel is enabled again first, so the hidden form is the sole cause of the refusal.
  form.SetVisible(false);
  EXPECT_FALSE(edit.CanFocus());
  // The links are undone child first, while all three stack objects still exist.
  edit.SetParent(nullptr);
  panel.SetParent(nullptr);
}

}  // namespace
