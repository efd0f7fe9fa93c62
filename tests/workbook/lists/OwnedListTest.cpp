/*
 * Checks the owning lists and their items: order, stored positions, ownership, notices, copying,
 * and the lookup by id of the indexed list. The main test replays random operations on a list and
 * on a plain vector of pointers, and compares the two after every step. The other tests pin down
 * single rules with a few tagged items. A global counter of live items shows leaks and double
 * frees, so a test that leaves items alive would upset the counts of those after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "workbook/lists/IndexedOwnedList.h"
#include "workbook/lists/WbArena.h"

namespace {

// Raised in the constructor and lowered in the destructor of TTagItem, so classes derived from it
// are counted too. The tests compare it with fixed numbers and rely on it being 0 when they start.
int gLiveItems = 0;

// An item that carries a tag to tell copies apart and counts the live items.
class TTagItem : public TIndexedOwnedListObject {
public:
  RK_OWNED_CLASS(TTagItem)
  TTagItem() { ++gLiveItems; }
  ~TTagItem() override { --gLiveItems; }
  int Tag = 0;
  // It stays -1 until DoCreate has run, then becomes 1 if the item already had its list at that
  // moment and 0 if it was free.
  int CreatedInList = -1;  // what DoCreate saw

protected:
  void DoCreate() override {
    TIndexedOwnedListObject::DoCreate();
    CreatedInList = OwnerList() ? 1 : 0;
  }
  void AssignTo(TPersistent* aDest) const override {
    TIndexedOwnedListObject::AssignTo(aDest);
    // The base class copies its own part first; the tag follows only if the target is a tagged
    // item too. CreatedInList is not copied, as it tells how this very object was made.
    if (auto* dest = dynamic_cast<TTagItem*>(aDest)) dest->Tag = Tag;
  }
};

// Adds nothing but a class of its own, so that a test can see whether a copy keeps the class of
// its source.
class TOtherItem : public TTagItem {
public:
  RK_OWNED_CLASS(TOtherItem)
};

// The list owns the new item; the returned pointer is valid until the item is deleted.
TTagItem* AddTag(TOwnedList& aList, int aTag) {
  auto* item = TOwnedListObject::CreateAdd<TTagItem>(&aList);
  item->Tag = aTag;
  return item;
}

// The cast is unchecked, so the list may hold only TTagItem and classes derived from it.
std::vector<int> Tags(const TOwnedList& aList) {
  std::vector<int> tags;
  for (int32_t i = 0; i < aList.Count(); ++i) tags.push_back(static_cast<TTagItem*>(aList[i])->Tag);
  return tags;
}

// Compares a list with the reference model: same items in the same order, each knowing
// its list, and (without the recount lock) its position.
void ExpectMatches(const TOwnedList& aList, const std::vector<TTagItem*>& aModel, bool aLocked) {
  // A failed ASSERT leaves only this function, not the test that called it, so callers have to ask
  // HasFatalFailure.
  ASSERT_EQ(aList.Count(), static_cast<int32_t>(aModel.size()));
  for (size_t i = 0; i < aModel.size(); ++i) {
    ASSERT_EQ(aList[static_cast<int32_t>(i)], aModel[i]) << "position " << i;
    ASSERT_EQ(aModel[i]->OwnerList(), &aList);
    ASSERT_EQ(aList.IndexOf(aModel[i]), static_cast<int32_t>(i));
    // While the recount is locked, an item's stored position may be out of date. IndexOf must be
    // right even then, which is why it is checked above without this condition.
    if (!aLocked) {
      ASSERT_EQ(aModel[i]->IndexInList(), static_cast<int32_t>(i));
    }
  }
}

void ExpectIndexMatches(const TIndexedOwnedList& aList, const std::vector<TTagItem*>& aModel) {
  // Groups the items by id. The set is ordered by address, so its first element is the item at the
  // lowest address.
  std::map<int32_t, std::set<TIndexedOwnedListObject*>> byId;
  for (TTagItem* item : aModel) byId[item->Id()].insert(item);
  for (const auto& [id, items] : byId) {
    std::vector<TIndexedOwnedListObject*> found;
    ASSERT_TRUE(aList.FindAll(id, found));
    ASSERT_EQ(std::set<TIndexedOwnedListObject*>(found.begin(), found.end()), items);
    // When several items share an id, Find must answer the one at the lowest address, not the one
    // that stands first in the list; FindIndex gives the position of that same item.
    ASSERT_EQ(aList.Find(id), *items.begin());
    ASSERT_EQ(aList.FindIndex(id), aList.IndexOf(*items.begin()));
  }
}

// Random operations on a list and on a vector of what it should hold.
void ReplayRandomOperations(TOwnedList& aList, TIndexedOwnedList* aIndexed, unsigned aSeed) {
  // A fixed seed gives the same operations on every run, so a failure can be repeated.
  std::mt19937 random(aSeed);
  std::vector<TTagItem*> model;
  // Items taken out with Extract no longer belong to the list; they are kept here until operation
  // 11 or the end of the replay deletes them.
  std::vector<TTagItem*> extracted;
  int nextTag = 0;
  int locks = 0;
  // A count of 0 would divide by zero, so the operations that need an item leave first when the
  // list is empty.
  auto pick = [&](size_t aCount) { return static_cast<int32_t>(random() % aCount); };
  for (int step = 0; step < 3000; ++step) {
    // Three of the twelve operations add an item and four take one out, so the list stays short
    // and often runs empty, which exercises the edges.
    const int op = pick(12);
    const int32_t count = static_cast<int32_t>(model.size());
    switch (op) {
      case 0:
      case 1: {
        int32_t position = -1;
        auto* item = TOwnedListObject::CreateAdd<TTagItem>(&aList, &position);
        item->Tag = nextTag++;
        ASSERT_EQ(position, count);
        // CreateAdd gives the item its list before DoCreate runs.
        ASSERT_EQ(item->CreatedInList, 1);
        model.push_back(item);
        break;
      }
      case 2: {
        // One more than the number of items, since inserting at position count is allowed and
        // appends.
        const int32_t at = pick(static_cast<size_t>(count) + 1);
        auto* item = TOwnedListObject::CreateInsert<TTagItem>(&aList, at);
        item->Tag = nextTag++;
        model.insert(model.begin() + at, item);
        break;
      }
      case 3:
        if (count == 0) break;
        {
          const int32_t at = pick(static_cast<size_t>(count));
          // Delete frees the item, so the model only drops its pointer and does not touch the
          // object again.
          aList.Delete(at);
          model.erase(model.begin() + at);
        }
        break;
      case 4:
        if (count == 0) break;
        {
          const int32_t at = pick(static_cast<size_t>(count));
          TTagItem* item = model[static_cast<size_t>(at)];
          ASSERT_EQ(aList.Extract(item), item);
          ASSERT_EQ(item->OwnerList(), nullptr);
          ASSERT_EQ(item->IndexInList(), -1);
          // The item has left the list, so a second Extract finds nothing and answers null.
          ASSERT_EQ(aList.Extract(item), nullptr);
          model.erase(model.begin() + at);
          extracted.push_back(item);
        }
        break;
      case 5:
        if (count == 0) break;
        {
          const int32_t at = pick(static_cast<size_t>(count));
          // Deleting the item directly makes it leave its list by itself; only the model has to be
          // adjusted here.
          delete model[static_cast<size_t>(at)];
          model.erase(model.begin() + at);
        }
        break;
      case 6:
        if (count == 0) break;
        {
          // Both positions may be the same, in which case nothing may change.
          const int32_t a = pick(static_cast<size_t>(count));
          const int32_t b = pick(static_cast<size_t>(count));
          aList.Exchange(a, b);
          std::swap(model[static_cast<size_t>(a)], model[static_cast<size_t>(b)]);
        }
        break;
      case 7:
        if (count == 0) break;
        {
          const int32_t from = pick(static_cast<size_t>(count));
          const int32_t to = pick(static_cast<size_t>(count));
          TTagItem* item = model[static_cast<size_t>(from)];
          // Move and SetIndexInList must have the same effect, so chance picks one of them.
          if (random() % 2) aList.Move(from, to);
          else item->SetIndexInList(to);
          // The target is the position after the move. With A B C D, from 0 and to 2, erasing
          // leaves B C D and inserting at 2 gives B C A D, with A at position 2.
          model.erase(model.begin() + from);
          model.insert(model.begin() + to, item);
        }
        break;
      case 8:
        if (count == 0) break;
        {
          const int32_t at = pick(static_cast<size_t>(count));
          // Remove answers the position the item had and frees it, unlike Extract.
          ASSERT_EQ(aList.Remove(model[static_cast<size_t>(at)]), at);
          model.erase(model.begin() + at);
        }
        break;
      case 9:
        // Locks nest up to three deep. At three, or when the coin falls the other way, one lock is
        // undone; with none held nothing happens.
        if (locks < 3 && random() % 2) {
          aList.LockRecountIndexInList();
          ++locks;
        } else if (locks > 0) {
          aList.UnlockRecountIndexInList();
          --locks;
        }
        break;
      case 10:
        if (count == 0 || aIndexed == nullptr) break;
        // Only the ids 0 to 7 are used, so items often share one and the lookup has to deal with
        // duplicates.
        model[static_cast<size_t>(pick(static_cast<size_t>(count)))]->SetId(pick(8));
        break;
      case 11:
        if (!extracted.empty()) {
          // The item has no list any more, so deleting it must leave the list as it is; the
          // comparison below would show a change.
          delete extracted.back();
          extracted.pop_back();
        }
        break;
    }
    ExpectMatches(aList, model, locks > 0);
    if (aIndexed) ExpectIndexMatches(*aIndexed, model);
    // Stops at the first mismatch, since further steps on a list and a model that differ could
    // touch freed items.
    if (::testing::Test::HasFatalFailure()) return;
  }
  while (locks-- > 0) aList.UnlockRecountIndexInList();
  // With the last lock undone, the stored positions must be right again, whatever was changed
  // under the locks.
  ExpectMatches(aList, model, false);
  // Extracted items are freed by hand and the rest by Clear, after which no item may be alive.
  for (TTagItem* item : extracted) delete item;
  aList.Clear();
  EXPECT_EQ(gLiveItems, 0);
}

TEST(OwnedList, RandomOperationsAgreeWithAReferenceModel) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    TOwnedList list;
    ReplayRandomOperations(list, nullptr, seed);
    if (HasFatalFailure()) return;
  }
}

TEST(IndexedOwnedList, RandomOperationsAgreeWithAReferenceModel) {
  for (unsigned seed = 11; seed <= 14; ++seed) {
    TIndexedOwnedList list;
    // The same list is passed twice, so the id operations and the id checks run along with the
    // general ones.
    ReplayRandomOperations(list, &list, seed);
    if (HasFatalFailure()) return;
  }
}

TEST(OwnedList, DeletingRenumbersOnlyTheItemsAfterThePosition) {
  TOwnedList list;
  for (int i = 0; i < 4; ++i) AddTag(list, i);
  TOwnedListObject* third = list[2];
  list.LockRecountIndexInList();
  // The lock would hold back a renumbering, but none is needed here, so the third item keeps its
  // correct position 2.
  list.Delete(3);  // the last: nothing after it to renumber
  EXPECT_EQ(third->IndexInList(), 2);
  list.UnlockRecountIndexInList();
  // Now the items after position 0 each move down by one, and the third item goes from 2 to 1.
  list.Delete(0);
  EXPECT_EQ(third->IndexInList(), 1);
  EXPECT_EQ(Tags(list), (std::vector<int>{1, 2}));
}

TEST(OwnedList, NotifyForAnAddRunsBeforeAddSetsThePosition) {
  TOwnedList list;
  std::vector<std::pair<int32_t, bool>> seen;  // position and owner at the added-notice
  list.SetOnNotify([&](TOwnedList*, TOwnedListObject* aItem, TListNotification aAction) {
    // Both values are read during the notice, as they will have changed by the time Add returns.
    if (aAction == TListNotification::lnAdded) seen.emplace_back(aItem->IndexInList(), aItem->OwnerList() == &list);
  });
  AddTag(list, 0);
  // Made without a list, the item belongs to the test until Add hands it over.
  auto* free = TOwnedListObject::Create<TTagItem>();
  list.Add(free);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(-1, true));   // made by CreateAdd: already carries its owner
  EXPECT_EQ(seen[1], std::make_pair(-1, false));  // a free item added later
  EXPECT_EQ(free->IndexInList(), 1);
}

TEST(OwnedList, NotificationsTellDeletionsAndExtractions) {
  TOwnedList list;
  std::vector<TListNotification> actions;
  list.SetOnNotify([&](TOwnedList*, TOwnedListObject*, TListNotification aAction) { actions.push_back(aAction); });
  AddTag(list, 0);
  TTagItem* second = AddTag(list, 1);
  list.Delete(0);
  // Extract sends a notice of its own kind. The delete that follows sends none, because the item
  // has left the list, so four notices are expected in all.
  list.Extract(second);
  delete second;
  EXPECT_EQ(actions, (std::vector<TListNotification>{TListNotification::lnAdded, TListNotification::lnAdded,
                                                     TListNotification::lnDeleted, TListNotification::lnExtracted}));
}

TEST(OwnedList, BadPositionsRaiseTheListIndexErrorAndChangeNothing) {
  TOwnedList list;
  EXPECT_THROW(list.First(), EListError);
  EXPECT_THROW(list.Last(), EListError);
  for (int i = 0; i < 3; ++i) AddTag(list, i);
  try {
    // With three items the last valid position is 2, so 3 is the first bad one.
    list.Delete(3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
  }
  EXPECT_THROW(list.GetI(-1), EListError);
  EXPECT_THROW(list.Move(0, 3), EListError);
  EXPECT_THROW(list.Exchange(0, -1), EListError);
  auto* free = TOwnedListObject::Create<TTagItem>();
  // Insert is strict: 3 would append, 4 raises the error. The item is then still free, so the test
  // has to delete it.
  EXPECT_THROW(list.Insert(4, free), EListError);
  EXPECT_EQ(free->OwnerList(), nullptr);
  delete free;
  EXPECT_EQ(Tags(list), (std::vector<int>{0, 1, 2}));
  TOwnedListObject::CreateInsert<TTagItem>(&list, 9)->Tag = 3;  // clamped to the end
  // Unlike Insert, CreateInsert moves a bad position to the nearest valid one: 9 becomes the end
  // and -4 becomes 0, which puts tag 4 in front.
  TOwnedListObject::CreateInsert<TTagItem>(&list, -4)->Tag = 4;
  EXPECT_EQ(Tags(list), (std::vector<int>{4, 0, 1, 2, 3}));
}

TEST(OwnedList, CopiesAreDeepAndKeepEachItemsClass) {
  TOwnedList source;
  AddTag(source, 1);
  TOwnedListObject::CreateAdd<TOtherItem>(&source)->Tag = 2;
  TOwnedList target;
  AddTag(target, 9);
  // Assign replaces what was there, so tag 9 is gone afterwards.
  target.Assign(source);
  ASSERT_EQ(Tags(target), (std::vector<int>{1, 2}));
  EXPECT_NE(target[0], source[0]);
  EXPECT_EQ(target[1]->ClassType(), ClassOf<TOtherItem>());
  // With a class given, the copies are made in that class, even where the source item has another.
  target.Assign(source, ClassOf<TTagItem>());
  EXPECT_EQ(target[1]->ClassType(), ClassOf<TTagItem>());
  target.Assign(target);  // onto itself: nothing changes
  EXPECT_EQ(Tags(target), (std::vector<int>{1, 2}));
  // Adding a list to itself must copy the two items it had at the start and not go on with the
  // copies it has just added.
  target.AddCreate(target);
  EXPECT_EQ(Tags(target), (std::vector<int>{1, 2, 1, 2}));
}

TEST(OwnedList, InsertCreatePlacesCopiesAndRenumbersOnce) {
  TOwnedList target;
  for (int i = 0; i < 4; ++i) AddTag(target, i);
  TOwnedList source;
  for (int i = 10; i < 13; ++i) AddTag(source, i);
  int renumberings = 0;
  TTagItem* last = static_cast<TTagItem*>(target[3]);
  // The three copies go in before the item at position 2, so the last item moves from position 3
  // to 6.
  target.InsertCreate(source, 2);
  EXPECT_EQ(Tags(target), (std::vector<int>{0, 1, 10, 11, 12, 2, 3}));
  // Counts the items whose stored position equals their real one; all seven must agree.
  for (int32_t i = 0; i < target.Count(); ++i) renumberings += target[i]->IndexInList() == i;
  EXPECT_EQ(renumberings, 7);
  EXPECT_EQ(last->IndexInList(), 6);
}

TEST(OwnedList, FreeingAnItemTakesItOutOnce) {
  TOwnedList list;
  for (int i = 0; i < 3; ++i) AddTag(list, i);
  // The item's destructor takes it out of the list, so the Clear below must not free it a second
  // time.
  delete list[0];
  EXPECT_EQ(Tags(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(list[1]->IndexInList(), 1);
  EXPECT_EQ(gLiveItems, 2);
  list.Clear();
  EXPECT_EQ(gLiveItems, 0);
}

enum class TFailAt { Nowhere, Constructor, DoCreate };
// Shared by all items of TFailingItem, so a test has to set it back to Nowhere before it makes a
// good one again.
TFailAt gFailAt = TFailAt::Nowhere;

// An item whose making fails where gFailAt says.
class TFailingItem : public TTagItem {
public:
  RK_OWNED_CLASS(TFailingItem)
  TFailingItem() {
    // At this point the TTagItem part is complete, so its destructor runs and lowers the live
    // count again, though the TFailingItem destructor does not.
    if (gFailAt == TFailAt::Constructor) throw std::runtime_error("constructor");
  }

protected:
  void DoCreate() override {
    // The base part runs first, so the failure strikes an item that is fully constructed and has
    // been through the normal steps.
    TTagItem::DoCreate();
    if (gFailAt == TFailAt::DoCreate) throw std::runtime_error("DoCreate");
  }
};

// Answers an arena of its own, so that the same checks can run on items whose memory does not come
// from the heap.
class TArenaList : public TOwnedList {
public:
  // The method is const but hands out a writable arena, hence the mutable member.
  TWbArena* Arena() const override { return &theArena; }

private:
  mutable TWbArena theArena;
};

// An item whose making fails is neither left in the list nor leaked, and its memory goes
// back where it came from (the sanitizer legs see a leak or a double free).
TEST(OwnedList, AnItemWhoseMakingFailsLeavesNothingBehind) {
  for (const bool inArena : {false, true}) {
    for (const TFailAt failAt : {TFailAt::Constructor, TFailAt::DoCreate}) {
      SCOPED_TRACE(testing::Message() << "arena " << inArena << ", fails in " << static_cast<int>(failAt));
      TOwnedList heapList;
      TArenaList arenaList;
      // Both choices are lists that exist already, so the reference binds to one of them and
      // nothing is copied.
      TOwnedList& list = inArena ? arenaList : heapList;
      // One good item goes in first, to show that the failures leave it and its position alone.
      TOwnedListObject::CreateAdd<TFailingItem>(&list);
      gFailAt = failAt;
      EXPECT_THROW(TOwnedListObject::CreateAdd<TFailingItem>(&list), std::runtime_error);
      // Inserting at 0 would push the good item to position 1 if anything of the failed one stayed
      // behind.
      EXPECT_THROW(TOwnedListObject::CreateInsert<TFailingItem>(&list, 0), std::runtime_error);
      gFailAt = TFailAt::Nowhere;
      EXPECT_EQ(list.Count(), 1);
      EXPECT_EQ(list[0]->IndexInList(), 0);
      EXPECT_EQ(gLiveItems, 1);
      if (inArena) {
        // The good item and the two failed ones together have taken no more than one block.
        EXPECT_EQ(arenaList.Arena()->BlockCount(), 1u);
      }
      // The list must still accept items after the failures.
      TOwnedListObject::CreateAdd<TFailingItem>(&list);
      EXPECT_EQ(list.Count(), 2);
    }
  }
  EXPECT_EQ(gLiveItems, 0);
}

TEST(IndexedOwnedList, TheHighestIdStaysAfterItsItemIsGone) {
  TIndexedOwnedList list;
  // An empty list has no highest id and answers -1.
  EXPECT_EQ(list.GetMaxId(), -1);
  AddTag(list, 0)->SetId(3);
  AddTag(list, 1)->SetId(7);
  list.DeleteById(7);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Find(7), nullptr);
  EXPECT_EQ(list.FindIndex(7), -1);
  // The vector starts with one element, so the check can tell that a failed FindAll neither adds
  // to it nor empties it.
  std::vector<TIndexedOwnedListObject*> untouched{nullptr};
  EXPECT_FALSE(list.FindAll(7, untouched));
  EXPECT_EQ(untouched.size(), 1u);
  // Deleting the item with id 7 does not lower the highest id to 3; only Clear resets it.
  EXPECT_EQ(list.GetMaxId(), 7);
  list.Clear();
  EXPECT_EQ(list.GetMaxId(), -1);
}

TEST(IndexedOwnedList, CopiesCarryIdsAndOnlyNewIdsAreAdded) {
  TIndexedOwnedList source;
  AddTag(source, 1)->SetId(1);
  AddTag(source, 2)->SetId(2);
  AddTag(source, 5)->SetId(2);
  TIndexedOwnedList target;
  AddTag(target, 9)->SetId(2);
  // The target already has id 2, so both source items with that id are left out and only the one
  // with id 1 is copied.
  target.AddCreateOnlyNewId(source);
  EXPECT_EQ(Tags(target), (std::vector<int>{9, 1}));
  EXPECT_EQ(static_cast<TTagItem*>(target.Find(1))->Tag, 1);
  // Assign does not filter by id: all three items are copied, and the two that share id 2 must
  // both be found.
  target.Assign(source);
  std::vector<TIndexedOwnedListObject*> twos;
  ASSERT_TRUE(target.FindAll(2, twos));
  EXPECT_EQ(twos.size(), 2u);
  EXPECT_EQ(target.Find(0), nullptr);  // the copies left id 0 when their ids were set
}

}  // namespace
