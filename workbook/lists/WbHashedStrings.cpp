/*
 * Turns strings into hash keys and builds three containers on the bucket table of THashCore: a
 * list of distinct strings, a dictionary of string values, and an index over strings stored
 * elsewhere. A lookup folds the text if case does not count, hashes the result, walks one bucket
 * and lets SameKey decide about the items there. The hash stays with the item, so growing or
 * unlinking needs no string again. Positions stay dense: a deletion moves later items down, and
 * after BeginDelete the renumbering waits for EndDelete or the next lookup or addition.
 */
#include "workbook/lists/WbHashedStrings.h"

#include <array>

#include "platform/rtl/Format.h"

namespace wbhash {

namespace {

// Each step about doubles the buckets, and items fill at most two thirds of them: 53 buckets take
// 35 strings, and the 36th moves the table to 97.
constexpr std::array<uint32_t, 28> kBucketSizes = {
    53u,        97u,        193u,       389u,       769u,        1543u,       3079u,
    6151u,      12289u,     24593u,     49157u,     98317u,      196613u,     393241u,
    786433u,    1572869u,   3145739u,   6291469u,   12582917u,   25165843u,   50331653u,
    100663319u, 201326611u, 402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

}  // namespace

std::u16string PrepareKey(std::u16string_view aText, bool aCaseSensitive) {
  return aCaseSensitive ? std::u16string(aText) : LowerCase(aText);
}

// FNV-1a over the UTF-16 units. Rotating by 2 and xoring, as before, gave texts that differ
// only in their digits a few thousand hashes in all, so that lookups in a large
// shared-string table walked ever longer chains.
uint32_t HashKey(std::u16string_view aPreparedKey) {
  uint32_t hash = 2166136261u;
  for (const char16_t unit : aPreparedKey) hash = (hash ^ unit) * 16777619u;
  return hash;
}

uint32_t BucketCountOf(int32_t aStep) {
  // Steps 0 to 27 exist. Grow asks before it touches the buckets, so a refusal leaves the stored
  // strings linked.
  if (aStep < 0 || aStep >= static_cast<int32_t>(kBucketSizes.size()))
    throw EListError(u"Hashed string table cannot grow further");
  return kBucketSizes[static_cast<size_t>(aStep)];
}

void RangeError() { throw EListError(u"List index out of range."); }

void CaseSensitiveError(const char16_t* aClassName) {
  throw EListError(Format(u"%s: cannot set CaseSensitive to a non-empty list.", aClassName));
}

}  // namespace wbhash

// ---------------------------------------------------------------------------------------
// TWbHashedStrings

int32_t TWbHashedStrings::Add(std::u16string_view aText, bool& outNewEntry) {
  // The fill runs only for a new key: in an empty table without case sensitivity, adding "Abc" and
  // then "ABC" gives position 0 twice and keeps "Abc".
  return AddKey(aText, outNewEntry, [aText](TWbHashItem& aItem) { aItem.theTextFast.assign(aText); });
}

void TWbHashedStrings::Delete(int32_t aIndex) {
  DeleteAt(aIndex, [](TWbHashItem&, const TWbHashItem&) {});
}

bool TWbHashedStrings::Delete(std::u16string_view aText) {
  const int32_t index = IndexOf(aText);
  if (index < 0) return false;
  // Calls the virtual overload, so a derived table also drops what it keeps beside the string.
  Delete(index);
  return true;
}

void TWbHashedStrings::Clear(bool aFullClear) { ClearCore(aFullClear); }

void TWbHashedStrings::SetCaseSensitive(bool aValue) { SetCaseSensitiveChecked(aValue, u"TWbHashedStrings"); }

bool TWbHashedStrings::SameKey(const TWbHashItem& aItem, const std::u16string& aPreparedKey) const {
  if (CaseSensitive()) return aItem.theTextFast == aPreparedKey;
  // Folding A to Z keeps the length, so unequal lengths are settled without building a folded
  // copy.
  return aItem.theTextFast.size() == aPreparedKey.size() && LowerCase(aItem.theTextFast) == aPreparedKey;
}

void TWbHashedStrings::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TWbHashedStrings*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  // Clearing dest below would empty the source before the loop reads it.
  if (dest == this) return;
  dest->Clear(false);
  dest->Reserve(Count());
  for (int32_t i = 0; i < Count(); ++i) dest->Add(Get(i));
}

// ---------------------------------------------------------------------------------------
// TWbHashedStringDictionary

