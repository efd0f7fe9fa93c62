#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lib/qdw/TestPictures.h"
#include "lib/qdw/QdGlyphButton.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "tests/support/TestSupport.h"

namespace {

using TLines = std::vector<std::u16string>;

// Gives the button a glyph of aFrames frames of aSize × aSize; frame f has every pixel
// 0xFF000000 + f + 1.
void SetGlyph(TQdGlyphButton& aButton, int aFrames, int aSize) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < aSize; ++y)
    for (int x = 0; x < aFrames * aSize; ++x) pixels.push_back(0xFF000000u + static_cast<uint32_t>(x / aSize + 1));
  SetPixels(aButton.Glyph(), aFrames * aSize, aSize, pixels);
}

struct TLayoutResult {
  std::u16string caption;
  std::vector<int> text, glyph;
};

TLayoutResult Layout(TQdGlyphButton& aButton, const std::u16string& aCaption, const win::RECT& aBounds) {
  TCanvas canvas;
  canvas.SetFont(aButton.Font());
  TLayoutResult result{aCaption, {}, {}};
  win::RECT text;
  win::RECT glyph;
  aButton.CalcLayout(canvas, aBounds, result.caption, text, glyph);
  result.text = {text.left, text.top, text.right, text.bottom};
  result.glyph = {glyph.left, glyph.top, glyph.right, glyph.bottom};
  return result;
}

