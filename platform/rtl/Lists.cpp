/*
 * Keeps an ordered array of pointers and reports changes through the virtual Notify. Delete is the
 * common way out for Remove, Extract and Clear, so a derived class sees their removals in one
 * place. Each change to the array is finished before its notice goes out, so a handler that looks
 * at the list sees the new state.
 */
#include "platform/rtl/Lists.h"

#include <algorithm>

#include "platform/rtl/Format.h"

void ListIndexError(int32_t aIndex) {
  throw EListError(Format(u"List index out of bounds (%d)", aIndex));
}

void TList::CheckIndex(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) ListIndexError(aIndex);
}

int32_t TList::Add(void* aItem) {
  theItems.push_back(aItem);
  if (aItem != nullptr) Notify(aItem, TListNotification::lnAdded);
  return Count() - 1;
}

// aIndex equal to Count() is accepted and appends.
void TList::Insert(int32_t aIndex, void* aItem) {
  if (aIndex < 0 || aIndex > Count()) ListIndexError(aIndex);
  theItems.insert(theItems.begin() + aIndex, aItem);
  if (aItem != nullptr) Notify(aItem, TListNotification::lnAdded);
}

void TList::Delete(int32_t aIndex) {
  CheckIndex(aIndex);
  void* item = theItems[aIndex];
  theItems.erase(theItems.begin() + aIndex);
  if (item != nullptr) Notify(item, TListNotification::lnDeleted);
}

void* TList::Extract(void* aItem) {
  const int32_t index = IndexOf(aItem);
  if (index < 0) return nullptr;
  // The emptied slot keeps Delete silent, so lnExtracted is the one notice sent.
  theItems[index] = nullptr;
  Delete(index);
  Notify(aItem, TListNotification::lnExtracted);
  return aItem;
}

int32_t TList::Remove(void* aItem) {
  const int32_t index = IndexOf(aItem);
  if (index >= 0) Delete(index);
  return index;
}

void TList::Exchange(int32_t aIndex1, int32_t aIndex2) {
  CheckIndex(aIndex1);
  CheckIndex(aIndex2);
  std::swap(theItems[aIndex1], theItems[aIndex2]);
}

// aNewIndex is the item's final position, counted after its removal: Move(0, 2) turns A B C D into
// B C A D.
void TList::Move(int32_t aCurIndex, int32_t aNewIndex) {
  if (aCurIndex == aNewIndex) return;
  CheckIndex(aCurIndex);
  CheckIndex(aNewIndex);
  void* item = theItems[aCurIndex];
  theItems.erase(theItems.begin() + aCurIndex);
  theItems.insert(theItems.begin() + aNewIndex, item);
}

int32_t TList::IndexOf(const void* aItem) const {
  const auto found = std::find(theItems.begin(), theItems.end(), aItem);
  return found == theItems.end() ? -1 : static_cast<int32_t>(found - theItems.begin());
}

void TList::Clear() {
  // A notification may change the list (an item freed by it can take others along).
  while (Count() > 0) Delete(Count() - 1);
  theItems.shrink_to_fit();
}

// std::sort does not keep the order of equal items, and aCompare must be a consistent ordering.
void TList::Sort(TListSortCompare aCompare) {
  std::sort(theItems.begin(), theItems.end(),
            [aCompare](void* a, void* b) { return aCompare(a, b) < 0; });
}

void* TList::Get(int32_t aIndex) const {
  CheckIndex(aIndex);
  return theItems[aIndex];
}

// The old item is reported before the new one, even when both are the same pointer.
void TList::Put(int32_t aIndex, void* aItem) {
  CheckIndex(aIndex);
  void* old = theItems[aIndex];
  theItems[aIndex] = aItem;
  if (old != nullptr) Notify(old, TListNotification::lnDeleted);
  if (aItem != nullptr) Notify(aItem, TListNotification::lnAdded);
}

void TList::PutRaw(int32_t aIndex, void* aItem) {
  CheckIndex(aIndex);
  theItems[aIndex] = aItem;
}

// Only ever reserves room; a value at or below Count() changes nothing and drops no entries.
void TList::SetCapacity(int32_t aCapacity) {
  if (aCapacity > Count()) theItems.reserve(static_cast<size_t>(aCapacity));
}

void TList::Notify(void*, TListNotification) {}
