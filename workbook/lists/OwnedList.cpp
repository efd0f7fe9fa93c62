#include "workbook/lists/OwnedList.h"

#include <algorithm>

#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"

namespace {

TOwnedListObject* NewOf(TOwnedListObjectClass aClass, TWbArena* aArena) {
  TOwnedListObject* object = aClass->NewInstance(aArena);
  if (object == nullptr)
    throw EArgumentException(Format(u"Cannot create an object of the abstract class %s", aClass->Name()));
  return object;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TOwnedListObject

TOwnedListObject::~TOwnedListObject() { LeaveOwnerList(); }

void TOwnedListObject::operator delete(TOwnedListObject* aObject, std::destroying_delete_t) {
  // Both are read before the destructor runs: the whole object starts at the most derived
  // class, which may not be where this base sits.
  void* memory = dynamic_cast<void*>(aObject);
  const bool inArena = aObject->theInArena;
  aObject->~TOwnedListObject();
  Deallocate(memory, inArena);
}

TWbArena* TOwnedListObject::ArenaOf(const TOwnedList* aList) { return aList ? aList->Arena() : nullptr; }

void* TOwnedListObject::Allocate(TWbArena* aArena, size_t aSize) {
  return aArena ? aArena->Allocate(aSize) : ::operator new(aSize);
}

void TOwnedListObject::Deallocate(void* aMemory, bool aInArena) noexcept {
  if (aInArena) TWbArena::Release(aMemory);
  else ::operator delete(aMemory);
}

TOwnedListObject* TOwnedListObject::Finish(TOwnedListObject* aObject) {
  TScopeFailure free([aObject] { delete aObject; });
  aObject->DoCreate();
  free.Dismiss();
  return aObject;
}

TOwnedListObject* TOwnedListObject::Construct(TOwnedListObject* aObject) { return Finish(aObject); }

void TOwnedListObject::Abandon(TOwnedListObject* aObject) noexcept {
  aObject->theOwnerList = nullptr;
  delete aObject;
}

TOwnedListObject* TOwnedListObject::ConstructAdd(TOwnedListObject* aObject, TOwnedList* aAddTo,
                                                 int32_t* aPosition) {
  aObject->theOwnerList = aAddTo;
  int32_t position;
  {
    TScopeFailure free([aObject] { Abandon(aObject); });
    position = aAddTo->Add(aObject);
    free.Dismiss();
  }
  if (aPosition) *aPosition = position;
  return Finish(aObject);
}

TOwnedListObject* TOwnedListObject::ConstructInsert(TOwnedListObject* aObject, TOwnedList* aAddTo,
                                                    int32_t aPosition) {
  aObject->theOwnerList = aAddTo;
  {
    TScopeFailure free([aObject] { Abandon(aObject); });
    aAddTo->Insert(std::clamp(aPosition, 0, aAddTo->Count()), aObject);
    free.Dismiss();
  }
  return Finish(aObject);
}

TOwnedListObject* TOwnedListObject::Create(TOwnedListObjectClass aClass) {
  return Construct(NewOf(aClass, nullptr));
}

TOwnedListObject* TOwnedListObject::CreateAdd(TOwnedListObjectClass aClass, TOwnedList* aAddTo,
                                              int32_t* aPosition) {
  return ConstructAdd(NewOf(aClass, ArenaOf(aAddTo)), aAddTo, aPosition);
}

TOwnedListObject* TOwnedListObject::CreateInsert(TOwnedListObjectClass aClass, TOwnedList* aAddTo,
                                                 int32_t aPosition) {
  return ConstructInsert(NewOf(aClass, ArenaOf(aAddTo)), aAddTo, aPosition);
}

TPersistent* TOwnedListObject::OwnerObject() const {
  return theOwnerList ? theOwnerList->OwnerObject() : nullptr;
}

void TOwnedListObject::SetIndexInList(int32_t aIndex) {
  if (theOwnerList == nullptr) return;
  const int32_t current = theOwnerList->IndexOf(this);
  if (current >= 0 && aIndex != current) MoveInOwnerList(current, aIndex);
}

void TOwnedListObject::MoveInOwnerList(int32_t aCurIndex, int32_t aNewIndex) {
  theOwnerList->Move(aCurIndex, aNewIndex);
}

void TOwnedListObject::AssignTo(TPersistent*) const {}

void TOwnedListObject::LeaveOwnerList() noexcept {
  if (theOwnerList == nullptr || theDestroying) return;
  theDestroying = true;
  const int32_t index = theOwnerList->IndexOf(this);
  if (index >= 0) theOwnerList->Delete(index);
}

// ---------------------------------------------------------------------------------------
// TOwnedList

TOwnedList::TOwnedList(TPersistent* aOwnerObject) : theOwnerObject(aOwnerObject) {}

TOwnedList::~TOwnedList() { TOwnedList::Clear(); }

void TOwnedList::Clear() { TList::Clear(); }

TOwnedList::TRarelySet& TOwnedList::RarelySet() {
  if (!theRarelySet) theRarelySet = std::make_unique<TRarelySet>();
  return *theRarelySet;
}

const TOwnedListNotify& TOwnedList::OnNotify() const {
  static const TOwnedListNotify theNone;
  return theRarelySet ? theRarelySet->OnNotify : theNone;
}

void TOwnedList::SetOnNotify(TOwnedListNotify aOnNotify) {
  if (aOnNotify || theRarelySet) RarelySet().OnNotify = std::move(aOnNotify);
}

std::vector<TOwnedListObject*> TOwnedList::Snapshot(const TOwnedList& aList) {
  std::vector<TOwnedListObject*> items;
  items.reserve(static_cast<size_t>(aList.Count()));
  for (int32_t i = 0; i < aList.Count(); ++i) items.push_back(aList.GetI(i));
  return items;
}

void TOwnedList::Assign(const TOwnedList& aFromList) {
  if (&aFromList == this) return;
  Clear();
  AddCreate(aFromList);
}

void TOwnedList::Assign(const TOwnedList& aFromList, TOwnedListObjectClass aCustomClass) {
  if (&aFromList == this) return;
  Clear();
  AddCreate(aFromList, aCustomClass);
}

void TOwnedList::AddCreate(const TOwnedList& aFromList) {
  for (TOwnedListObject* item : Snapshot(aFromList)) {
    if (item == nullptr) continue;
    TOwnedListObject::CreateAdd(item->ClassType(), this)->Assign(item);
  }
}

void TOwnedList::AddCreate(const TOwnedList& aFromList, TOwnedListObjectClass aCustomClass) {
  for (TOwnedListObject* item : Snapshot(aFromList)) {
    if (item == nullptr) continue;
    TOwnedListObject::CreateAdd(aCustomClass, this)->Assign(item);
  }
}

void TOwnedList::InsertCreate(const TOwnedList& aFromList, int32_t aToIndex) {
  const std::vector<TOwnedListObject*> items = Snapshot(aFromList);
  LockRecountIndexInList();
  const TScopeExit unlock([this] { UnlockRecountIndexInList(); });
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == nullptr) continue;
    TOwnedListObject::CreateInsert(items[i]->ClassType(), this, aToIndex + static_cast<int32_t>(i))
        ->Assign(items[i]);
  }
}