TEST(GlyphButton, TheNumberOfFramesComesFromTheGlyphsShape) {
  struct TCase {
    int width, height, frames, frameWidth;
  } cases[] = {{64, 16, 4, 16}, {80, 16, 4, 20}, {8, 16, 1, 8}, {32, 16, 2, 16}};
  for (const TCase& c : cases) {
    TQdGlyphButton button(nullptr);
    TPicture glyph;
    SetPixels(glyph, c.width, c.height);
    button.SetGlyph(glyph);
    EXPECT_EQ(button.NumGlyphs(), c.frames) << c.width;
    EXPECT_EQ(button.GlyphWidth(), c.frameWidth) << c.width;
  }
  TQdGlyphButton button(nullptr);
  SetGlyph(button, 1, 4);
  button.SetNumGlyphs(255);  // frames narrower than a pixel are no glyph
  EXPECT_EQ(button.GlyphWidth(), 0);
  const TLayoutResult layout = Layout(button, u"a", {0, 0, 40, 30});
  EXPECT_EQ(layout.glyph, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(layout.caption, u"a");
  button.SetNumGlyphs(0);
  EXPECT_EQ(button.NumGlyphs(), 1);
  button.Glyph().Clear();
  EXPECT_EQ(button.GlyphWidth(), 0);
}

TEST(GlyphButton, VariantsTakeTheirFramesOrFadeAndGreyTheFirst) {
  TQdGlyphButton button(nullptr);
  SetGlyph(button, 2, 2);
  button.RebuildVariants();
  EXPECT_EQ(PixelsOf(button.DisabledGlyph()), std::vector<uint32_t>(4, 0xFF000002u));
  EXPECT_EQ(PixelsOf(button.ActiveGlyph()), std::vector<uint32_t>(4, 0xFF000001u));
  EXPECT_EQ(PixelsOf(button.InActiveGlyph()), std::vector<uint32_t>(4, QdFadedPixel(0xFF000001u)));
  SetGlyph(button, 1, 2);
  button.RebuildVariants();
  EXPECT_EQ(PixelsOf(button.DisabledGlyph()), std::vector<uint32_t>(4, QdGreyPixel(0xFF000001u)));
  EXPECT_EQ(QdGreyPixel(0xFF000001u) >> 24, 76u);  // 30 % of 255
}

// The rules against an independent writer of them; one pixel has a channel above its alpha.
TEST(GlyphButton, FadedAndGreyPixelsEqualTheOraclesTable) {
  const std::vector<uint32_t> pixels = {0xFFFFFFFFu, 0xFF000000u, 0x80402010u, 0x01010101u, 0x40FF8000u,
                                        0xC0C08040u, 0x00123456u, 0xFF336699u, 0x7F7F7F7Fu, 0x10080402u};
  std::string command = "/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/glyph_variants.py";
  for (uint32_t pixel : pixels) {
    char text[12];
    std::snprintf(text, sizeof text, " %08x", pixel);
    command += text;
  }
  std::string output;
  ASSERT_EQ(rktest::RunCommand(command, &output), 0);
  std::istringstream lines(output);
  size_t count = 0;
  for (std::string pixel, faded, grey; lines >> pixel >> faded >> grey; ++count) {
    const uint32_t p = static_cast<uint32_t>(std::stoul(pixel, nullptr, 16));
    EXPECT_EQ(QdFadedPixel(p), std::stoul(faded, nullptr, 16)) << pixel;
    EXPECT_EQ(QdGreyPixel(p), std::stoul(grey, nullptr, 16)) << pixel;
  }
  EXPECT_EQ(count, pixels.size());
  // A channel above its alpha reads as a full channel.
  EXPECT_EQ(QdGreyPixel(0x40FF8000u), QdGreyPixel(0x40408000u));
}

TEST(GlyphButton, VisualStatesAndThemeStatesFollowTheirTables) {
  struct TCase {
    TQdButtonState state;
    int visual;
  } cases[] = {
      {{true, true, true, true, true, false}, 1}, {{true, true, false, false, false, true}, 5},
      {{false, true, true, false, false, true}, 2}, {{true, false, true, false, false, true}, 3},
      {{true, false, false, true, true, true}, 0}, {{false, false, true, true, true, true}, 2},
      {{false, false, false, true, true, true}, 6}, {{false, false, false, false, true, true}, 7},
      {{false, false, false, false, false, true}, 4},
  };
  for (const TCase& c : cases) EXPECT_EQ(QdGetVisualState(c.state), c.visual) << c.state.Index();
  const TQdButtonTheme& push = QdButtonTheme(TQdButtonType::btPushButton);
  const TQdButtonTheme& tool = QdButtonTheme(TQdButtonType::btToolButton);
  EXPECT_EQ(std::u16string(push.ClassName), u"BUTTON");
  EXPECT_EQ(std::u16string(tool.ClassName), u"TOOLBAR");
  EXPECT_EQ(std::vector<int>(push.States, push.States + 8), (std::vector<int>{3, 4, 2, 3, 1, 3, 5, 5}));
  EXPECT_EQ(std::vector<int>(tool.States, tool.States + 8), (std::vector<int>{5, 4, 2, 6, 1, 3, 1, 1}));
}

TEST(GlyphButtonLayout, PlacesGlyphAndTextByLayout) {
  TCanvas canvas;
  const int tw = canvas.TextWidth(u"Wide OK");
  const int th = canvas.TextHeight(u"A");
  constexpr int g = 20;  // glyph side; the spacing is 2
  struct TCase {
    TButtonLayout layout;
    std::vector<int> text, glyph;
  } cases[] = {
      // 100 × 60 bounds at 10, 20.
      {TButtonLayout::blGlyphLeft, {10 + (100 - tw - g - 2) / 2 + g + 2, 20 + (60 - g) / 2 + (g - th) / 2},
       {10 + (100 - tw - g - 2) / 2, 20 + (60 - g) / 2}},
      {TButtonLayout::blGlyphRight, {10 + (100 - tw - g - 2) / 2, 20 + (60 - g) / 2 + (g - th) / 2},
       {10 + (100 - tw - g - 2) / 2 + tw + 2, 20 + (60 - g) / 2}},
      {TButtonLayout::blGlyphTop, {10 + (100 - tw) / 2, 20 + (60 - th - g - 2) / 2 + g + 2},
       {10 + (100 - g) / 2, 20 + (60 - th - g - 2) / 2}},
      {TButtonLayout::blGlyphBottom, {10 + (100 - tw) / 2, 20 + (60 - th - g - 2) / 2},
       {10 + (100 - g) / 2, 20 + (60 - th - g - 2) / 2 + th + 2}},
  };
  ASSERT_LT(th, g);
  ASSERT_GT(tw, g);
  for (const TCase& c : cases) {
    TQdGlyphButton button(nullptr);
    SetGlyph(button, 1, g);
    button.SetLayout(c.layout);
    const TLayoutResult r = Layout(button, u"Wide OK", {10, 20, 110, 80});
    EXPECT_EQ(r.caption, u"Wide OK");
    EXPECT_EQ((std::vector<int>{r.text[0], r.text[1]}), c.text) << int(c.layout);
    EXPECT_EQ((std::vector<int>{r.glyph[0], r.glyph[1]}), c.glyph) << int(c.layout);
    EXPECT_EQ(r.text[2] - r.text[0], tw);
    EXPECT_EQ(r.glyph[3] - r.glyph[1], g);
  }
}

TEST(GlyphButtonLayout, AnEmptyCaptionCentresTheGlyphAloneAndAStretchedGlyphFillsASide) {
  TQdGlyphButton button(nullptr);
  SetGlyph(button, 1, 10);
  EXPECT_EQ(Layout(button, u"", {0, 0, 40, 30}).glyph, (std::vector<int>{15, 10, 25, 20}));
  button.SetStretchGlyph(true);
  button.SetLayout(TButtonLayout::blGlyphLeft);
  EXPECT_EQ(Layout(button, u"", {0, 0, 40, 30}).glyph, (std::vector<int>{5, 0, 35, 30}));
  button.SetLayout(TButtonLayout::blGlyphTop);
  EXPECT_EQ(Layout(button, u"", {0, 0, 40, 30}).glyph, (std::vector<int>{0, -5, 40, 35}));
}

TEST(GlyphButtonLayout, WrapsShortensAndGivesUpCleanly) {
  TCanvas canvas;
  const int a = canvas.TextWidth(u"aaaa");
  const int lh = canvas.TextHeight(u"A");
  struct TCase {
    std::u16string caption;
    bool wrap;
    int width, height;
    std::u16string expected;
  } cases[] = {
      {u"aaaa aaaa", true, a + 1, 3 * lh, u"aaaa\r\naaaa"},
      {u"aaaa aaaa aaaa", true, a + 1, 2 * lh, u"aaaa\r\naaa\u2026"},  // the last kept line ends in "…"
      {u"aaaa&&aaaa", false, 200, lh, u"aaaa&&aaaa"},
      {u"aaaa aaaa", false, a, lh, u"aaa\u2026"},
      {u"aaaa", false, 1, lh, u"\u2026"},                            // emptied
      {u"aaaa", false, 200, lh - 1, u""},                            // no line fits
      {std::u16string(10000, u'w'), true, 5, 100 * lh, u"\u2026"},   // one long word in 5 px
  };
  for (const TCase& c : cases) {
    TQdGlyphButton button(nullptr);
    button.SetWordWrap(c.wrap);
    EXPECT_EQ(Layout(button, c.caption, {0, 0, c.width, c.height}).caption, c.expected)
        << StringToUtf8(c.caption.substr(0, 20));
  }
  // Accelerators do not count: "&&" is one "&", a single "&" nothing.
  TQdGlyphButton button(nullptr);
  EXPECT_EQ(Layout(button, u"&aaaa", {0, 0, a, lh}).caption, u"&aaaa");
  EXPECT_EQ(Layout(button, u"&aaaa", {0, 0, a, lh}).text[2], a);
}

// ---- Drawing ----

class GlyphButtonDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    button = new TQdGlyphButton(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 60, 30);
    button->SetCaption(u"OK");
    button->Handle();
  }
  TLines Drawn(const TQdButtonState& aState) {
    button->ClearAllPictures();
    TPicture& picture = button->GetPictures(aState);
    button->OnNeedPicture(button, &picture, aState.Down, aState.Pressed, aState.Hovered, aState.Focused,
                          aState.Active, aState.Enabled);
    return picture.Bitmap32()->Canvas().Drawing();
  }

  TForm form{nullptr};
  TQdGlyphButton* button = nullptr;
};

