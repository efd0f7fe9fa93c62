#pragma once
// The owning list beneath every collection of the workbook model: an ordered list that owns
// its items, where each item knows the list that holds it and its own position in it.
//
// Items are made by the factories of TOwnedListObject (Create, CreateAdd, CreateInsert), which
// build the whole object first, then enter it in the list and then run its DoCreate hook, so
// that DoCreate already sees the list. An item's destructor takes it out of its list. A class
// whose destruction needs its list (or whose list reads the item while deleting it) calls
// LeaveOwnerList() first thing in its own destructor.
//
// An item made for a list that has an arena lives in that arena, else on the heap; `delete`
// gives its memory back to wherever it came from.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/rtl/Lists.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/ScopeGuard.h"
#include "workbook/lists/WbArena.h"

class TOwnedList;
class TOwnedListObject;

// A class reference of owned-list items: makes a fresh object of its class and tells
// whether an object is of it or of a class derived from it.
class TOwnedListObjectClassInfo {
public:
  virtual ~TOwnedListObjectClassInfo() = default;
  // Null for an abstract class. In aArena when one is given.
  virtual TOwnedListObject* NewInstance(TWbArena* aArena = nullptr) const = 0;
  virtual bool IsInstance(const TOwnedListObject* aObject) const = 0;
  virtual std::u16string Name() const = 0;
};
using TOwnedListObjectClass = const TOwnedListObjectClassInfo*;

template <typename T>
class TOwnedListObjectClassOf final : public TOwnedListObjectClassInfo {
public:
  TOwnedListObject* NewInstance(TWbArena* aArena = nullptr) const override;
  bool IsInstance(const TOwnedListObject* aObject) const override {
    return dynamic_cast<const T*>(aObject) != nullptr;
  }
  std::u16string Name() const override { return ClassNameOf(typeid(T)); }
};

// The class reference of T.
template <typename T>
TOwnedListObjectClass ClassOf() {
  static const TOwnedListObjectClassOf<T> theClass;
  return &theClass;
}

// Declares the class reference of an owned-list item class; every such class states it.
#define RK_OWNED_CLASS(Name) \
  TOwnedListObjectClass ClassType() const override { return ClassOf<Name>(); }

using TOwnedListNotify =
    std::function<void(TOwnedList* aSender, TOwnedListObject* aItem, TListNotification aAction)>;

class TOwnedListObject : public TPersistent {
public:
  TOwnedListObject() = default;
  ~TOwnedListObject() override;
  // Destroys the item and gives its memory back to its arena or to the heap.
  void operator delete(TOwnedListObject* aObject, std::destroying_delete_t);

  // A free item of class T (no list, position -1).
  template <typename T>
  static T* Create() { return static_cast<T*>(Construct(New<T>(nullptr))); }
  // An item of class T appended to aAddTo; its position goes to aPosition when given.
  template <typename T>
  static T* CreateAdd(TOwnedList* aAddTo, int32_t* aPosition = nullptr) {
    return static_cast<T*>(ConstructAdd(New<T>(ArenaOf(aAddTo)), aAddTo, aPosition));
  }
  // An item of class T inserted into aAddTo at aPosition, clamped to 0..Count.
  template <typename T>
  static T* CreateInsert(TOwnedList* aAddTo, int32_t aPosition) {
    return static_cast<T*>(ConstructInsert(New<T>(ArenaOf(aAddTo)), aAddTo, aPosition));
  }
  // The same for a class reference.
  static TOwnedListObject* Create(TOwnedListObjectClass aClass);
  static TOwnedListObject* CreateAdd(TOwnedListObjectClass aClass, TOwnedList* aAddTo,
                                     int32_t* aPosition = nullptr);
  static TOwnedListObject* CreateInsert(TOwnedListObjectClass aClass, TOwnedList* aAddTo,
                                        int32_t aPosition);

  virtual TOwnedListObjectClass ClassType() const { return ClassOf<TOwnedListObject>(); }
  bool InheritsFrom(TOwnedListObjectClass aClass) const { return aClass->IsInstance(this); }

  TOwnedList* OwnerList() const { return theOwnerList; }
  // The owner object of the owner list; null without a list.
  TPersistent* OwnerObject() const;
  int32_t IndexInList() const { return theIndexInList; }
  // Moves the item within its list.
  void SetIndexInList(int32_t aIndex);
  bool Destroying() const { return theDestroying; }

