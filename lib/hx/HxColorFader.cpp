#include "lib/hx/HxColorFader.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/rtl/Format.h"

namespace {

constexpr THxNamedColor kNamedColors[] = {
    {u"aliceblue", 0xF0F8FF},
    {u"antiquewhite", 0xFAEBD7},
    {u"aqua", 0x00FFFF},
    {u"aquamarine", 0x7FFFD4},
    {u"azure", 0xF0FFFF},
    {u"beige", 0xF5F5DC},
    {u"bisque", 0xFFE4C4},
    {u"black", 0x000000},
    {u"blanchedalmond", 0xFFEBCD},
    {u"blue", 0x0000FF},
    {u"blueviolet", 0x8A2BE2},
    {u"brown", 0xA52A2A},
    {u"burlywood", 0xDEB887},
    {u"cadetblue", 0x5F9EA0},
    {u"chartreuse", 0x7FFF00},
    {u"chocolate", 0xD2691E},
    {u"coral", 0xFF7F50},
    {u"cornflowerblue", 0x6495ED},
    {u"cornsilk", 0xFFF8DC},
    {u"crimson", 0xDC143C},
    {u"cyan", 0x00FFFF},
    {u"darkblue", 0x00008B},
    {u"darkcyan", 0x008B8B},
    {u"darkgoldenrod", 0xB8860B},
    {u"darkgray", 0xA9A9A9},
    {u"darkgreen", 0x006400},
    {u"darkkhaki", 0xBDB76B},
    {u"darkmagenta", 0x8B008B},
    {u"darkolivegreen", 0x556B2F},
    {u"darkorange", 0xFF8C00},
    {u"darkorchid", 0x9932CC},
    {u"darkred", 0x8B0000},
    {u"darksalmon", 0xE9967A},
    {u"darkseagreen", 0x8FBC8F},
    {u"darkslateblue", 0x483D8B},
    {u"darkslategray", 0x2F4F4F},
    {u"darkturquoise", 0x00CED1},
    {u"darkviolet", 0x9400D3},
    {u"deeppink", 0xFF1493},
    {u"deepskyblue", 0x00BFFF},
    {u"dimgray", 0x696969},
    {u"dodgerblue", 0x1E90FF},
    {u"firebrick", 0xB22222},
    {u"floralwhite", 0xFFFAF0},
    {u"forestgreen", 0x228B22},
    {u"fuchsia", 0xFF00FF},
    {u"gainsboro", 0xDCDCDC},
    {u"ghostwhite", 0xF8F8FF},
    {u"gold", 0xFFD700},
    {u"goldenrod", 0xDAA520},
    {u"gray", 0x808080},
    {u"green", 0x008000},
    {u"greenyellow", 0xADFF2F},
    {u"honeydew", 0xF0FFF0},
    {u"hotpink", 0xFF69B4},
    {u"indianred", 0xCD5C5C},
    {u"indigo", 0x4B0082},
    {u"ivory", 0xFFFFF0},
    {u"khaki", 0xF0E68C},
    {u"lavender", 0xE6E6FA},
    {u"lavenderblush", 0xFFF0F5},
    {u"lawngreen", 0x7CFC00},
    {u"lemonchiffon", 0xFFFACD},
    {u"lightblue", 0xADD8E6},
    {u"lightcoral", 0xF08080},
    {u"lightcyan", 0xE0FFFF},
    {u"lightgoldenrodyellow", 0xFAFAD2},
    {u"lightgreen", 0x90EE90},
    {u"lightgrey", 0xD3D3D3},
    {u"lightpink", 0xFFB6C1},
    {u"lightsalmon", 0xFFA07A},
    {u"lightseagreen", 0x20B2AA},
    {u"lightskyblue", 0x87CEFA},
    {u"lightslategray", 0x778899},
    {u"lightsteelblue", 0xB0C4DE},
    {u"lightyellow", 0xFFFFE0},
    {u"lime", 0x00FF00},
    {u"limegreen", 0x32CD32},
    {u"linen", 0xFAF0E6},
    {u"magenta", 0xFF00FF},
    {u"maroon", 0x800000},
    {u"mediumaquamarine", 0x66CDAA},
    {u"mediumblue", 0x0000CD},
    {u"mediumorchid", 0xBA55D3},
    {u"mediumpurple", 0x9370DB},
    {u"mediumseagreen", 0x3CB371},
    {u"mediumslateblue", 0x7B68EE},
    {u"mediumspringgreen", 0x00FA9A},
    {u"mediumturquoise", 0x48D1CC},
    {u"mediumvioletred", 0xC71585},
    {u"midnightblue", 0x191970},
    {u"mintcream", 0xF5FFFA},
    {u"mistyrose", 0xFFE4E1},
    {u"moccasin", 0xFFE4B5},
    {u"navajowhite", 0xFFDEAD},
    {u"navy", 0x000080},
    {u"oldlace", 0xFDF5E6},
    {u"olive", 0x808000},
    {u"olivedrab", 0x6B8E23},
    {u"orange", 0xFFA500},
    {u"orangered", 0xFF4500},
    {u"orchid", 0xDA70D6},
    {u"palegoldenrod", 0xEEE8AA},
    {u"palegreen", 0x98FB98},
    {u"paleturquoise", 0xAFEEEE},
    {u"palevioletred", 0xDB7093},
    {u"papayawhip", 0xFFEFD5},
    {u"peachpuff", 0xFFDAB9},
    {u"peru", 0xCD853F},
    {u"pink", 0xFFC0CB},
    {u"plum", 0xDDA0DD},
    {u"powderblue", 0xB0E0E6},
    {u"purple", 0x800080},
    {u"red", 0xFF0000},
    {u"rosybrown", 0xBC8F8F},
    {u"royalblue", 0x4169E1},
    {u"saddlebrown", 0x8B4513},
    {u"salmon", 0xFA8072},
    {u"sandybrown", 0xF4A460},
    {u"seagreen", 0x2E8B57},
    {u"seashell", 0xFFF5EE},
    {u"sienna", 0xA0522D},
    {u"silver", 0xC0C0C0},
    {u"skyblue", 0x87CEEB},
    {u"slateblue", 0x6A5ACD},
    {u"slategray", 0x708090},
    {u"snow", 0xFFFAFA},
    {u"springgreen", 0x00FF7F},
    {u"steelblue", 0x4682B4},
    {u"tan", 0xD2B48C},
    {u"teal", 0x008080},
    {u"thistle", 0xD8BFD8},
    {u"tomato", 0xFF6347},
    {u"turquoise", 0x40E0D0},
    {u"violet", 0xEE82EE},
    {u"wheat", 0xF5DEB3},
    {u"white", 0xFFFFFF},
    {u"whitesmoke", 0xF5F5F5},
    {u"yellow", 0xFFFF00},
    {u"yellowgreen", 0x9ACD32},
};
static_assert(std::size(kNamedColors) == 140);

struct TRgb {
  double r, g, b;
};

TRgb Channels(TColor aColor) {
  const TColor c = ColorToRGB(aColor);
  return {static_cast<double>(c & 0xFF), static_cast<double>((c >> 8) & 0xFF), static_cast<double>((c >> 16) & 0xFF)};
}

TColor FromChannels(double aR, double aG, double aB) {
  return RGB(THxColorFader::Clamp(aR), THxColorFader::Clamp(aG), THxColorFader::Clamp(aB));
}

TColor FromHtmlValue(uint32_t aValue) {
  return RGB(static_cast<uint8_t>(aValue >> 16), static_cast<uint8_t>(aValue >> 8), static_cast<uint8_t>(aValue));
}

uint32_t ToHtmlValue(TColor aColor) {
  return ((aColor & 0xFF) << 16) | (aColor & 0xFF00) | ((aColor >> 16) & 0xFF);
}

double Length(const TRgb& v) { return std::sqrt(v.r * v.r + v.g * v.g + v.b * v.b); }

// The floating remainder that takes the sign of the divisor.
double Wrap(double aValue) {
  const double r = std::fmod(aValue, 1.0);
  return r < 0 ? r + 1.0 : r;
}

struct THls {
  double h, l, s;
};

THls RgbToHls(const TRgb& c) {
  const double r = c.r / 255, g = c.g / 255, b = c.b / 255;
  const double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
  const double sum = maxc + minc, range = maxc - minc, l = sum / 2;
  if (minc == maxc) return {0, l, 0};
  const double s = l <= 0.5 ? range / sum : range / (2.0 - maxc - minc);
  const double rc = (maxc - r) / range, gc = (maxc - g) / range, bc = (maxc - b) / range;
  const double h = r == maxc ? bc - gc : g == maxc ? 2.0 + rc - bc : 4.0 + gc - rc;
  return {Wrap(h / 6.0), l, s};
}

double HueChannel(double m1, double m2, double hue) {
  hue = Wrap(hue);
  if (hue < 1.0 / 6) return m1 + (m2 - m1) * hue * 6.0;
  if (hue < 0.5) return m2;
  if (hue < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6.0;
  return m1;
}

TColor HlsToColor(const THls& c) {
  if (c.s == 0.0) return FromChannels(c.l * 255, c.l * 255, c.l * 255);
  const double m2 = c.l <= 0.5 ? c.l * (1.0 + c.s) : c.l + c.s - c.l * c.s;
  const double m1 = 2.0 * c.l - m2;
  return FromChannels(HueChannel(m1, m2, c.h + 1.0 / 3) * 255, HueChannel(m1, m2, c.h) * 255,
                      HueChannel(m1, m2, c.h - 1.0 / 3) * 255);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

THxColorFader::THxColorFader(TColor aColor) : theStartUpColor(aColor), theLastColor(aColor) {}

THxColorFader::THxColorFader(bool aSmooth, bool aCyclic, int32_t aFadeTime)
    : theStartUpColor(clNone), theLastColor(clNone), theSmooth(aSmooth), theCyclic(aCyclic), theFadeTime(aFadeTime) {}

void THxColorFader::AddStep(int32_t aTime, TColor aTargetColor) {
  theSteps.push_back(std::make_unique<THxColorStep>(aTime, aTargetColor));
}

THxColorStep& THxColorFader::GetStep(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= StepCount()) throw EListError(Format(u"List index out of bounds (%d)", aIndex));
  return *theSteps[static_cast<size_t>(aIndex)];
}

void THxColorFader::DeleteStep(int32_t aIndex) {
  GetStep(aIndex);
  theSteps.erase(theSteps.begin() + aIndex);
  if (theLastStep >= StepCount()) theLastStep = 0;
}

void THxColorFader::DeleteAllSteps() {
  theSteps.clear();
  theLastStep = 0;
}

int32_t THxColorFader::FindStep(int32_t aTime) const {
  for (int32_t i = 0; i < StepCount(); ++i)
    if (GetStep(i).Time() == aTime) return i;
  return -1;
}

int32_t THxColorFader::FindStepByColor(TColor aColor) const {
  for (int32_t i = 0; i < StepCount(); ++i)
    if (GetStep(i).TargetColor() == aColor) return i;
  return -1;
}

int32_t THxColorFader::FindStep(int32_t aTime, TColor aColor) const {
  for (int32_t i = 0; i < StepCount(); ++i)
    if (GetStep(i).Time() == aTime && GetStep(i).TargetColor() == aColor) return i;
  return -1;
}

// Each cross-fade spans FadeTime ms centred on the boundary between two steps.
TColor THxColorFader::StepColorAt(int32_t aStep, int32_t aTime) const {
  const THxColorStep& step = GetStep(aStep);
  if (!theSmooth) return step.TargetColor();
  const int32_t count = StepCount();
  const double fade = theFadeTime;
  if (aTime < theFadeTime / 2)
    return VectorInterpolate(aTime / fade + 0.5, step.TargetColor(), GetStep((aStep + count - 1) % count).TargetColor());
  if (aTime <= step.Time() - theFadeTime / 2) return step.TargetColor();
  if (aStep != count - 1 || theCyclic)
    return VectorInterpolate(0.5 - (step.Time() - aTime) / fade, GetStep((aStep + 1) % count).TargetColor(),
                             step.TargetColor());
  return step.TargetColor();
}

// The start-up fade, from the colour written into the steps' colour StartUpFadeTime ms on;
// false once it is over.
bool THxColorFader::StartUpFade(int32_t aElapsed) {
  const int32_t count = StepCount();
  int32_t t = theStartUpFadeTime;
  int32_t step = 0;
  while (t >= GetStep(step).Time() && GetStep(step).Time() > 0) {
    t -= GetStep(step).Time();
    step = (step + 1) % count;
  }
  const TColor target = StepColorAt(step, t);
  if (aElapsed < theStartUpFadeTime) {
    theLastColor = VectorInterpolate(static_cast<double>(aElapsed) / theStartUpFadeTime, target, theStartUpColor);
    return true;
  }
  theStartUp = false;
  theLastStep = 0;
  theLastColor = target;
  return false;
}

// Moves to the step that holds aElapsed ms; the overshoot carries over to the new step's
// start. A cycle that takes no time ends the walk.
void THxColorFader::WalkSteps(int32_t& aElapsed) {
  const int32_t count = StepCount();
  int32_t walked = 0, atCycleStart = aElapsed;
  while (GetStep(theLastStep).Time() < aElapsed) {
    if (theLastStep == count - 1 && !theCyclic) break;
    aElapsed -= GetStep(theLastStep).Time();
    theLastStep = (theLastStep + 1) % count;
    theLastStepStart.Assign(theNow);
    theLastStepStart.AddSeconds(-aElapsed / 1000.0);
    if (++walked % count == 0) {
      if (aElapsed >= atCycleStart) break;
      atCycleStart = aElapsed;
    }
  }
}

TColor THxColorFader::CurrentColor() {
  if (theSteps.empty()) {
    theStartUp = false;
    return theLastColor;
  }
  theNow.Update();
  int32_t elapsed = theNow.GetDiffFromMs(theLastStepStart);
  if (theStartUp && StartUpFade(elapsed)) return theLastColor;
  if (StepCount() == 1) return theLastColor = GetStep(0).TargetColor();
  WalkSteps(elapsed);
  theLastColor = theSmooth ? StepColorAt(theLastStep, elapsed) : GetStep(theLastStep).TargetColor();
  return theLastColor;
}

void THxColorFader::SetCurrentColor(TColor aColor) {
  theLastStep = 0;
  theLastStepStart.Update();
  theStartUp = true;
  theStartUpColor = aColor;
}

TColor THxColorFader::AddColor(TColor aColor, int32_t aR, int32_t aG, int32_t aB) {
  const TRgb c = Channels(aColor);
  return FromChannels(c.r + aR, c.g + aG, c.b + aB);
}

TColor THxColorFader::MulColor(TColor aColor, double aR, double aG, double aB) {
  const TRgb c = Channels(aColor);
  return FromChannels(c.r * aR, c.g * aG, c.b * aB);
}

TColor THxColorFader::VectorInterpolate(double aMix, TColor aColor1, TColor aColor2) {
  if (ColorToRGB(aColor1) == ColorToRGB(aColor2)) return ColorToRGB(aColor1);
  const TRgb v1 = Channels(aColor1), v2 = Channels(aColor2);
  const TRgb mixed{aMix * v1.r + (1 - aMix) * v2.r, aMix * v1.g + (1 - aMix) * v2.g, aMix * v1.b + (1 - aMix) * v2.b};
  const double length = Length(mixed);
  if (length == 0) return clBlack;
  const double scale = (aMix * Length(v1) + (1 - aMix) * Length(v2)) / length;
  return FromChannels(mixed.r * scale, mixed.g * scale, mixed.b * scale);
}

uint8_t THxColorFader::Clamp(double aValue) {
  if (std::isnan(aValue)) return 0;
  return static_cast<uint8_t>(std::clamp(std::nearbyint(aValue), 0.0, 255.0));
}

TAlphaColor THxColorFader::ColorToAlphaColor(TColor aColor, uint8_t aAlpha) {
  return RGBToAlphaColor(ColorToRGB(aColor), aAlpha);
}

TAlphaColor THxColorFader::RGBToAlphaColor(TColor aColor, uint8_t aAlpha) {
  const uint32_t c = static_cast<uint32_t>(aColor);
  return (uint32_t{aAlpha} << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TAlphaColor THxColorFader::RGBAToAlphaColor(TColor aColor) {
  return RGBToAlphaColor(aColor, static_cast<uint8_t>(static_cast<uint32_t>(aColor) >> 24));
}

TColor THxColorFader::Lighten(TColor aColor, double aValue) {
  THls c = RgbToHls(Channels(aColor));
  c.l = std::min(1.0, c.l + aValue * c.l);
  return HlsToColor(c);
}

TColor THxColorFader::Darken(TColor aColor, double aValue) {
  THls c = RgbToHls(Channels(aColor));
  c.l = std::max(0.0, c.l - aValue * c.l);
  return HlsToColor(c);
}

std::u16string THxColorFader::Color2HTML(TColor aColor, bool aIncludeHash) {
  const uint32_t value = ToHtmlValue(ColorToRGB(aColor));
  std::u16string text;
  for (const auto& named : kNamedColors)
    if (named.Value == value) {
      text = named.Name;
      break;
    }
  if (text.empty()) text = IntToHex(value, 6);
  return aIncludeHash ? u"#" + text : text;
}

TColor THxColorFader::TranslateColorName(std::u16string_view aName) {
  for (const auto& named : kNamedColors)
    if (named.Name == aName) return FromHtmlValue(named.Value);
  return clBlack;
}

TColor THxColorFader::HTML2Color(std::u16string_view aHTML) {
  if (!aHTML.empty() && aHTML.front() == u'#') aHTML.remove_prefix(1);
  uint32_t value = 0;
  bool digits = aHTML.size() >= 6;
  for (size_t i = 0; digits && i < 6; ++i) {
    const int digit = HexDigit(aHTML[i]);
    digits = digit >= 0;
    value = value * 16 + static_cast<uint32_t>(std::max(digit, 0));
  }
  return digits ? FromHtmlValue(value) : TranslateColorName(LowerCase(aHTML));
}

const THxNamedColor* THxColorFader::NamedColors(int& aCount) {
  aCount = static_cast<int>(std::size(kNamedColors));
  return kNamedColors;
}
