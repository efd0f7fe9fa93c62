#include "workbook/lists/IntegerList.h"

#include <limits>

namespace valuelist {

int32_t TIntegerTraits::Read(TReader& aReader) {
  const int64_t value = aReader.ReadInteger64();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw EReadError(u"Invalid property value");
  return static_cast<int32_t>(value);
}

}  // namespace valuelist

void TIntegerList::Assign(const TIntegerList& aSource) {
  if (&aSource == this) return;
  Clear();
  Entries().reserve(static_cast<size_t>(aSource.Count()));
  for (const int32_t value : aSource) Add(value);
  CopySettings(aSource);
}

void TIntegerList::Assign(std::initializer_list<int32_t> aValues) {
  Clear();
  for (const int32_t value : aValues) Add(value);
}

void TIntegerList::Assign(const std::vector<int32_t>& aValues) {
  Clear();
  for (const int32_t value : aValues) Add(value);
}

void TIntegerList::Assign(const TFastIntegerList* aSource) {
  if (aSource == nullptr) return;
  Clear();
  SetSorted(TSorted::soAscending);
  SetDuplicates(TDuplicates::dupIgnore);
  for (int32_t value = aSource->First(); value <= aSource->Last(); ++value)
    if (aSource->Find(value)) Add(value);
}

void TIntegerList::AddIntegers(const TIntegerList& aSource) {
  if (&aSource == this) {
    const std::vector<int32_t> copy = Entries();
    for (const int32_t value : copy) Add(value);
    return;
  }
  for (const int32_t value : aSource) Add(value);
}

std::u16string TIntegerList::GetText(std::u16string_view aSeparator) const {
  std::u16string text;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0) text += aSeparator;
    text += IntToStr(GetItem(i));
  }
  return text;
}

void* TIntegerObjectList::GetObject(int32_t aIndex) const {
  CheckIndex(aIndex);
  return Entries()[aIndex].Object;
}

void TIntegerObjectList::SetObject(int32_t aIndex, void* aObject) {
  CheckIndex(aIndex);
  Entries()[aIndex].Object = aObject;
}

void TIntegerObjectList::Assign(const TIntegerObjectList& aSource) {
  if (&aSource == this) return;
  Clear();
  CopySettings(aSource);
  for (int32_t i = 0; i < aSource.Count(); ++i) InsertAt(i, aSource.GetItem(i));
}

namespace {

constexpr int32_t kNoFlag = std::numeric_limits<int32_t>::min();

void CheckFlagValue(int32_t aValue) {
  if (aValue == kNoFlag) throw EArgumentException(u"TFastIntegerList: value out of range");
}

// The flag array and position of a value: v >= 0 at v of the positive array, -k at k of
// the negative one.
std::pair<bool, size_t> FlagOf(int32_t aValue) {
  if (aValue >= 0) return {true, static_cast<size_t>(aValue)};
  return {false, static_cast<size_t>(-static_cast<int64_t>(aValue))};
}

}  // namespace

void TFastIntegerList::Add(int32_t aValue) {
  CheckFlagValue(aValue);
  const auto [positive, position] = FlagOf(aValue);
  std::vector<bool>& flags = positive ? thePositiveNumbers : theNegativeNumbers;
  if (flags.size() <= position) flags.resize(position + 1, false);
  if (flags[position]) return;
  flags[position] = true;
  ++theCount;
  Changed();
}

void TFastIntegerList::Remove(int32_t aValue) {
  CheckFlagValue(aValue);
  if (!Find(aValue)) return;
  const auto [positive, position] = FlagOf(aValue);
  (positive ? thePositiveNumbers : theNegativeNumbers)[position] = false;
  --theCount;
  Changed();
}

bool TFastIntegerList::Find(int32_t aValue) const {
  if (aValue == kNoFlag) return false;
  const auto [positive, position] = FlagOf(aValue);
  const std::vector<bool>& flags = positive ? thePositiveNumbers : theNegativeNumbers;
  return position < flags.size() && flags[position];
}

bool TFastIntegerList::Find(std::u16string_view aText) const {
  const std::optional<int64_t> value = TryStrToInt64(aText);
  const bool isInteger = value && *value >= std::numeric_limits<int32_t>::min() &&
                         *value <= std::numeric_limits<int32_t>::max();
  return Find(isInteger ? static_cast<int32_t>(*value) : 0);
}

int32_t TFastIntegerList::First() const { return 1 - static_cast<int32_t>(theNegativeNumbers.size()); }
int32_t TFastIntegerList::Last() const { return static_cast<int32_t>(thePositiveNumbers.size()) - 1; }

void TFastIntegerList::Clear() {
  thePositiveNumbers.clear();
  theNegativeNumbers.clear();
  theCount = 0;
}

void TFastIntegerList::EndUpdate() {
  --theLockedCount;
  Changed();
}

void TFastIntegerList::Changed() {
  if (theLockedCount == 0 && theOnChange) theOnChange(this);
}

void TFastIntegerList::CopyInto(TFastIntegerList& aDest) const {
  aDest.thePositiveNumbers = thePositiveNumbers;
  aDest.theNegativeNumbers = theNegativeNumbers;
  aDest.theCount = theCount;
  aDest.Changed();
}

void TFastIntegerList::Assign(const TPersistent* aSource) {
  if (aSource == this) return;
  if (const auto* source = dynamic_cast<const TFastIntegerList*>(aSource)) {
    source->CopyInto(*this);
    return;
  }
  TPersistent::Assign(aSource);
}

void TFastIntegerList::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TFastIntegerList*>(aDest)) {
    if (dest != this) CopyInto(*dest);
    return;
  }
  TPersistent::AssignTo(aDest);
}

template <typename TRange>
void TFastIntegerList::AssignValues(const TRange& aValues) {
  BeginUpdate();
  try {
    Clear();
    for (const int32_t value : aValues) Add(value);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TFastIntegerList::Assign(const TIntegerList& aSource) { AssignValues(aSource); }
void TFastIntegerList::Assign(std::initializer_list<int32_t> aValues) { AssignValues(aValues); }
