#pragma once
// String sets with constant-time lookup: a list of distinct strings with stable positions,
// the same with one object per string, string-to-string dictionaries, and an index over
// strings that live elsewhere and are known only by their position there. All share one
// hashing scheme and one growth rule.
//
// Keys of a case-insensitive table fold only the letters A to Z.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Lists.h"
#include "platform/rtl/Persistent.h"

namespace wbhash {

// The key of a string as a table of the given case sensitivity compares it.
std::u16string PrepareKey(std::u16string_view aText, bool aCaseSensitive);
// FNV-1a over the UTF-16 units.
uint32_t HashKey(std::u16string_view aPreparedKey);
// Bucket count of step aStep of the growth table (53, 97, 193, ...).
uint32_t BucketCountOf(int32_t aStep);
[[noreturn]] void RangeError();
[[noreturn]] void CaseSensitiveError(const char16_t* aClassName);

// The buckets, the items in position order and the deferred renumbering that every table
// shares. TItem carries theNext, theIndex and theHash; the derived table tells whether an item
// matches a prepared key.
template <typename TItem>
class THashCore : public TPersistent {
public:
  int32_t Count() const { return theNextItemId; }
  bool CaseSensitive() const { return theCaseSensitive; }
  uint32_t BucketCount() const { return static_cast<uint32_t>(theBuckets.size()); }

  void BeginDelete() { ++theBlockDelete; }
  void EndDelete() {
    if (theBlockDelete > 0) --theBlockDelete;
    if (theBlockDelete == 0) Renumber();
  }
  // Renumbers now, whatever the depth; the deferral itself goes on.
  void EndDeleteForce() { Renumber(); }

protected:
  THashCore() { Grow(); }

  const TItem& ItemAt(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= theNextItemId) RangeError();
    return *theItems[aIndex];
  }
  void SetCaseSensitiveChecked(bool aValue, const char16_t* aClassName) {
    if (aValue == theCaseSensitive) return;
    if (theNextItemId > 0) CaseSensitiveError(aClassName);
    theCaseSensitive = aValue;
  }

  virtual bool SameKey(const TItem& aItem, const std::u16string& aPreparedKey) const = 0;

  // The item of a prepared key, or null.
  TItem* Lookup(const std::u16string& aPreparedKey, uint32_t aHash) const {
    for (TItem* item = theBuckets[aHash % BucketCount()]; item; item = item->theNext)
      if (SameKey(*item, aPreparedKey)) return item;
    return nullptr;
  }
  int32_t IndexOfKey(std::u16string_view aText) {
    if (theBlockDelete > 0) EndDeleteForce();
    const std::u16string key = PrepareKey(aText, theCaseSensitive);
    const TItem* item = Lookup(key, HashKey(key));
    return item ? item->theIndex : -1;
  }
  // Finds the key or takes a new item for it, which aFill then describes.
  template <typename TFill>
  int32_t AddKey(std::u16string_view aText, bool& aNewEntry, TFill aFill) {
    if (theBlockDelete > 0) EndDeleteForce();
    const std::u16string key = PrepareKey(aText, theCaseSensitive);
    const uint32_t hash = HashKey(key);
    if (const TItem* found = Lookup(key, hash)) {
      aNewEntry = false;
      return found->theIndex;
    }
    if (theNextItemId == static_cast<int32_t>(theItems.size())) Grow();
    if (theNextItemId == theItemLength) {
      theItems[theNextItemId] = std::make_unique<TItem>();
      ++theItemLength;
    }
    TItem& item = *theItems[theNextItemId];
    aFill(item);
    item.theIndex = theNextItemId;
    item.theHash = hash;
    TItem*& head = theBuckets[hash % BucketCount()];
    item.theNext = head;
    head = &item;
    ++theNextItemId;
    aNewEntry = true;
    return item.theIndex;
  }
  // Takes position aIndex out; aOnRemaining sees every item left, before the unlinking.
  template <typename TVisit>
  void DeleteAt(int32_t aIndex, TVisit aOnRemaining) {
    ItemAt(aIndex);
    std::unique_ptr<TItem> removed = std::move(theItems[aIndex]);
    for (int32_t i = aIndex; i + 1 < theNextItemId; ++i) theItems[i] = std::move(theItems[i + 1]);
    --theNextItemId;
    if (theBlockDelete == 0)
      for (int32_t i = aIndex; i < theNextItemId; ++i) theItems[i]->theIndex = i;
    for (int32_t i = 0; i < theNextItemId; ++i) aOnRemaining(*theItems[i], *removed);
    Unlink(*removed);
    removed->theNext = nullptr;
    theItems[theNextItemId] = std::move(removed);
  }
  void ClearCore(bool aFullClear) {
    theNextItemId = 0;
    if (aFullClear) {
      theItems.clear();
      theItemLength = 0;
      theLastHashI = 0;
      Grow();
    } else {
      std::fill(theBuckets.begin(), theBuckets.end(), nullptr);
    }
  }
  // Grows until the table holds aCount strings without growing again.
  void Reserve(int32_t aCount) {
    while (static_cast<int32_t>(theItems.size()) < aCount) Grow();
  }

private:
  void Grow() {
    const uint32_t buckets = BucketCountOf(theLastHashI++);
    theBuckets.assign(buckets, nullptr);
    theItems.resize(static_cast<size_t>(2ull * buckets / 3));
    for (int32_t i = 0; i < theNextItemId; ++i) {
      TItem& item = *theItems[i];
      TItem*& head = theBuckets[item.theHash % buckets];
      item.theNext = head;
      head = &item;
    }
  }
  void Unlink(const TItem& aItem) {
    TItem** link = &theBuckets[aItem.theHash % BucketCount()];
    while (*link && *link != &aItem) link = &(*link)->theNext;
    if (*link) *link = aItem.theNext;
  }
  void Renumber() {
    for (int32_t i = 0; i < theNextItemId; ++i) theItems[i]->theIndex = i;
  }