int32_t TWbHashedStringDictionary::Add(std::u16string_view aKey, std::u16string_view aValue) {
  bool isNew;
  const int32_t index = theKeys.Add(aKey, isNew);
  // A new key's position equals the old size of theValues, so appending keeps key and value at the
  // same index.
  if (isNew) theValues.emplace_back(aValue);
  else theValues[static_cast<size_t>(index)].assign(aValue);
  return index;
}

bool TWbHashedStringDictionary::TryGetValue(std::u16string_view aKey, std::u16string& outValue) {
  const int32_t index = theKeys.IndexOf(aKey);
  if (index < 0) {
    outValue.clear();
    return false;
  }
  outValue = theValues[static_cast<size_t>(index)];
  return true;
}

std::u16string TWbHashedStringDictionary::GetValueOfKey(std::u16string_view aKey) {
  std::u16string value;
  // A missing key and a key with an empty value both give an empty string here; the result of
  // TryGetValue tells them apart.
  TryGetValue(aKey, value);
  return value;
}

const std::u16string& TWbHashedStringDictionary::GetValue(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) ListIndexError(aIndex);
  return theValues[static_cast<size_t>(aIndex)];
}

void TWbHashedStringDictionary::SetValue(int32_t aIndex, std::u16string_view aValue) {
  if (aIndex < 0 || aIndex >= Count()) ListIndexError(aIndex);
  theValues[static_cast<size_t>(aIndex)].assign(aValue);
}

void TWbHashedStringDictionary::Clear() {
  if (Count() == 0) return;
  theValues.clear();
  theKeys.Clear(true);
}

void TWbHashedStringDictionary::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TWbHashedStringDictionary*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  if (dest == this) return;
  dest->theKeys.Assign(&theKeys);
  dest->theValues = theValues;
}

// ---------------------------------------------------------------------------------------
// TWbVirtualHashedStrings

TWbVirtualHashedStrings::TWbVirtualHashedStrings(TWbVirtualHashIndexGetStringProc aOnGetString,
                                                 TWbVirtualHashIndexSameStringProc aOnSameString)
    : theOnGetString(std::move(aOnGetString)), theOnSameString(std::move(aOnSameString)) {}

int32_t TWbVirtualHashedStrings::Add(int32_t aStringIndex, bool& outNewEntry) {
  // If the source holds "x" at 3 and 7, Add(3) files it and Add(7) returns the same entry, which
  // goes on naming 3.
  return AddKey(theOnGetString(aStringIndex), outNewEntry,
                [aStringIndex](TWbVirtualHashItem& aItem) { aItem.theStringIndex = aStringIndex; });
}

int32_t TWbVirtualHashedStrings::StringIndexOf(std::u16string_view aText) {
  const int32_t index = HashedIndexOf(aText);
  return index < 0 ? -1 : Get(index);
}

void TWbVirtualHashedStrings::DeleteByHashIndex(int32_t aIndex, bool aDecStringIndex) {
  DeleteAt(aIndex, [aDecStringIndex](TWbVirtualHashItem& aItem, const TWbVirtualHashItem& aRemoved) {
    // Removing source position 4 turns 5 into 4 and leaves 3 alone.
    if (aDecStringIndex && aItem.theStringIndex > aRemoved.theStringIndex) --aItem.theStringIndex;
  });
}

bool TWbVirtualHashedStrings::DeleteByString(std::u16string_view aText, bool aDecStringIndex) {
  const int32_t index = HashedIndexOf(aText);
  if (index < 0) return false;
  DeleteByHashIndex(index, aDecStringIndex);
  return true;
}

bool TWbVirtualHashedStrings::DeleteByStringIndex(int32_t aStringIndex, bool aDecStringIndex) {
  // The string is fetched to find its entry, so the source must still hold it at this position.
  return DeleteByString(theOnGetString(aStringIndex), aDecStringIndex);
}

void TWbVirtualHashedStrings::SetCaseSensitive(bool aValue) {
  SetCaseSensitiveChecked(aValue, u"TWbVirtualHashedStrings");
}

bool TWbVirtualHashedStrings::SameKey(const TWbVirtualHashItem& aItem,
                                      const std::u16string& aPreparedKey) const {
  // The callback gets the key already folded and must fold its own string to match when case does
  // not count.
  if (theOnSameString) return theOnSameString(aItem.theStringIndex, aPreparedKey, CaseSensitive());
  return wbhash::PrepareKey(theOnGetString(aItem.theStringIndex), CaseSensitive()) == aPreparedKey;
}
