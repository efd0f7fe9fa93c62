#include <gtest/gtest.h>

#include <string>

#include "lib/qdw/QdwAction.h"
#include "lib/qdw/QdwMain.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"

namespace {

const std::u16string kControlsFile = Utf8ToString(RK_SOURCE_DIR "/tests/lib/qdw/fixtures/controls_768.mld");

// A plain control client: it counts the captions its link sets.
class TButtonClient : public TControl {
public:
  using TControl::TControl;
  int Captions = 0;

protected:
  void WndProc(TMessage& aMessage) override {
    if (aMessage.Msg == CM_TEXTCHANGED) ++Captions;
    TControl::WndProc(aMessage);
  }
};

struct TChanges : TObject {
  int Count = 0;
  void Changed(TObject*) { ++Count; }
};

class QdwActionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::unsetenv("RK_USER_LCID");
    manager = new TQdwLanguageManager(&module);
    manager->SetLanguageFile(kControlsFile);
    Language(1045);
  }
  void Language(uint32_t aId) { manager->SetCurrentLanguage(manager->Translations().Languages().LanguageById(aId)); }

  TDataModule module{nullptr};
  TQdwLanguageManager* manager = nullptr;
};

TEST_F(QdwActionTest, ButtonsGetTheSuffixMenusTheMenuSuffixAndTheActionThePlainCaption) {
  TQdwAction action(&module);
  TButtonClient button(&module);
  TMenuItem item(&module);
  button.SetAction(&action);
  item.SetAction(&action);
  action.SetCaptionSuffix(u":");
  action.SetCaptionMenuSuffix(u"...");
  action.SetQdwMain(manager);
  action.SetCaptionId(2);
  EXPECT_EQ(action.Caption(), u"Autor");
  EXPECT_EQ(button.Caption(), u"Autor:");
  EXPECT_EQ(item.Caption(), u"Autor...");
  const int captions = button.Captions;
  action.SetCaption(u"Autor");
  EXPECT_EQ(button.Captions, captions);  // the same caption again tells no one
}

TEST_F(QdwActionTest, AMenuSuffixChangeReachesMenusOnlyThroughADifferentCaption) {
  TQdwAction action(&module);
  TMenuItem item(&module);
  item.SetAction(&action);
  action.SetQdwMain(manager);
  action.SetCaptionId(2);
  action.SetCaptionMenuSuffix(u"...");
  EXPECT_EQ(item.Caption(), u"Autor");  // the caption did not change, so the item keeps its text
}

TEST_F(QdwActionTest, AnIdTheDataLacksEmptiesTheCaptionAndLanguagesAreFollowedUntilTheActionGoes) {
  auto* action = new TQdwAction(&module);
  action->SetQdwMain(manager);
  action->SetCaptionId(2);
  action->SetHintId(4);
  Language(1033);
  EXPECT_EQ(action->Caption(), u"Author");
  EXPECT_EQ(action->Hint(), u"Saves the file");
  action->SetCaptionId(99);
  EXPECT_EQ(action->Caption(), u"");
  EXPECT_EQ(manager->OnUpdateCaptions().Count(), 1);
  delete action;
  EXPECT_EQ(manager->OnUpdateCaptions().Count(), 0);
  Language(1045);
}

TEST_F(QdwActionTest, ChangeRaisesOnChangeAndAFreedManagerIsForgotten) {
  TQdwAction action(&module);
  TChanges changes;
  action.OnChange = TNotifyEvent::Of<&TChanges::Changed>(&changes);
  action.SetQdwMain(manager);
  action.SetHotName(u"x");
  action.SetHotNameId(3);
  EXPECT_EQ(changes.Count, 3);
  delete manager;
  EXPECT_EQ(action.QdwMain(), nullptr);
}

TEST_F(QdwActionTest, NewImagesOfTheActionListReachTheActionsAsAChange) {
  TCustomActionList list(&module);
  TCustomImageList images(&module, 16, 16);
  TQdwAction action(&module);
  action.SetActionList(&list);
  TChanges changes;
  action.OnChange = TNotifyEvent::Of<&TChanges::Changed>(&changes);
  list.SetImages(&images);
  images.Add({});
  EXPECT_EQ(changes.Count, 2);
  EXPECT_FALSE(list.ImageListChanging());
}

}  // namespace
