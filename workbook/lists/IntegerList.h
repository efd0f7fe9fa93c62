#pragma once
// Value lists of the workbook writer: sorted or unsorted lists of integers (alone or paired
// with an object reference) and a set of integers kept as presence flags.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/ComponentStreams.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/ScopeGuard.h"

enum class TSorted { soNone, soAscending, soDescending };

namespace valuelist {

// What distinguishes the value lists from one another.
//   TValue    the value type; TEntry the stored entry (the value, or a value with more)
//   ValueOf   the value of an entry; MakeEntry a new entry of a value
//   Compare   -1, 0, 1 as the lists search; Exact equality of unsorted searches and sorting
//   kLinearFindUnsorted  Find searches linearly in an unsorted list
//   kNotifyExtract       Extract tells lnExtracted after the deletion
//   kNotifyItemWrite     writing Items[] tells the old value deleted and the new added
//   Messages of the refusals.
template <typename TTraits>
class TValueList {
public:
  using TValue = typename TTraits::TValue;
  using TEntry = typename TTraits::TEntry;
  using TChange = std::function<void(void* aSender, TValue aItem, TListNotification aAction)>;

  TValueList() = default;
  TValueList(TDuplicates aDuplicates, TSorted aSorted) : theDuplicates(aDuplicates), theSorted(aSorted) {}
  virtual ~TValueList() = default;
  TValueList(const TValueList&) = delete;
  TValueList& operator=(const TValueList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(theEntries.size()); }

  int32_t Add(TValue aValue) {
    if (theSorted == TSorted::soNone) return InsertAt(Count(), aValue);
    int32_t index = 0;
    if (Find(aValue, index)) {
      if (theDuplicates == TDuplicates::dupIgnore) return index;
      if (theDuplicates == TDuplicates::dupError) throw EListError(TTraits::kDuplicateMessage);
    }
    return InsertAt(std::clamp(index, 0, Count()), aValue);
  }

  void Insert(int32_t aIndex, TValue aValue) {
    if (theSorted != TSorted::soNone) {
      Add(aValue);
      return;
    }
    if (aIndex < 0 || aIndex > Count()) ListIndexError(aIndex);
    InsertAt(aIndex, aValue);
  }

  // Bisection in sorted lists (and always where the traits say so); aIndex receives the
  // position of the value or where it would go.
  bool Find(TValue aItem, int32_t& aIndex) const {
    if (theSorted == TSorted::soNone && TTraits::kLinearFindUnsorted) {
      aIndex = LinearIndexOf(aItem);
      return aIndex >= 0;
    }
    int32_t lo = 0;
    int32_t hi = Count() - 1;
    bool found = false;
    while (hi >= lo) {
      const int32_t mid = lo + (hi - lo) / 2;
      int c = TTraits::Compare(TTraits::ValueOf(theEntries[mid]), aItem);
      if (theSorted == TSorted::soDescending) c = -c;
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
        if (c == 0) {
          found = true;
          if (theDuplicates != TDuplicates::dupAccept) lo = mid;
        }
      }
    }
    aIndex = lo;
    return found;
  }

  int32_t IndexOf(TValue aItem) const {
    if (theSorted == TSorted::soNone) return LinearIndexOf(aItem);
    int32_t index = 0;
    return Find(aItem, index) ? index : -1;
  }

  int32_t Remove(TValue aItem) {
    const int32_t index = IndexOf(aItem);
    if (index >= 0) Delete(index);
    return index;
  }

  TValue Extract(TValue aItem) {
    const int32_t index = IndexOf(aItem);
    if (index < 0) return TValue{};
    const TValue value = TTraits::ValueOf(theEntries[index]);
    Delete(index);
    if (TTraits::kNotifyExtract) Notify(value, TListNotification::lnExtracted);
    return value;
  }

  void Delete(int32_t aIndex) {
    CheckIndex(aIndex);
    const TValue value = TTraits::ValueOf(theEntries[aIndex]);
    theEntries.erase(theEntries.begin() + aIndex);
    Notify(value, TListNotification::lnDeleted);
  }

  // Deletes every entry, the last first.
  void Clear() {
    while (!theEntries.empty()) Delete(Count() - 1);
  }

  void Exchange(int32_t aIndex1, int32_t aIndex2) {
    if (theSorted != TSorted::soNone) throw EListError(TTraits::kExchangeMessage);
    CheckIndex(aIndex1);
    CheckIndex(aIndex2);
    std::swap(theEntries[aIndex1], theEntries[aIndex2]);
  }

