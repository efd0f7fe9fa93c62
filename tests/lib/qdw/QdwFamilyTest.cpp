// The three language-aware controls behave alike; each case runs for every member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lib/qdw/TestPictures.h"
#include "lib/qdw/QdwAction.h"
#include "lib/qdw/QdwLabel.h"
#include "lib/qdw/QdwLinkLabel.h"
#include "lib/qdw/QdwMain.h"
#include "lib/qdw/QdwSpeedButton.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Shell.h"
#include "platform/win/Windows.h"

namespace {

const std::u16string kControlsFile = Utf8ToString(RK_SOURCE_DIR "/tests/lib/qdw/fixtures/controls_768.mld");
constexpr uint32_t kEnglish = 1033;
constexpr uint32_t kPolish = 1045;  // the file's default

struct THandlers : TObject {
  std::u16string KeyText;
  std::u16string HandlerText = u"[mine]";
  bool Reenable = false;
  int HotKeys = 0;
  void KeyTextChanged(TObject*, const std::u16string& aText) { KeyText = aText; }
  void GetHotKeyText(TObject*, std::u16string& aText) { aText = HandlerText; }
  void StateChange(TObject*, bool& aEnable) { aEnable = aEnable || Reenable; }
  void HotKey(TObject*) { ++HotKeys; }
  // A hot key that must not fire on the control itself.
  void StateChangeless(TObject*) { HotKeys += 100; }
};

// A form with a window panel tied to a manager of the two-language file, and one control
// of the family on the panel.
template <typename TMember>
class QdwFamily : public ::testing::Test {
protected:
  void SetUp() override {
    ::unsetenv("RK_USER_LCID");
    win::ResetFakeWindows();
    module = new TDataModule(nullptr);
    manager = new TQdwLanguageManager(module);
    manager->SetLanguageFile(kControlsFile);
    form = new TForm(Application());
    form->SetName(u"fmTest");
    LoadComponent(form, [&] {
      panel = new TQdwWindowPanel(form);
      panel->SetName(u"wpMain");
      panel->SetParent(form);
      panel->SetQdwMain(manager);
      panel->OnKeyTextChange = TQdwKeyTextEvent::Of<&THandlers::KeyTextChanged>(&handlers);
      control = new TMember(form);
      control->SetName(u"control");
      control->SetParent(panel);
      control->SetCaption(u"stored");
      control->SetWindow(panel);
    });
    form->Show();
    Screen()->SetActiveForm(form);
    Language(kPolish);
  }
  void TearDown() override {
    Screen()->SetActiveForm(nullptr);
    delete form;
    delete module;
  }
  void Language(uint32_t aId) { manager->SetCurrentLanguage(manager->Translations().Languages().LanguageById(aId)); }

