/*
 * Checks the colour arithmetic of THxColorFader and the animation that walks through its timed
 * steps. The static helpers are compared with worked values or with Python's colorsys and Pillow.
 * The animated cases replace the system counter by one that moves only on Advance, so CurrentColor
 * can be asked at exact moments. Colours keep red in the lowest byte, while HTML texts and alpha
 * colours have red in front, which is why several cases look at the byte order.
 */
#include "lib/hx/HxColorFader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/win/Counter.h"
#include "tests/support/TestSupport.h"

namespace {

using F = THxColorFader;

// The counter stands still but for Advance.
class FaderClock : public ::testing::Test {
protected:
  // Must run before a fader is made, as a fader counts its time from its start. The hook stores
  // the time and returns true through the comma expression. It captures this, so TearDown has to
  // remove it before the fixture is gone.
  void SetUp() override {
    win::SetCounterHooks({[this](int64_t* aCount) { return *aCount = theNow, true; }, nullptr, nullptr});
  }
  void TearDown() override { win::SetCounterHooks({}); }
  // The counter runs in nanoseconds, hence the factor of a million for milliseconds.
  void Advance(int64_t aMs) { theNow += aMs * 1000000; }

  int64_t theNow = 5000000000;
};

// The script is put between single quotes for the shell, so it must not contain any itself. The
// scripts below use double quotes throughout.
std::string PythonOutput(const std::string& aScript) {
  std::string out;
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 -c '" + aScript + "'", &out), 0);
  return out;
}

}  // namespace

TEST(HxColorUtilities, ChannelArithmeticStaysWithinABytePerChannel) {
  EXPECT_EQ(F::MulColor(RGB(200, 200, 200), 0.95, 0.95, 0.95), RGB(190, 190, 190));
  EXPECT_EQ(F::MulColor(RGB(200, 200, 200), 1.05, 1.05, 1.05), RGB(210, 210, 210));
  EXPECT_EQ(F::MulColor(RGB(250, 10, 1), 2, 0.05, 0.5), RGB(255, 0, 0));  // 0.5 rounds to even 0
  EXPECT_EQ(F::AddColor(clBlack, -10, -10, -10), clBlack);
  // The extreme summands would overflow in 32-bit arithmetic: 1 + 2147483647 has to end at 255 and
  // not wrap to a negative number.
  EXPECT_EQ(F::AddColor(RGB(1, 2, 3), std::numeric_limits<int32_t>::max(), 0, std::numeric_limits<int32_t>::min()),
            RGB(255, 2, 0));
  EXPECT_EQ(F::AddColor(clBtnFace, 1, 1, 1), RGB(0xEB, 0xEB, 0xEB));  // system colours resolve first
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN has no order, so clamping
  // with comparisons alone would not settle it, and it has to come out as 0.
  const struct {
    double in;
    uint8_t out;
  } clamps[] = {{2.5, 2}, {3.5, 4}, {-1, 0}, {300, 255}, {std::nan(""), 0},
                {std::numeric_limits<double>::infinity(), 255}, {-std::numeric_limits<double>::infinity(), 0}};
  for (const auto& c : clamps) EXPECT_EQ(F::Clamp(c.in), c.out) << c.in;
}

TEST(HxColorUtilities, InterpolationKeepsTheLengthMovingLinearly) {
  // The first argument is the weight of the first colour. 0.7 red and 0.3 blue mix to (178.5, 0,
  // 76.5), a vector of length 194.2. Both ends have length 255, so the mix is stretched by 255 /
  // 194.2 = 1.313 to (234, 0, 100). A plain average would be darker halfway.
  EXPECT_EQ(F::VectorInterpolate(0.7, clRed, clBlue), RGB(234, 0, 100));
  EXPECT_EQ(F::VectorInterpolate(0.4, clRed, clLime), RGB(141, 212, 0));
  EXPECT_EQ(F::VectorInterpolate(1, clRed, clBlue), clRed);
  EXPECT_EQ(F::VectorInterpolate(0.3, clBtnFace, RGB(0xEA, 0xEA, 0xEA)), RGB(0xEA, 0xEA, 0xEA));
  EXPECT_EQ(F::VectorInterpolate(0.5, RGB(10, 0, 0), clBlack), RGB(5, 0, 0));
  // The weights cancel out: the mixed vector has no length, black.
  EXPECT_EQ(F::VectorInterpolate(-1, RGB(10, 0, 0), RGB(5, 0, 0)), clBlack);
}