  void Move(int32_t aCurIndex, int32_t aNewIndex) {
    if (theSorted != TSorted::soNone) throw EListError(TTraits::kMoveMessage);
    if (aCurIndex == aNewIndex) return;
    CheckIndex(aCurIndex);
    CheckIndex(aNewIndex);
    const TEntry entry = theEntries[aCurIndex];
    theEntries.erase(theEntries.begin() + aCurIndex);
    theEntries.insert(theEntries.begin() + aNewIndex, entry);
  }

  TValue GetItem(int32_t aIndex) const {
    CheckIndex(aIndex);
    return TTraits::ValueOf(theEntries[aIndex]);
  }
  TValue operator[](int32_t aIndex) const { return GetItem(aIndex); }
  // Replaces the value in place; the list is not sorted again.
  void SetItem(int32_t aIndex, TValue aValue) {
    CheckIndex(aIndex);
    const TValue old = TTraits::ValueOf(theEntries[aIndex]);
    TTraits::SetValue(theEntries[aIndex], aValue);
    if (TTraits::kNotifyItemWrite) {
      Notify(old, TListNotification::lnDeleted);
      Notify(aValue, TListNotification::lnAdded);
    }
  }
  TValue First() const { return GetItem(0); }
  TValue Last() const { return GetItem(Count() - 1); }

  TSorted Sorted() const { return theSorted; }
  void SetSorted(TSorted aSorted) {
    if (aSorted == theSorted) return;
    if (aSorted != TSorted::soNone) SortEntries(aSorted == TSorted::soAscending);
    theSorted = aSorted;
  }
  void DefaultSort(bool aAscending) { SortEntries(aAscending); }

  TDuplicates Duplicates() const { return theDuplicates; }
  void SetDuplicates(TDuplicates aDuplicates) { theDuplicates = aDuplicates; }
  const TChange& OnChange() const { return theOnChange; }
  void SetOnChange(TChange aOnChange) { theOnChange = std::move(aOnChange); }
  // True only while ReadData runs.
  bool Loading() const { return theLoading; }

  // The component stream's list value: a list start, one value per entry, a list end.
  void WriteData(TWriter& aWriter) const {
    aWriter.WriteListBegin();
    for (const TEntry& entry : theEntries) TTraits::Write(aWriter, TTraits::ValueOf(entry));
    aWriter.WriteListEnd();
  }
  // Reads the whole list value before it changes the list, so that a refused value leaves
  // the list as it was.
  void ReadData(TReader& aReader) {
    theLoading = true;
    const TScopeExit loaded([this] { theLoading = false; });
    std::vector<TValue> values;
    aReader.ReadListBegin();
    while (!aReader.EndOfList()) values.push_back(TTraits::Read(aReader));
    aReader.ReadListEnd();
    Clear();
    for (const TValue value : values) Add(value);
  }

  class TEnumerator {
  public:
    TEnumerator(const TValueList& aList, int32_t aIndex) : theList(aList), theIndex(aIndex) {}
    TValue operator*() const { return theList.GetItem(theIndex); }
    TEnumerator& operator++() { ++theIndex; return *this; }
    bool operator!=(const TEnumerator& aOther) const { return theIndex != aOther.theIndex; }

  private:
    const TValueList& theList;
    int32_t theIndex;
  };
  TEnumerator begin() const { return TEnumerator(*this, 0); }
  TEnumerator end() const { return TEnumerator(*this, Count()); }

protected:
  void CheckIndex(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) ListIndexError(aIndex);
  }
  // Adds the value at aIndex without looking at the order.
  int32_t InsertAt(int32_t aIndex, TValue aValue) {
    theEntries.insert(theEntries.begin() + aIndex, TTraits::MakeEntry(aValue));
    Notify(aValue, TListNotification::lnAdded);
    return aIndex;
  }
  void Notify(TValue aValue, TListNotification aAction) {
    if (theOnChange) theOnChange(this, aValue, aAction);
  }
  // Copies the settings of aSource; the entries are left to the caller.
  void CopySettings(const TValueList& aSource) {
    theOnChange = aSource.theOnChange;
    theDuplicates = aSource.theDuplicates;
    theSorted = aSource.theSorted;
  }
  std::vector<TEntry>& Entries() { return theEntries; }
  const std::vector<TEntry>& Entries() const { return theEntries; }

private:
  int32_t LinearIndexOf(TValue aItem) const {
    for (int32_t i = 0; i < Count(); ++i)
      if (TTraits::ValueOf(theEntries[i]) == aItem) return i;
    return -1;
  }
  void SortEntries(bool aAscending) {
    std::sort(theEntries.begin(), theEntries.end(), [aAscending](const TEntry& a, const TEntry& b) {
      return aAscending ? TTraits::ValueOf(a) < TTraits::ValueOf(b)
                        : TTraits::ValueOf(b) < TTraits::ValueOf(a);
    });
  }

  std::vector<TEntry> theEntries;
  TChange theOnChange;
  bool theLoading = false;
  TDuplicates theDuplicates = TDuplicates::dupAccept;
  TSorted theSorted = TSorted::soNone;
};