  THandlers handlers;
  TDataModule* module = nullptr;
  TQdwLanguageManager* manager = nullptr;
  TForm* form = nullptr;
  TQdwWindowPanel* panel = nullptr;
  TMember* control = nullptr;
};

using TMembers = ::testing::Types<TQdwLabel, TQdwLinkLabel, TQdwSpeedButton>;
TYPED_TEST_SUITE(QdwFamily, TMembers);

TYPED_TEST(QdwFamily, CaptionComesFromTheLanguageWithItsSuffix) {
  auto& c = *this->control;
  c.SetCaptionSuffix(u":");
  EXPECT_EQ(c.Caption(), u"stored");  // no caption id yet
  c.SetCaptionId(2);
  EXPECT_EQ(c.Caption(), u"Autor:");
  c.SetCaptionSuffix(u"");
  EXPECT_EQ(c.Caption(), u"Autor");
  c.SetCaptionId(99);
  EXPECT_EQ(c.Caption(), u"Autor");  // an id the data lacks keeps the text
  c.SetCaptionId(2);
  this->Language(kEnglish);
  EXPECT_EQ(c.Caption(), u"Author");
  c.SetCaption(u"typed");
  c.SetCaptionId(2);  // the same id: nothing
  EXPECT_EQ(c.Caption(), u"typed");
  c.SetCaptionId(7);  // no English word
  EXPECT_EQ(c.Caption(), u"typed");
}

TYPED_TEST(QdwFamily, HintAndHotNameFollowTheLanguage) {
  auto& c = *this->control;
  c.SetHintId(4);
  c.SetHotNameId(3);
  EXPECT_EQ(c.Hint(), u"Zapisuje plik");
  EXPECT_EQ(c.HotName(), u"Zapisz");
  this->Language(kEnglish);
  EXPECT_EQ(c.Hint(), u"Saves the file");
  EXPECT_EQ(c.HotName(), u"Save");
}

TYPED_TEST(QdwFamily, EnablesByStateUnlessIgnoredAndTheHandlerHasTheLastWord) {
  auto& c = *this->control;
  c.SetStates({TQdwWindowState::sEdit});
  EXPECT_FALSE(c.Enabled());  // the panel browses
  this->panel->SetState(TQdwWindowState::sEdit);
  EXPECT_TRUE(c.Enabled());
  c.SetIgnoreState(true);
  this->panel->SetState(TQdwWindowState::sSelect);
  EXPECT_TRUE(c.Enabled());
  c.SetIgnoreState(false);
  this->handlers.Reenable = true;
  c.OnStateChange = TQdwStateChangeEvent::Of<&THandlers::StateChange>(&this->handlers);
  c.SetStates({TQdwWindowState::sEdit});
  EXPECT_TRUE(c.Enabled());
}

TYPED_TEST(QdwFamily, RightsHideAndDisableForTheProfilesGroup) {
  auto& c = *this->control;
  c.UserRights().SetEnabledRight({TQdwUserGroup::ugAdministrators});
  EXPECT_FALSE(c.Enabled());
  EXPECT_TRUE(c.Visible());
  c.UserRights().SetVisibleRight({TQdwUserGroup::ugUser});
  EXPECT_FALSE(c.Visible());
  this->manager->UserProfile().SetGroup(TQdwUserGroup::ugUser);
  c.Perform(QDWM_RIGHTSCHANGED, 0, 0);
  EXPECT_TRUE(c.Visible());
}

TYPED_TEST(QdwFamily, KeyTextShowsTheShortcutAndHotNameOrTheHandlersText) {
  auto& c = *this->control;
  c.SetHotKey(ShortCut('S', ssCtrl));
  EXPECT_EQ(this->handlers.KeyText, u"");  // no hot name
  c.SetHotName(u"Save");
  EXPECT_EQ(this->handlers.KeyText, u"<Ctrl+S> Save   ");
  c.OnGetHotKeyText = TQdwGetHotKeyTextEvent::Of<&THandlers::GetHotKeyText>(&this->handlers);
  this->panel->RebuildKeyText();
  EXPECT_EQ(this->handlers.KeyText, u"[mine]");
  c.SetEnabled(false);
  EXPECT_EQ(this->handlers.KeyText, u"");
}

TYPED_TEST(QdwFamily, TheHotKeyFiresOnItsExactShiftAndNotThroughAForeignReceiver) {
  auto& c = *this->control;
  c.SetHotKey(ShortCut('S', ssCtrl | ssShift));
  c.OnHotKey = TNotifyEvent::Of<&THandlers::HotKey>(&this->handlers);
  this->form->PressKey('S', ssCtrl);
  EXPECT_EQ(this->handlers.HotKeys, 0);
  this->form->PressKey('S', ssCtrl | ssShift);
  EXPECT_EQ(this->handlers.HotKeys, 1);
  TWinControl foreign(this->form);
  foreign.SetParent(this->form);
  c.SetHotKeyReceiver(&foreign);
  this->form->PressKey('S', ssCtrl | ssShift);
  EXPECT_EQ(this->handlers.HotKeys, 1);
  foreign.SetParent(nullptr);
}

TYPED_TEST(QdwFamily, APackReceiverPerformsTheHotKeyAndTheManagersCharsetReachesTheFont) {
  auto& c = *this->control;
  auto* receiver = new TQdwLinkLabel(this->form);
  receiver->SetParent(this->panel);
  receiver->OnHotKey = TNotifyEvent::Of<&THandlers::HotKey>(&this->handlers);
  c.SetHotKey(ShortCut('R', ssAlt));
  c.OnHotKey = TNotifyEvent::Of<&THandlers::StateChangeless>(&this->handlers);
  c.SetHotKeyReceiver(receiver);
  this->form->PressKey('R', ssAlt);
  EXPECT_EQ(this->handlers.HotKeys, 1);
  this->manager->SetCharset(238);
  EXPECT_EQ(c.Font().Charset(), 238);
  c.SetAutoUpdateCharset(false);
  this->manager->SetCharset(1);
  EXPECT_EQ(c.Font().Charset(), 238);
}

TYPED_TEST(QdwFamily, TheBindingMessagesSetAndHandOutTheRecords) {
  auto& c = *this->control;
  QdwSetCaption(&c, u"from a tool", 2);
  EXPECT_EQ(c.Caption(), u"Autor");
  QdwSetHint(&c, u"hint", 99);
  EXPECT_EQ(c.Hint(), u"hint");
  QdwSetHotName(&c, u"name", 3);
  EXPECT_EQ(c.HotName(), u"Zapisz");
  TQdwCaptionData* caption = QdwGetCaptionData(&c);
  EXPECT_EQ(caption->Id, 2);
  EXPECT_EQ(caption->DefText, u"Autor");
  EXPECT_EQ(QdwGetHintData(&c)->Id, 99);
  EXPECT_EQ(QdwGetHotNameData(&c)->DefText, u"Zapisz");
  EXPECT_EQ(c.Perform(QDWM_GETWINDOW, 0, 0), reinterpret_cast<win::LRESULT>(this->panel));
  EXPECT_EQ(c.Perform(QDWM_GETQDWMAIN, 0, 0), reinterpret_cast<win::LRESULT>(this->manager));
  EXPECT_EQ(c.Perform(QDWM_ISQDWCONTROL, 0, 0), QDWM_ISQDWCONTROL);
}

TYPED_TEST(QdwFamily, AnActionHandsItsBindingsToTheControlAndPassesLaterChanges) {
  auto& c = *this->control;
  TQdwAction action(this->module);
  action.SetQdwMain(this->manager);
  action.SetCaptionId(2);
  action.SetCaptionSuffix(u":");
  action.SetHotName(u"Save");
  c.SetAction(&action);
  EXPECT_EQ(c.QdwMain(), this->manager);
  EXPECT_EQ(c.GetCaptionId(), 2);
  EXPECT_EQ(c.Caption(), u"Autor:");
  EXPECT_EQ(action.Caption(), u"Autor");
  EXPECT_EQ(c.HotName(), u"Save");
  action.SetHintId(4);
  EXPECT_EQ(c.Hint(), u"Zapisuje plik");
  action.SetCaptionId(5);
  EXPECT_EQ(c.Caption(), u"OK:");

  auto* link = dynamic_cast<IQdwActionLink*>(c.ActionLink());
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->IsCaptionIdLinked());
  EXPECT_TRUE(link->IsCaptionSuffixLinked());
  EXPECT_TRUE(link->IsQdwMainLinked());
  void* same = nullptr;
  EXPECT_EQ(link->QueryInterface(IID_IQdwActionLink, &same), S_OK);
  EXPECT_EQ(same, link);
  EXPECT_EQ(link->Release(), 0u);  // the count reaches 0 and the link lives on
  EXPECT_TRUE(link->IsHintIdLinked());
  c.SetAction(nullptr);
}

