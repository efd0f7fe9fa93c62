#include "workbook/lists/IndexedOwnedList.h"

// ---------------------------------------------------------------------------------------
// TIndexedOwnedListObject

// The list reads the id while it deletes the item, so the item leaves before its id goes.
TIndexedOwnedListObject::~TIndexedOwnedListObject() { LeaveOwnerList(); }

void TIndexedOwnedListObject::DoCreate() {
  TOwnedListObject::DoCreate();
  theId = 0;
}

void TIndexedOwnedListObject::SetId(int32_t aValue) {
  if (aValue == theId) return;
  auto* list = dynamic_cast<TIndexedOwnedList*>(OwnerList());
  if (list == nullptr) {
    theId = aValue;
    return;
  }
  list->Leave(this);
  theId = aValue;
  list->Enter(this);
}

void TIndexedOwnedListObject::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  if (auto* dest = dynamic_cast<TIndexedOwnedListObject*>(aDest)) dest->SetId(Id());
}

// ---------------------------------------------------------------------------------------
// TIndexedOwnedList

TIndexedOwnedList::~TIndexedOwnedList() { TIndexedOwnedList::Clear(); }

void TIndexedOwnedList::Enter(TIndexedOwnedListObject* aItem) { theIndex[aItem->Id()].insert(aItem); }

void TIndexedOwnedList::Leave(TIndexedOwnedListObject* aItem) {
  const auto found = theIndex.find(aItem->Id());
  if (found != theIndex.end()) found->second.erase(aItem);
}

TIndexedOwnedListObject* TIndexedOwnedList::Find(int32_t aId) const {
  const auto found = theIndex.find(aId);
  if (found == theIndex.end() || found->second.empty()) return nullptr;
  return *found->second.begin();
}

int32_t TIndexedOwnedList::FindIndex(int32_t aId) const {
  const TIndexedOwnedListObject* item = Find(aId);
  return item ? IndexOf(item) : -1;
}

bool TIndexedOwnedList::FindAll(int32_t aId, std::vector<TIndexedOwnedListObject*>& aList) const {
  const auto found = theIndex.find(aId);
  if (found == theIndex.end() || found->second.empty()) return false;
  aList.assign(found->second.begin(), found->second.end());
  return true;
}

int32_t TIndexedOwnedList::GetMaxId() const { return theIndex.empty() ? -1 : theIndex.rbegin()->first; }

void TIndexedOwnedList::DeleteById(int32_t aId) {
  const int32_t index = FindIndex(aId);
  if (index >= 0) Delete(index);
}

void TIndexedOwnedList::AddCreateOnlyNewId(const TIndexedOwnedList& aFromList) {
  for (TOwnedListObject* entry : Snapshot(aFromList)) {
    const auto* item = static_cast<TIndexedOwnedListObject*>(entry);
    if (Find(item->Id()) != nullptr) continue;
    TOwnedListObject::CreateAdd(item->ClassType(), this)->Assign(item);
  }
}

int32_t TIndexedOwnedList::Add(TOwnedListObject* aItem) {
  const int32_t index = TOwnedList::Add(aItem);
  Enter(static_cast<TIndexedOwnedListObject*>(aItem));
  return index;
}

void TIndexedOwnedList::Insert(int32_t aIndex, TOwnedListObject* aItem) {
  TOwnedList::Insert(aIndex, aItem);
  Enter(static_cast<TIndexedOwnedListObject*>(aItem));
}

void TIndexedOwnedList::Delete(int32_t aIndex) {
  if (auto* item = GetI(aIndex)) Leave(item);
  TOwnedList::Delete(aIndex);
}

TOwnedListObject* TIndexedOwnedList::Extract(TOwnedListObject* aItem) {
  TOwnedListObject* item = TOwnedList::Extract(aItem);
  if (item != nullptr) Leave(static_cast<TIndexedOwnedListObject*>(item));
  return item;
}

void TIndexedOwnedList::Clear() {
  TOwnedList::Clear();
  theIndex.clear();
}