struct TIntegerTraits {
  using TValue = int32_t;
  using TEntry = int32_t;
  static int32_t ValueOf(int32_t aEntry) { return aEntry; }
  static int32_t MakeEntry(int32_t aValue) { return aValue; }
  static void SetValue(int32_t& aEntry, int32_t aValue) { aEntry = aValue; }
  static int Compare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static void Write(TWriter& aWriter, int32_t aValue) { aWriter.WriteInteger(aValue); }
  static int32_t Read(TReader& aReader);
  static constexpr bool kLinearFindUnsorted = true;
  static constexpr bool kNotifyExtract = false;
  static constexpr bool kNotifyItemWrite = true;
  static constexpr const char16_t* kDuplicateMessage = u"Integer list does not allow duplicates";
  static constexpr const char16_t* kExchangeMessage = u"Sorted integer list does not allow exchanging items";
  static constexpr const char16_t* kMoveMessage = u"Sorted integer list does not allow moving items";
};

struct TIntegerObjectEntry {
  int32_t Value;
  void* Object;
};

struct TIntegerObjectTraits : TIntegerTraits {
  using TEntry = TIntegerObjectEntry;
  static int32_t ValueOf(const TIntegerObjectEntry& aEntry) { return aEntry.Value; }
  static TIntegerObjectEntry MakeEntry(int32_t aValue) { return {aValue, nullptr}; }
  static void SetValue(TIntegerObjectEntry& aEntry, int32_t aValue) { aEntry.Value = aValue; }
  static constexpr bool kLinearFindUnsorted = false;
  static constexpr bool kNotifyExtract = true;
  static constexpr bool kNotifyItemWrite = false;
};

}  // namespace valuelist

class TFastIntegerList;

// Integers; the unsorted Find searches linearly.
class TIntegerList : public valuelist::TValueList<valuelist::TIntegerTraits> {
public:
  using TValueList::TValueList;

  // Copies the values and then the settings (OnChange, Duplicates, Sorted) of aSource,
  // without sorting again.
  void Assign(const TIntegerList& aSource);
  void Assign(std::initializer_list<int32_t> aValues);
  void Assign(const std::vector<int32_t>& aValues);
  // Ascending, duplicates ignored, every member of aSource; nothing for null.
  void Assign(const TFastIntegerList* aSource);
  void AddIntegers(const TIntegerList& aSource);
  // The values in decimal, joined by aSeparator.
  std::u16string GetText(std::u16string_view aSeparator) const;
};

using TIntegerListChange = TIntegerList::TChange;

// Integers each paired with an object reference that the list does not own; every search
// bisects.
class TIntegerObjectList : public valuelist::TValueList<valuelist::TIntegerObjectTraits> {
public:
  using TValueList::TValueList;

  void* GetObject(int32_t aIndex) const;
  void SetObject(int32_t aIndex, void* aObject);
  // Copies the settings, then each value at its own position; objects are not copied.
  void Assign(const TIntegerObjectList& aSource);
};

// A set of integers kept as presence flags, from -2147483647 to 2147483647.
class TFastIntegerList : public TPersistent {
public:
  TFastIntegerList() = default;

  void Add(int32_t aValue);
  void Remove(int32_t aValue);
  bool Find(int32_t aValue) const;
  // The text read as a decimal integer; not a member when it is none.
  bool Find(std::u16string_view aText) const;
  // Bounds of the flag arrays, not necessarily members.
  int32_t First() const;
  int32_t Last() const;
  int32_t Count() const { return theCount; }
  void Clear();
  void BeginUpdate() { ++theLockedCount; }
  void EndUpdate();

  void Assign(const TPersistent* aSource) override;
  void Assign(const TIntegerList& aSource);
  void Assign(std::initializer_list<int32_t> aValues);

  const std::function<void(void* aSender)>& OnChange() const { return theOnChange; }
  void SetOnChange(std::function<void(void* aSender)> aOnChange) { theOnChange = std::move(aOnChange); }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  void Changed();
  void CopyInto(TFastIntegerList& aDest) const;
  template <typename TRange>
  void AssignValues(const TRange& aValues);

  std::vector<bool> thePositiveNumbers;
  std::vector<bool> theNegativeNumbers;
  int32_t theCount = 0;
  int32_t theLockedCount = 0;
  std::function<void(void* aSender)> theOnChange;
};