TYPED_TEST(QdwFamily, WhateverGoesFirstTheControlForgetsIt) {
  auto& c = *this->control;
  auto* receiver = new TWinControl(this->form);
  auto* action = new TQdwAction(this->module);
  action->SetQdwMain(this->manager);
  c.SetHotKeyReceiver(receiver);
  c.SetAction(action);
  c.SetQdwMain(this->manager);
  delete receiver;
  EXPECT_EQ(c.HotKeyReceiver(), nullptr);
  delete action;
  EXPECT_EQ(c.Action(), nullptr);
  delete this->panel;
  EXPECT_EQ(c.Window(), nullptr);
  delete this->manager;
  EXPECT_EQ(c.QdwMain(), nullptr);
  c.Perform(QDWM_UPDATELANGUAGE, 0, 0);
  c.Perform(QDWM_STATECHANGED, 0, 0);
}

// ---- The windowed members ----

template <typename TMember>
class QdwWindowedFamily : public QdwFamily<TMember> {};
using TWindowedMembers = ::testing::Types<TQdwLinkLabel, TQdwSpeedButton>;
TYPED_TEST_SUITE(QdwWindowedFamily, TWindowedMembers);

TYPED_TEST(QdwWindowedFamily, FocusOnlyKeysCountWhileFocusedAndADisabledParentSilencesThem) {
  auto& c = *this->control;
  c.SetHotKey(ShortCut('W', ssAlt));
  c.SetHotName(u"Web");
  c.SetHotKeyStyle(TQdwHotKeyStyle::hksActiveWhenFocused);
  EXPECT_EQ(this->handlers.KeyText, u"");
  c.SetFocus();
  EXPECT_EQ(this->handlers.KeyText, u"<Alt+W> Web   ");
  c.SetHotKeyStyle(TQdwHotKeyStyle::hksAlwaysActive);
  this->panel->SetEnabled(false);
  c.OnHotKey = TNotifyEvent::Of<&THandlers::HotKey>(&this->handlers);
  c.Perform(QDWM_KEYDOWN, 'W', ssAlt);
  c.Perform(QDWM_HOTKEY, 0, 0);
  EXPECT_EQ(this->handlers.HotKeys, 0);
  this->panel->RebuildKeyText();
  EXPECT_EQ(this->handlers.KeyText, u"");
}

