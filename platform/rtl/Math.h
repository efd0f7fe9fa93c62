#pragma once
// Stand-in for the run-time library's math unit: rounding to a power of ten and the
// tolerant comparison of floating-point values.

// aValue rounded to a multiple of 10^aDigit (aDigit -2: two decimals), ties to the even
// multiple. Raises EArgumentOutOfRangeException for aDigit outside -20..20.
double RoundTo(double aValue, int aDigit);
// |a - b| <= aEpsilon; an aEpsilon of 0 means max(1e-12, min(|a|, |b|) * 1e-12).
bool SameValue(double a, double b, double aEpsilon = 0);