int32_t TOwnedList::Add(TOwnedListObject* aItem) {
  const int32_t index = TList::Add(aItem);
  aItem->theOwnerList = this;
  aItem->theIndexInList = index;
  return index;
}

void TOwnedList::Insert(int32_t aIndex, TOwnedListObject* aItem) {
  TList::Insert(aIndex, aItem);
  aItem->theOwnerList = this;
  RecountIndexInList();
}

void TOwnedList::Delete(int32_t aIndex) {
  TList::Delete(aIndex);
  if (aIndex < Count()) RecountIndexInList();
}

int32_t TOwnedList::Remove(TOwnedListObject* aItem) {
  const int32_t index = IndexOf(aItem);
  if (index >= 0) Delete(index);
  return index;
}

TOwnedListObject* TOwnedList::Extract(TOwnedListObject* aItem) {
  const int32_t index = IndexOf(aItem);
  if (index < 0) return nullptr;
  PutRaw(index, nullptr);
  Delete(index);
  aItem->theIndexInList = -1;
  aItem->theOwnerList = nullptr;
  Notify(aItem, TListNotification::lnExtracted);
  return aItem;
}

void TOwnedList::Exchange(int32_t aIndex1, int32_t aIndex2) {
  TList::Exchange(aIndex1, aIndex2);
  GetI(aIndex1)->theIndexInList = aIndex1;
  GetI(aIndex2)->theIndexInList = aIndex2;
}

void TOwnedList::Move(int32_t aCurIndex, int32_t aNewIndex) {
  TList::Move(aCurIndex, aNewIndex);
  RecountIndexInList();
}

int32_t TOwnedList::IndexOf(const TOwnedListObject* aItem) const {
  if (aItem != nullptr) {
    const int32_t stored = aItem->theIndexInList;
    if (stored >= 0 && stored < Count() && Get(stored) == aItem) return stored;
  }
  return TList::IndexOf(aItem);
}

void TOwnedList::RecountIndexInList() {
  if (theRarelySet && theRarelySet->LockRecountIndexInList != 0) return;
  for (int32_t i = 0; i < Count(); ++i)
    if (TOwnedListObject* item = GetI(i)) item->theIndexInList = i;
}

void TOwnedList::LockRecountIndexInList() { ++RarelySet().LockRecountIndexInList; }

void TOwnedList::UnlockRecountIndexInList() {
  if (--RarelySet().LockRecountIndexInList == 0) RecountIndexInList();
}

void TOwnedList::Notify(void* aItem, TListNotification aAction) {
  auto* item = static_cast<TOwnedListObject*>(aItem);
  if (theRarelySet && theRarelySet->OnNotify) theRarelySet->OnNotify(this, item, aAction);
  if (aAction == TListNotification::lnDeleted && item->theOwnerList == this && !item->theDestroying) {
    item->theDestroying = true;
    delete item;
  }
}