TEST_F(GlyphButtonDrawing, ClassicDrawingOfFourStates) {
  TCanvas canvas;
  const int tw = canvas.TextWidth(u"OK");
  const int th = canvas.TextHeight(u"A");
  const int x = 3 + (54 - tw) / 2;
  const int y = 3 + (24 - th) / 2;
  const std::u16string text = RectText({x, y, x + tw, y + th});
  const std::u16string shifted = RectText({x + 1, y + 1, x + tw + 1, y + th + 1});
  EXPECT_EQ(Drawn({false, false, false, false, false, true}),
            (TLines{u"DrawFrameControl 0,0,60,30 push", u"FillRect 2,2,58,28 #EAEAEA", u"DrawText " + text + u" sys8 1 OK"}));
  EXPECT_EQ(Drawn({true, true, true, false, false, true}),
            (TLines{u"DrawFrameControl 0,0,60,30 push pushed", u"FillRect 2,2,58,28 #DEDEDE",
                    u"DrawText " + text + u" sys8 1 OK"}));
  EXPECT_EQ(Drawn({false, false, true, true, false, true}),
            (TLines{u"DrawFrameControl 0,0,60,30 push", u"FillRect 2,2,58,28 #F6F6F6", u"DrawFocusRect 3,3,57,27",
                    u"DrawText " + text + u" sys8 1 OK"}));
  EXPECT_EQ(Drawn({false, false, false, false, false, false}),
            (TLines{u"DrawFrameControl 0,0,60,30 push", u"FillRect 2,2,58,28 #EAEAEA", u"DrawText " + shifted + u" sys20 1 OK",
                    u"DrawText " + text + u" sys16 1 OK"}));
  button->SetFlat(true);
  EXPECT_EQ(Drawn({false, false, true, false, false, true})[0], u"DrawEdge 0,0,60,30 raisedinner");
  EXPECT_EQ(Drawn({false, false, false, false, false, true})[0], u"FillRect 0,0,60,30 #EAEAEA");
}

