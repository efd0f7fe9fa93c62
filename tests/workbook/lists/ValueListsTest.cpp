/*
 * Exercises the integer, integer-object, double and fast integer lists by small scripted sequences
 * of calls, then compares the whole contents with a literal vector. Most tests build a list with a
 * duplicates rule and a sort order, change it, and read it back through Values, so order, length
 * and content are checked together. Callbacks append to local vectors or counters, which shows
 * both how many notifications came and in what order. Stream tests write a list, rewind the same
 * memory stream and read it into a second list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/lists/DoubleList.h"
#include "workbook/lists/IntegerList.h"

namespace {

// Iterates with the list's own begin and end, so a comparison through this helper also covers
// iteration order.
template <typename TList>
std::vector<typename TList::TValue> Values(const TList& aList) {
  std::vector<typename TList::TValue> values;
  for (const auto value : aList) values.push_back(value);
  return values;
}

TEST(IntegerList, SortedAddFollowsTheDuplicatesRule) {
  TIntegerList ignore(TDuplicates::dupIgnore, TSorted::soAscending);
  ignore.Add(5);
  ignore.Add(3);
  // A refused duplicate returns the position of the value already there: 5 sits after 3, so the
  // result is 1 and not -1.
  EXPECT_EQ(ignore.Add(5), 1);
  EXPECT_EQ(Values(ignore), (std::vector<int32_t>{3, 5}));

  TIntegerList accept(TDuplicates::dupAccept, TSorted::soAscending);
  std::vector<int32_t> positions;
  for (int i = 0; i < 3; ++i) positions.push_back(accept.Add(2));
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 0, 0}));  // each new 2 goes before the others
  EXPECT_EQ(accept.IndexOf(2), 0);

  TIntegerList descending(TDuplicates::dupAccept, TSorted::soDescending);
  for (const int32_t v : {4, 9, 1}) descending.Add(v);
  // Position 0 is asked for, but in descending order 5 belongs between 9 and 4, so it lands at 1.
  descending.Insert(0, 5);  // a sorted list ignores the position
  EXPECT_EQ(Values(descending), (std::vector<int32_t>{9, 5, 4, 1}));
}

TEST(IntegerList, RefusalsRaiseTheirMessagesAndChangeNothing) {
  TIntegerList sorted(TDuplicates::dupError, TSorted::soAscending);
  sorted.Add(1);
  sorted.Add(2);
  struct TCase {
    std::function<void()> Operation;
    std::u16string Message;
  };
  // The lambdas hold the list by reference, so all cases run on the same {1, 2}. Index 2 is the
  // first one past its end. A case that changed the list would also upset the cases after it,
  // hence the check of the contents after each one.
  const std::vector<TCase> cases = {
      {[&] { sorted.Add(2); }, u"Integer list does not allow duplicates"},
      {[&] { sorted.Move(0, 1); }, u"Sorted integer list does not allow moving items"},
      {[&] { sorted.Exchange(0, 1); }, u"Sorted integer list does not allow exchanging items"},
      {[&] { sorted.Delete(2); }, u"List index out of bounds (2)"},
      {[&] { sorted.GetItem(-1); }, u"List index out of bounds (-1)"},
  };
  for (const TCase& c : cases) {
    try {
      c.Operation();
      // Reached only when the operation returns normally; the message tells which case failed to
      // raise.
      ADD_FAILURE() << StringToUtf8(c.Message);
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(Values(sorted), (std::vector<int32_t>{1, 2}));
  }
  TDoubleList doubles(TDuplicates::dupError, TSorted::soAscending);
  doubles.Add(1.0);
  EXPECT_THROW(doubles.Add(1.0), EListError);
  try {
    // Moving an item onto itself would change nothing, yet it is refused: the sort order alone
    // decides, not the effect of the move.
    doubles.Move(0, 0);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"Sorted Double list does not allow moving items");
  }
  TIntegerList empty;
  EXPECT_THROW(empty.First(), EListError);
}

TEST(IntegerList, ChangesAreNotifiedForEveryValueIncludingZero) {
  TIntegerList list;
  std::vector<std::pair<int32_t, TListNotification>> seen;
  list.SetOnChange([&](void*, int32_t aItem, TListNotification aAction) { seen.emplace_back(aItem, aAction); });
  list.Add(0);
  list.Add(4);
  // Replacing a value is reported as two events, the old value deleted and then the new one added:
  // here 0 goes and 7 comes.
  list.SetItem(0, 7);
  EXPECT_EQ(list.Extract(42), 0);  // absent: nothing happens
  // A plain integer list reports an extraction as lnDeleted only; the object list further down
  // sends lnExtracted after it. Clear then reports the one value left, 7.
  EXPECT_EQ(list.Extract(4), 4);
  list.Clear();
  using N = TListNotification;
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, N>>{{0, N::lnAdded}, {4, N::lnAdded}, {0, N::lnDeleted},
                                                       {7, N::lnAdded}, {4, N::lnDeleted}, {7, N::lnDeleted}}));
}

TEST(IntegerList, SortingAndAssigning) {
  TIntegerList list;
  list.Assign({3, 1, 2});
  EXPECT_EQ(list.GetText(u", "), u"3, 1, 2");
  list.SetSorted(TSorted::soAscending);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3}));
  // Switching sorting off keeps the present order and only stops later additions from being placed
  // by value, so the 0 added next goes to the end.
  list.SetSorted(TSorted::soNone);
  list.Add(0);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3, 0}));

  // Starts with dupIgnore so that the dupAccept seen after Assign must have come with the
  // assignment: the rule is copied along with the values.
  TIntegerList copy(TDuplicates::dupIgnore, TSorted::soNone);
  copy.Assign(list);
  EXPECT_EQ(Values(copy), Values(list));
  EXPECT_EQ(copy.Duplicates(), TDuplicates::dupAccept);
  // Assigning a list to itself must keep its values; clearing the target before reading the source
  // would lose them here.
  copy.Assign(copy);
  EXPECT_EQ(Values(copy), Values(list));

  TFastIntegerList flags;
  flags.Assign({5, -2, 0});
  TIntegerList members;
  // The set hands over its members in ascending order whatever order they were given in, and the
  // receiving list becomes a sorted one.
  members.Assign(&flags);
  EXPECT_EQ(Values(members), (std::vector<int32_t>{-2, 0, 5}));
  EXPECT_EQ(members.Sorted(), TSorted::soAscending);
}

TEST(IntegerList, StreamRoundTripAndRefusalOfWideValues) {
  TIntegerList list;
  // The values differ in the width they need: 127 is the largest signed byte, 40000 exceeds a
  // signed 16-bit integer, and -200000 needs more than 16 bits too.
  list.Assign({-200000, 0, 127, 40000});
  TMemoryStream stream;
  TWriter writer(stream);
  list.WriteData(writer);
  // Writing leaves the position after the data, so it has to go back to 0 before a reader starts
  // on the same stream.
  stream.SetPosition(0);
  TIntegerList back;
  TReader reader(stream);
  back.ReadData(reader);
  EXPECT_EQ(Values(back), Values(list));
  EXPECT_FALSE(back.Loading());

  // A list value with a 64-bit integer beyond 32 bits, as another writer might store it.
  const std::vector<uint8_t> wide = {1, 2, 5, 19, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  TReadOnlyMemoryStream wideStream(wide.data(), wide.size());
  TReader wideReader(wideStream);
  // The list still holds the four values of the round trip. A failed read must keep them and must
  // also reset Loading, which the two checks below confirm.
  EXPECT_THROW(back.ReadData(wideReader), EReadError);
  EXPECT_EQ(Values(back), Values(list));
  EXPECT_FALSE(back.Loading());

  // The first three bytes of the value above, so the data ends in the middle of the list. Only the
  // exception is checked here.
  const std::vector<uint8_t> truncated = {1, 2, 5};
  TReadOnlyMemoryStream shortStream(truncated.data(), truncated.size());
  TReader shortReader(shortStream);
  EXPECT_THROW(back.ReadData(shortReader), EReadError);
}

TEST(IntegerObjectList, KeepsObjectsBesideValuesAndCopiesOnlyValues) {
  TIntegerObjectList list(TDuplicates::dupIgnore, TSorted::soAscending);
  int a = 0, b = 0;
  list.Add(7);
  list.Add(3);
  // The object is placed through IndexOf because sorting moved 7 from position 0 to 1 when 3 was
  // added.
  list.SetObject(list.IndexOf(7), &a);
  list.SetObject(list.IndexOf(3), &b);
  EXPECT_EQ(list.GetObject(1), &a);
  std::vector<TListNotification> actions;
  // Set only after the additions, so the vector records nothing but the extraction.
  list.SetOnChange([&](void*, int32_t, TListNotification aAction) { actions.push_back(aAction); });
  EXPECT_EQ(list.Extract(3), 3);
  EXPECT_EQ(actions, (std::vector<TListNotification>{TListNotification::lnDeleted, TListNotification::lnExtracted}));
  TIntegerObjectList copy;
  copy.Assign(list);
  EXPECT_EQ(copy.GetObject(0), nullptr);
  EXPECT_EQ(copy.Sorted(), TSorted::soAscending);
}

TEST(DoubleList, SortedSearchesTolerateTinyDifferencesUnsortedOnesDoNot) {
  TDoubleList sorted(TDuplicates::dupAccept, TSorted::soAscending);
  sorted.Add(1.0);
  sorted.Add(-3.5);
  // The difference is about 1e-13 and still counts as equal; the next search is off by 1e-3 and
  // finds nothing. 1.0 is at 1 because -3.5 sorts before it.
  EXPECT_EQ(sorted.IndexOf(1.0000000000001), 1);
  EXPECT_EQ(sorted.IndexOf(1.001), -1);
  TDoubleList unsorted;
  unsorted.Add(1.0);
  EXPECT_EQ(unsorted.IndexOf(1.0000000000001), -1);
  EXPECT_EQ(unsorted.IndexOf(1.0), 0);

  TMemoryStream stream;
  TWriter writer(stream);
  sorted.WriteData(writer);
  stream.SetPosition(0);
  TReader reader(stream);
  TDoubleList back;
  back.ReadData(reader);
  EXPECT_EQ(Values(back), (std::vector<double>{-3.5, 1.0}));
}

TEST(FastIntegerList, MembershipBoundsAndChangeSignals) {
  TFastIntegerList set;
  int changes = 0;
  set.SetOnChange([&](void*) { ++changes; });
  for (int32_t v = 0; v <= 5; ++v) set.Add(v);
  // Adding a member again sends no signal, so the count stays at the six values 0 to 5.
  set.Add(5);
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(set.First(), 1);
  EXPECT_EQ(set.Last(), 5);
  set.Add(-3);
  EXPECT_EQ(set.First(), -3);
  EXPECT_TRUE(set.Find(-3));
  EXPECT_FALSE(set.Find(-2));
  EXPECT_FALSE(set.Find(100));
  EXPECT_TRUE(set.Find(u"4"));
  EXPECT_TRUE(set.Find(u"x"));  // not a number: read as 0
  // Taking 0 out makes the search for "x" fail as well, which confirms that such text is looked up
  // as 0. The set had seven members, 0 to 5 and -3, so six remain.
  set.Remove(0);
  EXPECT_FALSE(set.Find(u"x"));
  EXPECT_EQ(set.Count(), 6);
  // INT32_MIN has no positive counterpart in 32 bits. Add refuses it with an exception, while Find
  // merely answers that it is absent.
  EXPECT_THROW(set.Add(INT32_MIN), EArgumentException);
  EXPECT_FALSE(set.Find(INT32_MIN));

  changes = 0;
  TIntegerList values;
  values.Assign({1, 2, 3});
  // Replacing the whole contents sends one signal, not one for each value removed or added.
  set.Assign(values);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(set.Count(), 3);
  TFastIntegerList copy;
  copy.Assign(&set);
  EXPECT_TRUE(copy.Find(2));
  EXPECT_EQ(copy.Count(), 3);
  // The cast gives the null pointer a type, so that the overload for persistent objects is the one
  // called.
  EXPECT_THROW(copy.Assign(static_cast<const TPersistent*>(nullptr)), EConvertError);
}

}  // namespace
