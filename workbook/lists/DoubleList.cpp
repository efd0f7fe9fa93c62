#include "workbook/lists/DoubleList.h"

#include <cmath>

namespace valuelist {

int TDoubleTraits::Compare(double a, double b) {
  const double tolerance = std::max(1E-12, std::min(std::fabs(a), std::fabs(b)) * 1E-12);
  if (std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

}  // namespace valuelist

void TDoubleList::Assign(const TDoubleList& aSource) {
  if (&aSource == this) return;
  Clear();
  CopySettings(aSource);
  for (int32_t i = 0; i < aSource.Count(); ++i) InsertAt(i, aSource.GetItem(i));
}