  bool theCaseSensitive = true;
  std::vector<std::unique_ptr<TItem>> theItems;
  int32_t theNextItemId = 0;
  int32_t theItemLength = 0;
  std::vector<TItem*> theBuckets;
  int32_t theLastHashI = 0;
  int32_t theBlockDelete = 0;
};

}  // namespace wbhash

struct TWbHashItem {
  TWbHashItem* theNext = nullptr;
  std::u16string theTextFast;
  int32_t theIndex = 0;
  uint32_t theHash = 0;
};

// Distinct strings, each with a stable position; the text is kept as first added.
class TWbHashedStrings : public wbhash::THashCore<TWbHashItem> {
public:
  TWbHashedStrings() = default;
  ~TWbHashedStrings() override = default;

  int32_t Add(std::u16string_view aText) {
    bool isNew;
    return Add(aText, isNew);
  }
  // The position of aText, added at the end when it is new.
  virtual int32_t Add(std::u16string_view aText, bool& outNewEntry);
  int32_t IndexOf(std::u16string_view aText) { return IndexOfKey(aText); }
  // "List index out of range." outside 0..Count-1.
  const std::u16string& Get(int32_t aIndex) const { return ItemAt(aIndex).theTextFast; }
  const std::u16string& operator[](int32_t aIndex) const { return Get(aIndex); }
  const TWbHashItem& GetItem(int32_t aIndex) const { return ItemAt(aIndex); }
  virtual void Delete(int32_t aIndex);
  bool Delete(std::u16string_view aText);
  // A full clear frees the items and starts again at 53 buckets; a partial one keeps them
  // for reuse.
  virtual void Clear(bool aFullClear);
  // Refused on a table that holds strings.
  void SetCaseSensitive(bool aValue);

protected:
  void AssignTo(TPersistent* aDest) const override;
  bool SameKey(const TWbHashItem& aItem, const std::u16string& aPreparedKey) const override;
};

// Distinct strings with one object each. An owning dictionary frees the objects it drops.
template <typename T>
class TWbHashedStringObjDictionary : public TWbHashedStrings {
public:
  TWbHashedStringObjDictionary() = default;
  ~TWbHashedStringObjDictionary() override { TWbHashedStringObjDictionary::Clear(true); }

  bool OwnsObjects() const { return theOwnsObjects; }
  void SetOwnsObjects(bool aValue) { theOwnsObjects = aValue; }

  using TWbHashedStrings::Add;
  int32_t Add(std::u16string_view aText, bool& outNewEntry) override {
    const int32_t index = TWbHashedStrings::Add(aText, outNewEntry);
    if (static_cast<int32_t>(theObjects.size()) < Count()) theObjects.resize(static_cast<size_t>(Count()), nullptr);
    return index;
  }
  // An existing string gets the new object.
  int32_t AddObject(std::u16string_view aText, T* aObject) {
    bool isNew;
    return AddObject(aText, aObject, isNew);
  }
  int32_t AddObject(std::u16string_view aText, T* aObject, bool& outNewEntry) {
    const int32_t index = Add(aText, outNewEntry);
    SetObject(index, aObject);
    return index;
  }
  // "Argument out of range" outside the slots.
  T* GetObject(int32_t aIndex) const { return theObjects[CheckSlot(aIndex)]; }
  T* operator()(int32_t aIndex) const { return GetObject(aIndex); }
  void SetObject(int32_t aIndex, T* aObject) {
    T*& slot = theObjects[CheckSlot(aIndex)];
    if (theOwnsObjects && slot != aObject) delete slot;
    slot = aObject;
  }
  // Stores without freeing what the slot held.
  void SetPObject(int32_t aIndex, T* aObject) { theObjects[CheckSlot(aIndex)] = aObject; }

  using TWbHashedStrings::Delete;
  void Delete(int32_t aIndex) override {
    GetItem(aIndex);
    if (theOwnsObjects && aIndex < static_cast<int32_t>(theObjects.size())) delete theObjects[aIndex];
    TWbHashedStrings::Delete(aIndex);
    if (aIndex < static_cast<int32_t>(theObjects.size())) theObjects.erase(theObjects.begin() + aIndex);
  }
  // Every slot is emptied, so that no later string inherits an old object.
  void Clear(bool aFullClear) override {
    if (theOwnsObjects)
      for (T* object : theObjects) delete object;
    TWbHashedStrings::Clear(aFullClear);
    if (aFullClear) theObjects.clear();
    else std::fill(theObjects.begin(), theObjects.end(), nullptr);
  }

private:
  size_t CheckSlot(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(theObjects.size()))
      throw EArgumentOutOfRangeException(u"Argument out of range");
    return static_cast<size_t>(aIndex);
  }

  bool theOwnsObjects = false;
  std::vector<T*> theObjects;
};