TEST_F(GlyphButtonDrawing, ClassicPicturesArePaintedWithTheScaledFaceAndTheGlyph) {
  SetPixels(button->Glyph(), 2, 2, std::vector<uint32_t>(4, 0xFF0000FFu));
  button->SetCaption(u"");
  struct TCase {
    TQdButtonState state;
    uint32_t face;  // button face 0xEAEAEA times 1, 0.95 or 1.05
  } cases[] = {{{false, false, false, false, false, true}, 0xFFEAEAEAu},
               {{true, true, true, false, false, true}, 0xFFDEDEDEu},
               {{false, false, true, false, false, true}, 0xFFF6F6F6u}};
  for (const TCase& c : cases) {
    Drawn(c.state);
    const TBitmap32& picture = *button->GetPictures(c.state).Bitmap32();
    EXPECT_EQ(picture.Pixel(5, 5), c.face);
    EXPECT_EQ(picture.Pixel(0, 0), c.state.Down ? 0xFF404040u : 0xFFF4F4F4u);  // the frame's outer line
    EXPECT_EQ(picture.Pixel(59, 29), 0xFF404040u);
  }
  Drawn(cases[2].state);  // hovered: the active glyph, centred
  EXPECT_EQ(button->GetPictures(cases[2].state).Bitmap32()->Pixel(29, 14), 0xFF0000FFu);
}

