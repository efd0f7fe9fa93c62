#include "platform/rtl/Math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr double kDoubleResolution = 1e-12;
// From here on every double is a whole number.
constexpr double kWholeNumbers = 4503599627370496.0;  // 2^52

// Rounds to nearest while it lives, whatever mode the caller left set.
class TToNearest {
public:
  TToNearest() : theMode(std::fegetround()) { std::fesetround(FE_TONEAREST); }
  ~TToNearest() { std::fesetround(theMode); }
  TToNearest(const TToNearest&) = delete;
  TToNearest& operator=(const TToNearest&) = delete;

private:
  int theMode;
};

}  // namespace

double RoundTo(double aValue, int aDigit) {
  if (aDigit < -20 || aDigit > 20) throw EArgumentOutOfRangeException(u"RoundTo: digit out of range");
  const TToNearest toNearest;
  // Scaling by the exact power of ten on the side where it is a whole number keeps
  // decimal places exact where they can be.
  const double scale = std::pow(10.0, std::abs(aDigit));
  const double scaled = aDigit < 0 ? aValue * scale : aValue / scale;
  if (!(std::fabs(scaled) < kWholeNumbers)) return aValue;  // no digits below the place, or not finite
  const double rounded = std::nearbyint(scaled);
  return aDigit < 0 ? rounded / scale : rounded * scale;
}

bool SameValue(double a, double b, double aEpsilon) {
  if (aEpsilon == 0) aEpsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kDoubleResolution, kDoubleResolution);
  return std::fabs(a - b) <= aEpsilon;
}