// String keys with string values.
class TWbHashedStringDictionary : public TPersistent {
public:
  using TPair = std::pair<std::u16string, std::u16string>;

  // A new key appends its value; an existing key has its value replaced.
  int32_t Add(std::u16string_view aKey, std::u16string_view aValue);
  int32_t SetValueOfKey(std::u16string_view aKey, std::u16string_view aValue) { return Add(aKey, aValue); }
  bool TryGetValue(std::u16string_view aKey, std::u16string& outValue);
  std::u16string GetValueOfKey(std::u16string_view aKey);
  int32_t IndexOf(std::u16string_view aKey) { return theKeys.IndexOf(aKey); }
  int32_t Count() const { return theKeys.Count(); }
  const std::u16string& GetKey(int32_t aIndex) const { return theKeys.Get(aIndex); }
  const std::u16string& GetValue(int32_t aIndex) const;
  void SetValue(int32_t aIndex, std::u16string_view aValue);
  TPair GetPair(int32_t aIndex) const { return {GetKey(aIndex), GetValue(aIndex)}; }
  void Clear();
  bool CaseSensitive() const { return theKeys.CaseSensitive(); }
  void SetCaseSensitive(bool aValue) { theKeys.SetCaseSensitive(aValue); }

  class TEnumerator {
  public:
    TEnumerator(const TWbHashedStringDictionary& aDictionary, int32_t aIndex)
        : theDictionary(aDictionary), theIndex(aIndex) {}
    TPair operator*() const { return theDictionary.GetPair(theIndex); }
    TEnumerator& operator++() { ++theIndex; return *this; }
    bool operator!=(const TEnumerator& aOther) const { return theIndex != aOther.theIndex; }

  private:
    const TWbHashedStringDictionary& theDictionary;
    int32_t theIndex;
  };
  TEnumerator begin() const { return TEnumerator(*this, 0); }
  TEnumerator end() const { return TEnumerator(*this, Count()); }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TWbHashedStrings theKeys;
  std::vector<std::u16string> theValues;
};

struct TWbVirtualHashItem {
  TWbVirtualHashItem* theNext = nullptr;
  int32_t theStringIndex = 0;
  int32_t theIndex = 0;
  // Kept so that an entry can leave its bucket when the source no longer holds its string.
  uint32_t theHash = 0;
};

// Given a string index, that string of the outside source.
using TWbVirtualHashIndexGetStringProc = std::function<std::u16string(int32_t aStringIndex)>;
// Whether the source string of aStringIndex equals the prepared key.
using TWbVirtualHashIndexSameStringProc =
    std::function<bool(int32_t aStringIndex, const std::u16string& aPreparedKey, bool aCaseSensitive)>;

// An index over strings held elsewhere and referred to by their position there.
class TWbVirtualHashedStrings : public wbhash::THashCore<TWbVirtualHashItem> {
public:
  // aOnSameString may be empty: the source string is then fetched and compared.
  explicit TWbVirtualHashedStrings(TWbVirtualHashIndexGetStringProc aOnGetString,
                                   TWbVirtualHashIndexSameStringProc aOnSameString = nullptr);

  int32_t Add(int32_t aStringIndex) {
    bool isNew;
    return Add(aStringIndex, isNew);
  }
  // The position of the string of aStringIndex; an equal string indexed before keeps its.
  int32_t Add(int32_t aStringIndex, bool& outNewEntry);
  int32_t HashedIndexOf(std::u16string_view aText) { return IndexOfKey(aText); }
  // The source position of the string, or -1.
  int32_t StringIndexOf(std::u16string_view aText);
  int32_t Get(int32_t aIndex) const { return ItemAt(aIndex).theStringIndex; }
  int32_t operator[](int32_t aIndex) const { return Get(aIndex); }
  const TWbVirtualHashItem& GetItem(int32_t aIndex) const { return ItemAt(aIndex); }
  // With aDecStringIndex every later source position is lowered by one, as when the source
  // deleted the string too.
  void DeleteByHashIndex(int32_t aIndex, bool aDecStringIndex);
  bool DeleteByString(std::u16string_view aText, bool aDecStringIndex);
  bool DeleteByStringIndex(int32_t aStringIndex, bool aDecStringIndex);
  void Clear(bool aFullClear) { ClearCore(aFullClear); }
  void SetCaseSensitive(bool aValue);

protected:
  bool SameKey(const TWbVirtualHashItem& aItem, const std::u16string& aPreparedKey) const override;

private:
  TWbVirtualHashIndexGetStringProc theOnGetString;
  TWbVirtualHashIndexSameStringProc theOnSameString;
};
