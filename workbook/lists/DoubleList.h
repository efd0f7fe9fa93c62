#pragma once
// A sorted or unsorted list of doubles. Sorted lists find a value within a relative
// tolerance of 1E-12; unsorted searches compare exactly.

#include "workbook/lists/IntegerList.h"

namespace valuelist {

struct TDoubleTraits {
  using TValue = double;
  using TEntry = double;
  static double ValueOf(double aEntry) { return aEntry; }
  static double MakeEntry(double aValue) { return aValue; }
  static void SetValue(double& aEntry, double aValue) { aEntry = aValue; }
  static int Compare(double a, double b);
  static void Write(TWriter& aWriter, double aValue) { aWriter.WriteFloat(aValue); }
  static double Read(TReader& aReader) { return aReader.ReadFloat(); }
  static constexpr bool kLinearFindUnsorted = false;
  static constexpr bool kNotifyExtract = true;
  static constexpr bool kNotifyItemWrite = false;
  static constexpr const char16_t* kDuplicateMessage = u"Double list does not allow duplicates";
  static constexpr const char16_t* kExchangeMessage = u"Sorted Double list does not allow exchanging items";
  static constexpr const char16_t* kMoveMessage = u"Sorted Double list does not allow moving items";
};

}  // namespace valuelist

class TDoubleList : public valuelist::TValueList<valuelist::TDoubleTraits> {
public:
  using TValueList::TValueList;

  // Copies the settings, then each value at its own position.
  void Assign(const TDoubleList& aSource);
};

using TDoubleListChange = TDoubleList::TChange;
