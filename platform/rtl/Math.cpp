#include "platform/rtl/Math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr double kDoubleResolution = 1e-12;

// Ties to even whatever rounding mode the caller left set.
double RoundHalfEven(double aValue) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double result = std::nearbyint(aValue);
  std::fesetround(mode);
  return result;
}

}  // namespace

double RoundTo(double aValue, int aDigit) {
  if (aDigit < -20 || aDigit > 20) throw EArgumentOutOfRangeException(u"RoundTo: digit out of range");
  // Scaling by the exact power of ten on the side where it is a whole number keeps
  // decimal places exact where they can be.
  if (aDigit < 0) {
    const double scale = std::pow(10.0, -aDigit);
    return RoundHalfEven(aValue * scale) / scale;
  }
  const double scale = std::pow(10.0, aDigit);
  return RoundHalfEven(aValue / scale) * scale;
}

bool SameValue(double a, double b, double aEpsilon) {
  if (aEpsilon == 0) aEpsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kDoubleResolution, kDoubleResolution);
  return std::fabs(a - b) <= aEpsilon;
}