TYPED_TEST(QdwWindowedFamily, ADestroyedWindowMakesThePanelRebuildOnceThePostArrives) {
  auto& c = *this->control;
  c.SetHotKey(ShortCut('W', ssAlt));
  c.SetHotName(u"Web");
  EXPECT_EQ(this->handlers.KeyText, u"<Alt+W> Web   ");
  delete this->control;
  this->control = nullptr;
  EXPECT_EQ(this->handlers.KeyText, u"<Alt+W> Web   ");  // not yet
  ProcessPostedMessages();
  EXPECT_EQ(this->handlers.KeyText, u"");
}

// ---- Where the members differ ----

using LabelFamily = QdwFamily<TQdwLabel>;
using LinkLabelFamily = QdwFamily<TQdwLinkLabel>;

TEST_F(LabelFamily, AHotKeyFocusesTheFocusControlAndFocusOnlyKeysNeverCount) {
  auto* edit = new TWinControl(form);
  edit->SetParent(panel);
  control->SetFocusControl(edit);
  control->SetHotKey(ShortCut('A', ssAlt));
  control->SetHotName(u"Author");
  form->PressKey('A', ssAlt);
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_EQ(handlers.KeyText, u"<Alt+A> Author   ");
  control->SetHotKeyStyle(TQdwHotKeyStyle::hksActiveWhenFocused);
  EXPECT_EQ(handlers.KeyText, u"");
  delete edit;
  EXPECT_EQ(control->FocusControl(), nullptr);
}

TEST_F(LinkLabelFamily, AHotKeyFocusesTheLinkAndEnterThenOpensIt) {
  control->SetLinkType(TQdLinkType::ltHTML);
  control->SetLink(u"www.example.com");
  control->SetHotKey(ShortCut('W', ssAlt));
  win::ShellExecuteCalls().clear();
  form->PressKey('W', ssAlt);
  EXPECT_EQ(form->ActiveControl(), control);
  EXPECT_TRUE(win::ShellExecuteCalls().empty());
  form->PressKey(VK_RETURN, 0);
  ASSERT_EQ(win::ShellExecuteCalls().size(), 1u);
  EXPECT_EQ(win::ShellExecuteCalls()[0].File, u"http:\\\\www.example.com");
}


TEST_F(LinkLabelFamily, ALongerCaptionOfANewLanguageGrowsARightAlignedLinkToTheLeft) {
  control->SetAlignment(TAlignment::taRightJustify);
  control->SetAutoSize(true);
  control->SetCaptionId(6);
  const int32_t right = control->Left() + control->Width();
  const int32_t width = control->Width();
  Language(kEnglish);
  EXPECT_GT(control->Width(), width);
  EXPECT_EQ(control->Left() + control->Width(), right);
}


using SpeedButtonFamily = QdwFamily<TQdwSpeedButton>;

TEST_F(SpeedButtonFamily, AHotKeyFocusesAndClicksAndClosesAModalDialogWithItsResult) {
  control->SetModalResult(1);
  control->SetHotKey(ShortCut('O', ssAlt));
  form->SetModalResult(0);
  form->PressKey('O', ssAlt);
  EXPECT_EQ(form->ActiveControl(), control);
  EXPECT_EQ(form->ModalResult(), 1);
}


TEST_F(SpeedButtonFamily, NewImagesOfTheActionListBecomeTheEmptyGlyph) {
  TCustomActionList list(module);
  TCustomImageList images(module, 2, 1);
  TQdwAction action(module);
  action.SetActionList(&list);
  list.SetImages(&images);
  action.SetImageIndex(0);
  control->SetAction(&action);
  EXPECT_TRUE(control->Glyph().Empty());  // the list has no image 0 yet
  images.Add({0xFF0000FFu, 0xFF00FF00u});
  EXPECT_EQ(PixelsOf(control->Glyph()), (std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u}));
  EXPECT_EQ(control->NumGlyphs(), 2);
  images.Add({1, 2});
  EXPECT_EQ(PixelsOf(control->Glyph())[0], 0xFF0000FFu);  // a glyph that is there stays
  control->SetAction(nullptr);
  list.SetImages(nullptr);
}

}  // namespace