TEST_F(GlyphButtonDrawing, AnImageIsTakenWithItsStraightAlpha) {
  TCustomActionList list(&form);
  TCustomImageList images(&form, 2, 1);
  images.Add({0x800000FFu, 0x00000000u});
  TCustomAction action(&form);
  action.SetActionList(&list);
  list.SetImages(&images);
  action.SetImageIndex(0);
  button->SetAction(&action);
  EXPECT_EQ(PixelsOf(button->Glyph()), (std::vector<uint32_t>{0x800000FFu, 0u}));
  action.SetImageIndex(-1);
  EXPECT_TRUE(button->Glyph().Empty());  // it still showed image 0
  button->SetAction(nullptr);
}

TEST_F(GlyphButtonDrawing, ThemedDrawingUsesTheClassPartAndStateOfTheType) {
  themes::SetStyleServicesEnabled(true);
  button->SetButtonType(TQdButtonType::btToolButton);
  const TLines hovered = Drawn({false, false, true, false, false, true});
  EXPECT_EQ(hovered[0], u"ThemeBackground TOOLBAR 1 2 0,0,60,30");
  EXPECT_EQ(hovered[1].substr(0, 17), u"ThemeText TOOLBAR");
  const TLines disabled = Drawn({false, false, false, false, false, false});
  EXPECT_EQ(disabled[0], u"ThemeBackground TOOLBAR 1 4 0,0,60,30");
  EXPECT_EQ(disabled[1].substr(0, 8), u"DrawText");  // a disabled tool button is embossed
  button->SetButtonType(TQdButtonType::btPushButton);
  EXPECT_EQ(Drawn({false, false, false, false, true, true})[0], u"ThemeBackground BUTTON 1 5 0,0,60,30");
  button->SetUseWindowRegion(true);
  EXPECT_EQ(themes::RegionText(button->CurrentRegion()).substr(0, 11), u"BUTTON 1 1 ");
  button->SetUseWindowRegion(false);
  EXPECT_EQ(button->CurrentRegion(), nullptr);
  delete button;
  EXPECT_EQ(themes::OpenThemeCount(), 0);
  themes::SetStyleServicesEnabled(false);
}

TEST_F(GlyphButtonDrawing, LookChangesRebuildEveryPicture) {
  const TQdButtonState state{false, false, false, false, false, true};
  Drawn(state);
  ASSERT_FALSE(button->GetPictures(state).Empty());
  button->SetMargin(3);
  EXPECT_TRUE(button->GetPictures(state).Empty());
  Drawn(state);
  button->SetCaption(u"Cancel");
  EXPECT_TRUE(button->GetPictures(state).Empty());
}

TEST_F(GlyphButtonDrawing, AClickSetsTheFormsModalResultEvenTo0) {
  button->SetModalResult(1);
  button->Click();
  EXPECT_EQ(form.ModalResult(), 1);
  button->SetModalResult(0);
  button->Click();
  EXPECT_EQ(form.ModalResult(), 0);
  TQdGlyphButton alone(nullptr);
  alone.SetModalResult(2);
  alone.Handle();
  alone.Click();  // no form: nothing to set
}

TEST_F(GlyphButtonDrawing, TheActionsImageBecomesTheGlyphWhileTheGlyphStillShowsTheOldOne) {
  TCustomActionList list(&form);
  TCustomImageList images(&form, 1, 1);
  images.Add({0xFF000001u});
  images.Add({0xFF000002u});
  TCustomAction action(&form);
  action.SetActionList(&list);
  list.SetImages(&images);
  action.SetImageIndex(0);
  button->SetAction(&action);
  auto* link = dynamic_cast<TQdGlyphButtonActionLink*>(button->ActionLink());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->ImageIndex(), 0);
  EXPECT_EQ(PixelsOf(button->Glyph()), std::vector<uint32_t>{0xFF000001u});
  action.SetImageIndex(1);
  EXPECT_EQ(PixelsOf(button->Glyph()), std::vector<uint32_t>{0xFF000002u});
  action.SetImageIndex(5);
  EXPECT_TRUE(button->Glyph().Empty());
  EXPECT_EQ(link->ImageIndex(), 5);
  button->SetAction(nullptr);
  list.SetImages(nullptr);
}

}  // namespace