TEST(HxColorUtilities, AlphaColorsSwapRedAndBlue) {
  EXPECT_EQ(F::ColorToAlphaColor(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(F::ColorToAlphaColor(clWindow, 0x80), 0x80FFFFFFu);
  // The system colour's raw low byte 5 lands in the red place, where ColorToAlphaColor above would
  // look up white first.
  EXPECT_EQ(F::RGBToAlphaColor(clWindow, 0x80), 0x80050000u);  // no resolution
  EXPECT_EQ(F::RGBAToAlphaColor(static_cast<TColor>(0x7F563412)), 0x7F123456u);
}

TEST(HxColorUtilities, LightenAndDarkenMatchPythonsColorsys) {
  const TColor colors[] = {RGB(200, 100, 50), RGB(0, 0, 0), RGB(255, 255, 255), RGB(18, 52, 86), RGB(128, 128, 128),
                           RGB(250, 5, 128)};
  const double values[] = {0.1, 0.5, 2};
  std::ostringstream script;
  script << "import colorsys\nfor r, g, b in [";
  // Takes red from the lowest byte. Blue needs no mask, because RGB leaves the top byte zero.
  for (const TColor c : colors) script << "(" << (c & 0xFF) << "," << ((c >> 8) & 0xFF) << "," << (c >> 16) << "),";
  // The script goes through the colours and values in the same order as the loops below and prints
  // the lighter colour before the darker one. Its list of values repeats the array above, and both
  // must change together. The lightness l moves by v * l and is held between 0 and 1, so black
  // stays black, and v = 2 turns any colour of lightness 0.5 white.
  script << "]:\n for v in [0.1, 0.5, 2]:\n  h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)\n"
            "  for x in (min(1, l + v * l), max(0, l - v * l)):\n"
            "   print(*[min(255, max(0, round(c * 255))) for c in colorsys.hls_to_rgb(h, x, s)])\n";
  std::istringstream expected(PythonOutput(script.str()));
  for (const TColor c : colors)
    for (const double v : values) {
      int r, g, b;
      expected >> r >> g >> b;
      EXPECT_EQ(F::Lighten(c, v), RGB(r, g, b)) << std::hex << c << " " << v;
      expected >> r >> g >> b;
      EXPECT_EQ(F::Darken(c, v), RGB(r, g, b)) << std::hex << c << " " << v;
    }
}

TEST(HxColorUtilities, NamesArePillowsColormapLessItsVariants) {
  // The skipped names are second spellings, except rebeccapurple. The names arrive sorted and are
  // compared row by row, so the table has to be in alphabetical order as well.
  std::istringstream expected(PythonOutput(
      "from PIL import ImageColor\n"
      "skip = {\"rebeccapurple\", \"darkgrey\", \"darkslategrey\", \"dimgrey\", \"grey\", \"lightgray\", "
      "\"lightslategrey\", \"slategrey\"}\n"
      "for name in sorted(set(ImageColor.colormap) - skip): print(name, \"%02x%02x%02x\" % ImageColor.getrgb(name)[:3])\n"));
  int count = 0;
  const THxNamedColor* names = F::NamedColors(count);
  std::string name, hex;
  int row = 0;
  while (expected >> name >> hex) {
    // Stops before a name is read beyond the table if Pillow knows more names than expected.
    ASSERT_LT(row, count);
    EXPECT_EQ(std::u16string(names[row].Name), Utf8ToString(name));
    // The hex text has red first, so the table holds its values as 0xRRGGBB, the reverse of
    // TColor.
    EXPECT_EQ(names[row].Value, std::stoul(hex, nullptr, 16)) << name;
    ++row;
  }
  EXPECT_EQ(row, 140);
  EXPECT_EQ(count, 140);
}

TEST(HxColorUtilities, HtmlTextsAndColoursConvert) {
  EXPECT_EQ(F::Color2HTML(clRed, true), u"#red");
  EXPECT_EQ(F::Color2HTML(RGB(0x56, 0x34, 0x12), false), u"563412");
  EXPECT_EQ(F::Color2HTML(RGB(0, 255, 255), false), u"aqua");  // cyan has aqua's value
  EXPECT_EQ(F::Color2HTML(RGB(255, 0, 255), false), u"fuchsia");
  EXPECT_EQ(F::Color2HTML(clBtnFace, true), u"#EAEAEA");
  // The "#" is optional, and six hex digits are enough: "ff8000zz" is read up to its sixth digit.
  // Names are found whatever their case, but only in the table's spelling, so "lightgray" is
  // unknown. Whatever cannot be read gives black.
  const struct {
    std::u16string html;
    TColor color;
  } cases[] = {{u"#FF8000", RGB(255, 128, 0)}, {u"ff8000zz", RGB(255, 128, 0)}, {u"Red", clRed},
               {u"#Red", clRed},               {u"#12", clBlack},               {u"lightgray", clBlack},
               {u"LightGrey", RGB(0xD3, 0xD3, 0xD3)}, {u"", clBlack},           {u"#12345G", clBlack}};
  for (const auto& c : cases) EXPECT_EQ(F::HTML2Color(c.html), c.color) << StringToUtf8(c.html);
  // Unlike HTML2Color, this lookup wants the name in lower case, so "Red" is not found and gives
  // black.
  EXPECT_EQ(F::TranslateColorName(u"Red"), clBlack);
  EXPECT_EQ(F::TranslateColorName(u"yellowgreen"), RGB(0x9A, 0xCD, 0x32));
  EXPECT_EQ(F::IfThen(true, clRed, clBlue), clRed);
}

TEST_F(FaderClock, ANonCyclicFaderCrossFadesAndStaysOnItsLastStep) {
  F fader(true, false, 100);
  fader.AddStep(1000, clRed);
  fader.AddStep(1000, clBlue);
  // The fade of 100 ms lies half before and half after a change. For the change at 1000 it begins
  // at 950, so at 975 the new colour weighs 25 / 100 = 0.25. The start counts as a change from the
  // last step: at 20 ms red weighs (50 + 20) / 100 = 0.7. After 2000 there is no further change,
  // and blue stays.
  const struct {
    int64_t at;  // ms since the fader began
    TColor color;
  } timeline[] = {
      {20, RGB(234, 0, 100)},  // 0.7 red against blue, the last step
      {500, clRed},
      {950, clRed},            // the fade begins: blue weight 0
      {975, RGB(242, 0, 81)},  // blue weight 0.25
      {1000, RGB(180, 0, 180)},
      {1500, clBlue},
      {2000, clBlue},
      {9000, clBlue},
  };
  int64_t now = 0;
  for (const auto& t : timeline) {
    // The table holds times since the start, but Advance takes a difference.
    Advance(t.at - now);
    now = t.at;
    EXPECT_EQ(fader.CurrentColor(), t.color) << t.at;
  }
}

TEST_F(FaderClock, ACyclicFaderCarriesTheOvershootIntoTheNextStep) {
  F fader(false, true, 100);
  fader.AddStep(100, clRed);
  fader.AddStep(200, clLime);
  fader.AddStep(300, clBlue);
  const struct {
    // These are intervals, not times. One round lasts 600 ms and the calls fall at 50, 90, 150,
    // 400, 750 and 1350 ms. 750 is 150 into the second round and 1350 is 150 into the third, both
    // lime. At 90 red is still pure although the fade time is 100, because the first flag is off
    // here.
    int64_t step;
    TColor color;
  } timeline[] = {{50, clRed}, {40, clRed}, {60, clLime}, {250, clBlue}, {350, clLime}, {600, clLime}};
  for (const auto& t : timeline) {
    Advance(t.step);
    EXPECT_EQ(fader.CurrentColor(), t.color);
  }
}

TEST_F(FaderClock, WritingAColourFadesFromItIntoTheSteps) {
  F fader(clWhite);
  EXPECT_EQ(fader.CurrentColor(), clWhite);  // no steps
  fader.AddStep(100, clRed);
  fader.AddStep(1000, clLime);
  // The written colour is blended into the colour that the steps will have when the blend of 500
  // ms ends. After 200 ms lime therefore weighs 200 / 500 = 0.4, and red does not show at all.
  fader.SetCurrentColor(clBlue);
  // 500 ms on, the animation stands in the second step: lime.
  EXPECT_EQ(fader.CurrentColor(), clBlue);
  Advance(200);
  EXPECT_EQ(fader.CurrentColor(), F::VectorInterpolate(0.4, clLime, clBlue));
  Advance(300);
  EXPECT_EQ(fader.CurrentColor(), clLime);
}

TEST_F(FaderClock, StepsWithoutTimeEndTheWalk) {
  // The colours do not matter here, only that each call returns. Cyclic steps of length 0 use up
  // no time, so a walk that takes durations off until the time is spent would not end.
  F fader(true, true, 0);
  fader.AddStep(0, clRed);
  fader.AddStep(0, clBlue);
  Advance(10);
  fader.CurrentColor();
  F negative(false, true, 100);
  // A round of -5 and 2 ms is worse than zero: taking it off adds 3 ms to the time left, so 100
  // becomes 103 after one round and keeps growing.
  negative.AddStep(-5, clRed);
  negative.AddStep(2, clBlue);
  Advance(100);
  negative.CurrentColor();
  // Writing a colour looks ahead along the steps, so it has to cope with steps without time too.
  fader.SetCurrentColor(clLime);
  Advance(1000);
  fader.CurrentColor();
}

TEST(HxColorFader, StepsAreFoundAndDeleted) {
  F fader(clBlack);
  fader.AddStep(10, clRed);
  fader.AddStep(20, clBlue);
  fader.AddStep(30, clRed);
  // Red occurs twice, and the search returns the first index. With a duration and a colour given,
  // both have to match in the same step, or the answer is -1.
  EXPECT_EQ(fader.FindStepByColor(clRed), 0);
  EXPECT_EQ(fader.FindStep(30), 2);
  EXPECT_EQ(fader.FindStep(30, clRed), 2);
  EXPECT_EQ(fader.FindStep(30, clBlue), -1);
  EXPECT_EQ(fader.FindStepByColor(clLime), -1);
  // With three steps, 3 is the first index past the end.
  EXPECT_THROW(fader.DeleteStep(3), EListError);
  fader.DeleteStep(0);
  EXPECT_EQ(fader.StepCount(), 2);
  // Deleting index 0 moves the later steps down, so the second red goes from 2 to 1. Indexes found
  // before a deletion no longer hold.
  EXPECT_EQ(fader.FindStepByColor(clRed), 1);
  fader.DeleteAllSteps();
  EXPECT_EQ(fader.StepCount(), 0);
}
