#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/qdw/QdLinkLabel.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Shell.h"
#include "tests/support/TestSupport.h"

namespace {

struct TClicks : TObject {
  int Count = 0;
  void Clicked(TObject*) { ++Count; }
};

class LinkLabel : public ::testing::Test {
protected:
  void SetUp() override {
    win::ShellExecuteCalls().clear();
    link = new TQdLinkLabel(&form);
    link->SetParent(&form);
    link->SetCaption(u"link");
    link->SetBounds(0, 0, 100, 20);
    link->PaintNow();  // TextRect
    link->OnClick = TNotifyEvent::Of<&TClicks::Clicked>(&clicks);
  }
  std::vector<std::u16string> Opened() const {
    std::vector<std::u16string> files;
    for (const auto& call : win::ShellExecuteCalls()) files.push_back(call.File);
    return files;
  }

  TForm form{nullptr};
  TQdLinkLabel* link = nullptr;
  TClicks clicks;
};

TEST_F(LinkLabel, OpensTheTargetOfItsTypeWithTheShell) {
  struct TCase {
    TQdLinkType type;
    std::u16string link, target;
  } cases[] = {
      {TQdLinkType::ltHTML, u"www.example.com", u"http:\\\\www.example.com"},
      {TQdLinkType::ltHTML, u"https://example.com", u"https://example.com"},
      {TQdLinkType::ltHTML, u"see http://x", u"see http://x"},  // the scheme counts anywhere
      {TQdLinkType::ltEMAIL, u"ann@example.com", u"mailto:ann@example.com"},
      {TQdLinkType::ltEMAIL, u"mailto:ann@example.com", u"mailto:ann@example.com"},
      {TQdLinkType::ltFILE, u"C:\\a.txt", u"file:\\\\C:\\a.txt"},
      {TQdLinkType::ltFILE, u"file:///a", u"file:///a"},
      {TQdLinkType::ltOTHER, u"anything", u"anything"},
  };
  for (const TCase& c : cases) {
    win::ShellExecuteCalls().clear();
    link->SetLinkType(c.type);
    link->SetLink(c.link);
    link->Click();
    EXPECT_EQ(Opened(), std::vector<std::u16string>{c.target}) << StringToUtf8(c.link);
    EXPECT_EQ(win::ShellExecuteCalls()[0].ShowCommand, 1);
  }
  EXPECT_EQ(clicks.Count, 0);
}

TEST_F(LinkLabel, AStandardLinkOnlyClicksAndAnUnknownTypeFails) {
  link->Click();
  EXPECT_EQ(clicks.Count, 1);
  EXPECT_TRUE(Opened().empty());
  link->SetLinkType(static_cast<TQdLinkType>(5));
  EXPECT_EQ(rktest::MessageOf<Exception>([&] { link->Click(); }), u"Unknown link type!");
}

TEST_F(LinkLabel, OnlyAPressAndReleaseInsideTheTextClick) {
  const win::RECT text = link->TextRect();
  EXPECT_EQ(text.left, 0);
  link->MouseDown(TMouseButton::mbLeft, ssLeft, text.right + 5, 5);  // outside
  link->MouseUp(TMouseButton::mbLeft, ssLeft, 1, 5);
  EXPECT_EQ(clicks.Count, 0);
  link->MouseDown(TMouseButton::mbLeft, ssLeft, 1, 5);
  EXPECT_TRUE(link->Focused() || form.ActiveControl() == link);
  link->MouseMove(ssLeft, text.right + 5, 5);
  link->MouseUp(TMouseButton::mbLeft, ssLeft, text.right + 5, 5);
  EXPECT_EQ(clicks.Count, 0);
  link->MouseDown(TMouseButton::mbRight, ssRight, 1, 5);
  link->MouseUp(TMouseButton::mbRight, ssRight, 2, 6);
  EXPECT_EQ(clicks.Count, 1);
}

TEST_F(LinkLabel, EnterClicksSpaceClicksOnReleaseAndPaintsPressed) {
  uint16_t key = VK_RETURN;
  link->KeyDown(key, 0);
  EXPECT_EQ(clicks.Count, 1);
  key = VK_SPACE;
  link->KeyDown(key, 0);
  link->Canvas().ClearDrawing();
  link->PaintNow();
  EXPECT_NE(link->Canvas().Drawing()[0].find(u"#FF0000"), std::u16string::npos);  // pressed: red
  link->KeyUp(key, 0);
  EXPECT_EQ(clicks.Count, 2);
  link->KeyDown(key, 0);
  uint16_t other = 'A';
  link->KeyDown(other, 0);  // another key lets go of the space bar
  link->KeyUp(key, 0);
  EXPECT_EQ(clicks.Count, 2);
}

TEST_F(LinkLabel, PlacesTheTextByAlignmentAndLayoutAndShowsTheHandOverIt) {
  link->SetMargin(3);
  link->SetAlignment(TAlignment::taCenter);
  link->SetLayout(TTextLayout::tlBottom);
  link->Canvas().ClearDrawing();
  link->PaintNow();
  const win::RECT text = link->TextRect();
  EXPECT_EQ(text.left + text.right, 100);  // centred
  EXPECT_EQ(text.bottom, 20);
  Mouse()->CursorPos = win::POINT{50, text.top + 1};
  EXPECT_EQ(link->Perform(WM_SETCURSOR, 0, 0), 1);
  EXPECT_EQ(Mouse()->Cursor, crHandPoint);
  Mouse()->Cursor = crDefault;
  Mouse()->CursorPos = win::POINT{1, 1};
  EXPECT_EQ(link->Perform(WM_SETCURSOR, 0, 0), 0);
  EXPECT_EQ(Mouse()->Cursor, crDefault);
}

TEST_F(LinkLabel, AutoSizeGrowsARightAlignedLinkToTheLeft) {
  link->SetBounds(200, 0, 100, 20);
  link->SetAlignment(TAlignment::taRightJustify);
  link->SetAutoSize(true);
  const int32_t right = link->Left() + link->Width();
  const int32_t width = link->Width();
  link->SetCaption(u"a much longer caption");
  EXPECT_GT(link->Width(), width);
  EXPECT_EQ(link->Left() + link->Width(), right);
  EXPECT_EQ(link->Height(), link->Canvas().TextHeight(u"a") + 4);
}

}  // namespace
