#pragma once
// An owned list whose items carry an integer id, with a lookup of items by id that never
// scans the list.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "workbook/lists/OwnedList.h"

class TIndexedOwnedListObject : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TIndexedOwnedListObject)
  ~TIndexedOwnedListObject() override;

  int32_t Id() const { return theId; }
  // Moves the item to its new id in its list's index.
  virtual void SetId(int32_t aValue);

protected:
  void AssignTo(TPersistent* aDest) const override;
  void DoCreate() override;

private:
  int32_t theId = 0;
};

class TIndexedOwnedList : public TOwnedList {
public:
  explicit TIndexedOwnedList(TPersistent* aOwnerObject = nullptr) : TOwnedList(aOwnerObject) {}
  ~TIndexedOwnedList() override;

  TIndexedOwnedListObject* GetI(int32_t aIndex) const {
    return static_cast<TIndexedOwnedListObject*>(TOwnedList::GetI(aIndex));
  }
  TIndexedOwnedListObject* operator[](int32_t aIndex) const { return GetI(aIndex); }

  // The first item (by identity) of those with aId, or null.
  TIndexedOwnedListObject* Find(int32_t aId) const;
  int32_t FindIndex(int32_t aId) const;
  // Every item with aId into aList and True; False and aList untouched when there is none.
  bool FindAll(int32_t aId, std::vector<TIndexedOwnedListObject*>& aList) const;
  // The highest id indexed since the list was last cleared; -1 when none.
  int32_t GetMaxId() const;
  void DeleteById(int32_t aId);
  // Copies of the items of aFromList whose id this list does not hold yet.
  virtual void AddCreateOnlyNewId(const TIndexedOwnedList& aFromList);

  int32_t Add(TOwnedListObject* aItem) override;
  void Insert(int32_t aIndex, TOwnedListObject* aItem) override;
  void Delete(int32_t aIndex) override;
  TOwnedListObject* Extract(TOwnedListObject* aItem) override;
  void Clear() override;

private:
  friend class TIndexedOwnedListObject;
  void Enter(TIndexedOwnedListObject* aItem);
  void Leave(TIndexedOwnedListObject* aItem);

  // id -> the items with that id, ordered by identity. Ids stay until the list is cleared.
  std::map<int32_t, std::set<TIndexedOwnedListObject*>> theIndex;
};