  // A fresh T, not in any list, in aArena when one is given and T fits it, else on the heap.
  template <typename T>
  static T* New(TWbArena* aArena);
  static TWbArena* ArenaOf(const TOwnedList* aList);

protected:
  // Copies nothing at this level, so that Assign between items never fails; each class
  // copies its own data and calls its base.
  void AssignTo(TPersistent* aDest) const override;
  virtual void MoveInOwnerList(int32_t aCurIndex, int32_t aNewIndex);
  // Runs once the item is in its list (or made free).
  virtual void DoCreate() {}
  // Takes the item out of its list; later calls do nothing.
  void LeaveOwnerList() noexcept;

private:
  friend class TOwnedList;
  static TOwnedListObject* Construct(TOwnedListObject* aObject);
  static TOwnedListObject* ConstructAdd(TOwnedListObject* aObject, TOwnedList* aAddTo,
                                        int32_t* aPosition);
  static TOwnedListObject* ConstructInsert(TOwnedListObject* aObject, TOwnedList* aAddTo,
                                           int32_t aPosition);
  // Runs DoCreate; a DoCreate that raises frees the object.
  static TOwnedListObject* Finish(TOwnedListObject* aObject);
  // Frees an object that its list refused to take.
  static void Abandon(TOwnedListObject* aObject) noexcept;

  static void* Allocate(TWbArena* aArena, size_t aSize);
  static void Deallocate(void* aMemory, bool aInArena) noexcept;

  TOwnedList* theOwnerList = nullptr;
  int32_t theIndexInList = -1;
  bool theDestroying : 1 = false;
  bool theInArena : 1 = false;
};

class TOwnedList : protected TList {
public:
  explicit TOwnedList(TPersistent* aOwnerObject = nullptr);
  // Frees every item, the last first.
  ~TOwnedList() override;

  int32_t Count() const { return TList::Count(); }
  TOwnedListObject* GetI(int32_t aIndex) const { return static_cast<TOwnedListObject*>(Get(aIndex)); }
  TOwnedListObject* operator[](int32_t aIndex) const { return GetI(aIndex); }
  TOwnedListObject* First() const { return GetI(0); }
  TOwnedListObject* Last() const { return GetI(Count() - 1); }
  TPersistent* OwnerObject() const { return theOwnerObject; }
  const TOwnedListNotify& OnNotify() const;
  void SetOnNotify(TOwnedListNotify aOnNotify);
  // Room for aCapacity items without growing.
  using TList::SetCapacity;
  // Where new items of this list are made; null for the heap.
  virtual TWbArena* Arena() const { return nullptr; }

  // Deep copies: each new item is of the source item's class (or of aCustomClass).
  virtual void Assign(const TOwnedList& aFromList);
  virtual void Assign(const TOwnedList& aFromList, TOwnedListObjectClass aCustomClass);
  void AssignCreate(const TOwnedList& aFromList) { Assign(aFromList); }
  virtual void AddCreate(const TOwnedList& aFromList);
  virtual void AddCreate(const TOwnedList& aFromList, TOwnedListObjectClass aCustomClass);
  virtual void InsertCreate(const TOwnedList& aFromList, int32_t aToIndex);

  virtual int32_t Add(TOwnedListObject* aItem);
  virtual void Delete(int32_t aIndex);
  virtual void Exchange(int32_t aIndex1, int32_t aIndex2);
  // Takes the item out without freeing it; the caller owns it. Null when it is absent.
  virtual TOwnedListObject* Extract(TOwnedListObject* aItem);
  virtual int32_t IndexOf(const TOwnedListObject* aItem) const;
  virtual void Insert(int32_t aIndex, TOwnedListObject* aItem);
  virtual void Move(int32_t aCurIndex, int32_t aNewIndex);
  virtual int32_t Remove(TOwnedListObject* aItem);
  void Clear() override;

  void RecountIndexInList();
  void LockRecountIndexInList();
  void UnlockRecountIndexInList();

protected:
  void Notify(void* aItem, TListNotification aAction) override;
  // The items of a list, for copies that must not see the target grow.
  static std::vector<TOwnedListObject*> Snapshot(const TOwnedList& aList);

private:
  // What nearly no list uses, held apart: there is a list in every row.
  struct TRarelySet {
    TOwnedListNotify OnNotify;
    int32_t LockRecountIndexInList = 0;
  };
  TRarelySet& RarelySet();

  TPersistent* theOwnerObject;
  std::unique_ptr<TRarelySet> theRarelySet;
};

// aList as a T when it is one. A list of exactly class T, the usual case, answers without
// a full dynamic cast.
template <typename T>
const T* OwnerListAs(const TOwnedList* aList) {
  if (aList == nullptr) return nullptr;
  if (typeid(*aList) == typeid(T)) return static_cast<const T*>(aList);
  return dynamic_cast<const T*>(aList);
}

template <typename T>
T* TOwnedListObject::New(TWbArena* aArena) {
  TWbArena* arena = sizeof(T) <= TWbArena::kMaxChunk && alignof(T) <= TWbArena::kAlignment ? aArena : nullptr;
  void* memory = Allocate(arena, sizeof(T));
  T* object;
  {
    TScopeFailure release([memory, arena] { Deallocate(memory, arena != nullptr); });
    object = ::new (memory) T();
    release.Dismiss();
  }
  object->theInArena = arena != nullptr;
  return object;
}

template <typename T>
TOwnedListObject* TOwnedListObjectClassOf<T>::NewInstance(TWbArena* aArena) const {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else {
    return TOwnedListObject::New<T>(aArena);
  }
}
