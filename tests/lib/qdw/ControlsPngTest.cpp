#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lib/qdw/QdGlyphButton.h"
#include "lib/qdw/QdLabel.h"
#include "lib/qdw/QdLinkLabel.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SavePng.h"
#include "platform/vcl/Themes.h"
#include "tests/lib/qdw/TestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

struct TGreen : TObject {
  void Need(TObject*, TPicture* aPicture, bool, bool, bool, bool, bool, bool) {
    SetPixels(*aPicture, 10, 10, std::vector<uint32_t>(100, 0xFF00C000u));
  }
};

template <typename T>
T* Place(TWinControl& aParent, int aLeft, int aTop, int aWidth, int aHeight) {
  auto* control = new T(&aParent);
  control->SetParent(&aParent);
  control->SetBounds(aLeft, aTop, aWidth, aHeight);
  return control;
}

std::string Hex(uint32_t aPixel) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", aPixel >> 16 & 0xFF, aPixel >> 8 & 0xFF, aPixel & 0xFF,
                aPixel >> 24);
  return text;
}

// A panel with a glyph button, a picture button, a link label and a label, classic style.
class ControlsPng : public ::testing::Test {
protected:
  void SetUp() override {
    themes::SetStyleServicesEnabled(false);
    panel.SetBounds(0, 0, 200, 80);
    panel.SetBevelOuter(TBevelCut::bvRaised);
    glyph = Place<TQdGlyphButton>(panel, 10, 10, 60, 30);
    SetPixels(glyph->Glyph(), 4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
    picture = Place<TQdPictureButton>(panel, 80, 10, 20, 20);
    picture->OnNeedPicture = TQdNeedPictureEvent::Of<&TGreen::Need>(&green);
    link = Place<TQdLinkLabel>(panel, 10, 50, 80, 20);
    link->SetCaption(u"site");
    link->SetColor(clWhite);
    label = Place<TQdLabel>(panel, 110, 50, 60, 20);
    label->SetColor(clYellow);
    label->SetCaption(u"text");
    for (TWinControl* control : std::initializer_list<TWinControl*>{&panel, glyph, picture, link})
      control->Handle();
  }

  TGreen green;
  TQdwWindowPanel panel{nullptr};
  TQdGlyphButton* glyph = nullptr;
  TQdPictureButton* picture = nullptr;
  TQdLinkLabel* link = nullptr;
  TQdLabel* label = nullptr;
};

TEST_F(ControlsPng, TheSurfaceShowsEachControlsColoursAtItsPlace) {
  TBitmap32 surface;
  PaintControl(panel, surface);
  ASSERT_EQ(surface.Width(), 200);
  ASSERT_EQ(surface.Height(), 80);
  struct TCase {
    int x, y;
    uint32_t pixel;
  } cases[] = {
      {0, 0, 0xFFF4F4F4u},           // panel bevel: button highlight
      {199, 79, 0xFF9B9B9Bu},        // and shadow
      {150, 20, 0xFFEAEAEAu},        // panel face
      {10, 10, 0xFFF4F4F4u},         // glyph button frame
      {69, 39, ColorToPixel(cl3DDkShadow)},
      {15, 15, 0xFFEAEAEAu},         // its face
      {40, 25, BlendPixel(QdFadedPixel(0xFFFF0000u), 0xFFEAEAEAu)},  // its inactive glyph, centred
      {85, 15, 0xFF00C000u},         // the picture button's picture
      {112, 52, 0xFFFFFF00u},        // the opaque label
      {13, 53, 0xFFFFFFFFu},         // the link label's text box
  };
  for (const TCase& c : cases) EXPECT_EQ(Hex(surface.Pixel(c.x, c.y)), Hex(c.pixel)) << c.x << "," << c.y;
}

TEST_F(ControlsPng, TheFileHoldsTheSurfaceForPillowAndAStructReading) {
  TBitmap32 surface;
  PaintControl(panel, surface);
  rktest::TTempDir dir;
  const std::string file = dir.File("panel.png");
  savePng(panel, dir.File16("panel.png"));
  std::string command = "/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/png_pixels.py " + file + " 200 80";
  for (const auto& [x, y] : {std::pair{0, 0}, {199, 79}, {150, 20}, {10, 10}, {40, 25}, {85, 15}, {112, 52}, {13, 53}})
    command += " " + std::to_string(x) + "," + std::to_string(y) + "=" + Hex(surface.Pixel(x, y));
  std::string out;
  EXPECT_EQ(rktest::RunCommand(command, &out), 0) << out;
  // The oracle notices a wrong colour.
  EXPECT_NE(rktest::RunCommand(command + " 85,15=FF0000FF", &out), 0);
}

TEST(SavePng, AFailedSaveLeavesTheEarlierFile) {
  TQdLabel label(nullptr);
  label.SetBounds(0, 0, 3, 2);
  rktest::TTempDir dir;
  savePng(label, dir.File16("l.png"));
  const std::vector<uint8_t> before = rktest::ReadBytes(dir.File("l.png"));
  label.SetBounds(0, 0, 0, 0);
  EXPECT_THROW(savePng(label, dir.File16("l.png")), EInvalidGraphic);
  EXPECT_EQ(rktest::ReadBytes(dir.File("l.png")), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"l.png"});
}

}  // namespace
