#pragma once
// A colour animated over time: steps of a duration and a target colour, played once or in
// a cycle, with cross-fades between neighbouring steps and a fade from any colour into the
// running animation. The class operations are the colour utilities of the library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/hx/HxTimeStamp.h"
#include "platform/vcl/Graphics.h"

// Blue in the lowest byte, then green, red and alpha.
using TAlphaColor = uint32_t;

class THxColorStep {
public:
  THxColorStep(int32_t aTime, TColor aTargetColor) : theTime(aTime), theTargetColor(aTargetColor) {}
  // Milliseconds.
  int32_t Time() const { return theTime; }
  void SetTime(int32_t aTime) { theTime = aTime; }
  TColor TargetColor() const { return theTargetColor; }
  void SetTargetColor(TColor aColor) { theTargetColor = aColor; }

private:
  int32_t theTime;
  TColor theTargetColor;
};

struct THxNamedColor {
  const char16_t* Name;
  uint32_t Value;  // 0xRRGGBB
};

class THxColorFader {
public:
  explicit THxColorFader(TColor aColor);
  THxColorFader(bool aSmooth, bool aCyclic, int32_t aFadeTime);
  THxColorFader(const THxColorFader&) = delete;
  THxColorFader& operator=(const THxColorFader&) = delete;

  void AddStep(int32_t aTime, TColor aTargetColor);
  // Raises EListError for an index out of range.
  void DeleteStep(int32_t aIndex);
  void DeleteAllSteps();
  // The first step of that time, colour or both; -1 when none. (A colour is an integer, so
  // the search by colour alone has a name of its own.)
  int32_t FindStep(int32_t aTime) const;
  int32_t FindStepByColor(TColor aColor) const;
  int32_t FindStep(int32_t aTime, TColor aColor) const;
  int32_t StepCount() const { return static_cast<int32_t>(theSteps.size()); }

  // The colour of the animation now.
  TColor CurrentColor();
  // Fades from aColor into the steps over 500 ms.
  void SetCurrentColor(TColor aColor);

  bool Smooth() const { return theSmooth; }
  void SetSmooth(bool aValue) { theSmooth = aValue; }
  bool Cyclic() const { return theCyclic; }
  void SetCyclic(bool aValue) { theCyclic = aValue; }
  int32_t FadeTime() const { return theFadeTime; }
  void SetFadeTime(int32_t aValue) { theFadeTime = aValue; }

  // Channel arithmetic on the resolved colour, each channel kept within 0..255.
  static TColor AddColor(TColor aColor, int32_t aR, int32_t aG, int32_t aB);
  static TColor MulColor(TColor aColor, double aR, double aG, double aB);
  // The hue moves on the straight line between the colours, the brightness linearly; aMix
  // is the weight of aColor1. A mix of length zero is black.
  static TColor VectorInterpolate(double aMix, TColor aColor1, TColor aColor2);
  // Rounded half to even into 0..255; NaN is 0, infinities the bounds.
  static uint8_t Clamp(double aValue);
  static TAlphaColor ColorToAlphaColor(TColor aColor, uint8_t aAlpha = 255);
  static TAlphaColor RGBToAlphaColor(TColor aColor, uint8_t aAlpha);
  static TAlphaColor RGBAToAlphaColor(TColor aColor);
  // Lightness L moved by aValue × L in hue, lightness and saturation.
  static TColor Lighten(TColor aColor, double aValue);
  static TColor Darken(TColor aColor, double aValue);
  // The colour's name, else its six hex digits RRGGBB.
  static std::u16string Color2HTML(TColor aColor, bool aIncludeHash);
  static TColor TranslateColorName(std::u16string_view aName);
  static TColor HTML2Color(std::u16string_view aHTML);
  static TColor IfThen(bool aValue, TColor aTrue, TColor aFalse) { return aValue ? aTrue : aFalse; }

  // The 140 named colours, alphabetical.
  static const THxNamedColor* NamedColors(int& aCount);

private:
  THxColorStep& GetStep(int32_t aIndex) const;
  TColor StepColorAt(int32_t aStep, int32_t aTime) const;
  bool StartUpFade(int32_t aElapsed);
  void WalkSteps(int32_t& aElapsed);

  bool theStartUp = false;
  TColor theStartUpColor;
  int32_t theStartUpFadeTime = 500;
  TColor theLastColor;
  int32_t theLastStep = 0;
  THxTimeStamp theLastStepStart{true};
  THxTimeStamp theNow{true};
  bool theSmooth = true;
  bool theCyclic = false;
  int32_t theFadeTime = 100;
  std::vector<std::unique_ptr<THxColorStep>> theSteps;
};
