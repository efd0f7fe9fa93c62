#pragma once
// Stand-in for the class library's untyped list of references: an ordered, growable array
// of pointers that tells a virtual notification about every non-null entry added, extracted
// or deleted, and that refuses positions outside the list with EListError.

#include <cstdint>
#include <vector>

#include "platform/rtl/SysUtils.h"

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Raises EListError "List index out of bounds (<aIndex>)".
[[noreturn]] void ListIndexError(int32_t aIndex);

class TList {
public:
  using TListSortCompare = int (*)(void* aItem1, void* aItem2);

  TList() = default;
  // A derived list that reacts to deletions must call Clear() in its own destructor: the
  // notification of a destroyed derived object cannot run from here.
  virtual ~TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  int32_t Add(void* aItem);
  void Insert(int32_t aIndex, void* aItem);
  void Delete(int32_t aIndex);
  // Empties the entry of aItem and deletes it without a deletion notice, then tells
  // lnExtracted; answers aItem, or null when it is not in the list.
  void* Extract(void* aItem);
  int32_t Remove(void* aItem);
  void Exchange(int32_t aIndex1, int32_t aIndex2);
  void Move(int32_t aCurIndex, int32_t aNewIndex);
  int32_t IndexOf(const void* aItem) const;
  // Deletes every entry, the last first.
  virtual void Clear();
  void Sort(TListSortCompare aCompare);

  void* Get(int32_t aIndex) const;
  void Put(int32_t aIndex, void* aItem);
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }
  int32_t Count() const { return static_cast<int32_t>(theItems.size()); }
  void SetCapacity(int32_t aCapacity);

protected:
  virtual void Notify(void* aItem, TListNotification aAction);
  void CheckIndex(int32_t aIndex) const;
  // Replaces an entry without any notification.
  void PutRaw(int32_t aIndex, void* aItem);

private:
  std::vector<void*> theItems;
};
