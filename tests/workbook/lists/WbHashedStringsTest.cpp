/*
 * Checks the hashed string table, the dictionaries built on the same idea, and an index over
 * strings kept elsewhere. Each string gets a position in order of first addition, and the tests
 * watch that position survive growth and move down after deletions. Values and objects are looked
 * up by the same positions, so they have to move with their strings. The virtual index stores only
 * source positions and calls back for the text, which means the source and the index must be
 * changed in step. Case sensitivity is to be chosen while a table is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Format.h"
#include "workbook/lists/WbHashedStrings.h"

namespace {

// Gives a distinct key for each number, so that the number can double as the expected position.
std::u16string Name(int i) { return u"s" + IntToStr(i); }

TEST(WbHashedStrings, CaseInsensitiveTablesFoldOnlyAsciiLetters) {
  TWbHashedStrings table;
  // Has to come before the first Add, because a table with strings in it refuses to change this
  // setting.
  table.SetCaseSensitive(false);
  EXPECT_EQ(table.Add(u"Straße Ä"), 0);
  EXPECT_EQ(table.Add(u"STRAßE Ä"), 0);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table[0], u"Straße Ä");  // the first spelling stays
  EXPECT_EQ(table.Add(u"straße ä"), 1);  // Ä and ä differ: not folded
  EXPECT_EQ(table.IndexOf(u"sTRAßE Ä"), 0);

  TWbHashedStrings sensitive;
  sensitive.Add(u"a");
  EXPECT_EQ(sensitive.Add(u"A"), 1);
}

TEST(WbHashedStrings, GrowingKeepsPositionsAndLookups) {
  TWbHashedStrings table;
  EXPECT_EQ(table.BucketCount(), 53u);
  // 35 strings in 53 buckets, about 0.66 each, do not yet make the table grow; the 36th, about
  // 0.68, takes it to 97.
  for (int i = 0; i < 35; ++i) table.Add(Name(i));
  EXPECT_EQ(table.BucketCount(), 53u);
  bool isNew = false;
  EXPECT_EQ(table.Add(Name(35), isNew), 35);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(table.BucketCount(), 97u);
  // The first 36 names are already present and keep their positions, so only 964 are new and every
  // name still sits at its own number.
  for (int i = 0; i < 1000; ++i) table.Add(Name(i));
  for (int i = 0; i < 1000; ++i) {
    // ASSERT ends the test at the first wrong lookup instead of reporting up to a thousand of
    // them.
    ASSERT_EQ(table.IndexOf(Name(i)), i);
    ASSERT_EQ(table[i], Name(i));
  }
  // isNew is still true from the earlier call, so the check proves that Add also writes false.
  table.Add(Name(3), isNew);
  EXPECT_FALSE(isNew);
}

TEST(WbHashedStrings, DeletingMovesLaterStringsDownEvenWhenDeferred) {
  TWbHashedStrings table;
  for (const char16_t* text : {u"a", u"b", u"c"}) table.Add(text);
  table.Delete(0);
  EXPECT_EQ(table.IndexOf(u"c"), 1);
  EXPECT_EQ(table[1], u"c");
  EXPECT_EQ(table.IndexOf(u"a"), -1);

  // From here to EndDelete, a deletion leaves the stored indexes of later strings as they are
  // until a lookup needs them.
  table.BeginDelete();
  EXPECT_TRUE(table.Delete(u"b"));  // IndexOf renumbers first, so b is found at 0
  EXPECT_EQ(table[0], u"c");
  // Must be read before the IndexOf below, which renumbers. Deleting b at 0 moved c from 1 to 0 in
  // the table, but its entry still says 1.
  EXPECT_EQ(table.GetItem(0).theIndex, 1);  // stale until renumbered
  EXPECT_EQ(table.IndexOf(u"c"), 0);
  table.EndDelete();
  // Deleting by text reports an absent string with false, whereas deleting by a bad index raises
  // an exception.
  EXPECT_FALSE(table.Delete(u"zz"));

  // A freed position is reused by the next string.
  EXPECT_EQ(table.Add(u"d"), 1);
  EXPECT_EQ(table.IndexOf(u"d"), 1);
}

TEST(WbHashedStrings, ErrorsLeaveTheTableUnchanged) {
  TWbHashedStrings table;
  table.Add(u"x");
  // With one string stored, 1 is the first index past the end.
  for (const int32_t index : {-1, 1}) {
    try {
      table.Get(index);
      ADD_FAILURE();
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), u"List index out of range.");
    }
  }
  EXPECT_THROW(table.Delete(1), EListError);
  table.SetCaseSensitive(true);  // its current value: accepted
  try {
    // A case-sensitive table may hold both "a" and "A", which could not stay separate entries
    // after the switch. Once Clear has emptied the table, the same call is accepted.
    table.SetCaseSensitive(false);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"TWbHashedStrings: cannot set CaseSensitive to a non-empty list.");
  }
  EXPECT_TRUE(table.CaseSensitive());
  EXPECT_EQ(table.Count(), 1);
  table.Clear(false);
  table.SetCaseSensitive(false);
  EXPECT_FALSE(table.CaseSensitive());
}

TEST(WbHashedStrings, ClearingAndAssigning) {
  TWbHashedStrings table;
  // Forty strings are more than the 35 that fit in 53 buckets, so the table has grown before it is
  // cleared.
  for (int i = 0; i < 40; ++i) table.Add(Name(i));
  table.Clear(false);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.BucketCount(), 97u);  // a partial clear keeps the sizes
  EXPECT_EQ(table.IndexOf(Name(1)), -1);
  // Positions start again at 0 after a clear, even though the buckets stay.
  EXPECT_EQ(table.Add(Name(7)), 0);
  table.Clear(true);
  EXPECT_EQ(table.BucketCount(), 53u);

  TWbHashedStrings source;
  for (int i = 0; i < 100; ++i) source.Add(Name(i));
  TWbHashedStrings target;
  target.SetCaseSensitive(false);
  target.Add(u"old");
  // Takes over the strings and drops "old", but the target keeps its own case rule, so "S99" finds
  // "s99".
  target.Assign(&source);
  EXPECT_EQ(target.Count(), 100);
  EXPECT_FALSE(target.CaseSensitive());
  EXPECT_EQ(target.IndexOf(u"S99"), 99);
  target.Assign(&target);
  EXPECT_EQ(target.Count(), 100);
  TWbHashedStringDictionary other;
  try {
    other.Assign(&source);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Cannot assign a TWbHashedStrings to a TWbHashedStringDictionary");
  }
}

// Counts the objects alive through a counter owned by the test, which must outlive them.
struct TCounted {
  explicit TCounted(int& aLive) : Live(aLive) { ++Live; }
  ~TCounted() { --Live; }
  int& Live;
};

TEST(WbHashedStringObjDictionary, OwnedObjectsAreFreedAndSlotsFollowTheirStrings) {
  // Declared outside the block so that it can still be read once the dictionary has been
  // destroyed.
  int live = 0;
  {
    TWbHashedStringObjDictionary<TCounted> dictionary;
    dictionary.SetOwnsObjects(true);
    auto* a = new TCounted(live);
    dictionary.AddObject(u"a", a);
    dictionary.AddObject(u"b", new TCounted(live));
    dictionary.AddObject(u"c", new TCounted(live));
    auto* c = dictionary.GetObject(2);
    // The new object is created before the call, while the first one still exists, so the two
    // addresses must differ.
    dictionary.AddObject(u"a", new TCounted(live));  // replaces and frees the first object
    EXPECT_EQ(live, 3);
    EXPECT_NE(dictionary.GetObject(0), a);
    dictionary.Delete(1);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(dictionary.GetObject(1), c);  // a later string keeps its object
    // Two entries remain, so 2 is past the end; this raises a different exception class from the
    // string table's EListError.
    EXPECT_THROW(dictionary.GetObject(2), EArgumentOutOfRangeException);
    dictionary.Clear(false);
    EXPECT_EQ(live, 0);
    dictionary.Add(u"z");
    EXPECT_EQ(dictionary.GetObject(0), nullptr);
    // Left in place on purpose: the destructor of the dictionary has to free it for the count to
    // return to 0.
    dictionary.AddObject(u"y", new TCounted(live));
  }
  EXPECT_EQ(live, 0);

  // A dictionary that does not own its objects hands no old reference to later entries.
  TWbHashedStringObjDictionary<TCounted> plain;
  // Lives on the stack, so a dictionary that took ownership would delete something never allocated
  // with new.
  TCounted kept(live);
  plain.AddObject(u"k", &kept);
  plain.Clear(false);
  plain.Add(u"n");
  EXPECT_EQ(plain.GetObject(0), nullptr);
}

TEST(WbHashedStringDictionary, AddReplacesTheValueOfAnExistingKey) {
  TWbHashedStringDictionary dictionary;
  EXPECT_EQ(dictionary.Add(u"k", u"1"), 0);
  EXPECT_EQ(dictionary.Add(u"j", u"2"), 1);
  // The key keeps position 0 when its value is replaced, which is why iteration below still yields
  // k before j.
  EXPECT_EQ(dictionary.Add(u"k", u"3"), 0);
  EXPECT_EQ(dictionary.Count(), 2);
  std::u16string value = u"junk";
  EXPECT_TRUE(dictionary.TryGetValue(u"k", value));
  EXPECT_EQ(value, u"3");
  EXPECT_FALSE(dictionary.TryGetValue(u"K", value));
  EXPECT_EQ(value, u"");
  EXPECT_EQ(dictionary.GetValueOfKey(u"none"), u"");
  std::vector<TWbHashedStringDictionary::TPair> pairs;
  for (const auto& pair : dictionary) pairs.push_back(pair);
  EXPECT_EQ(pairs, (std::vector<TWbHashedStringDictionary::TPair>{{u"k", u"3"}, {u"j", u"2"}}));
  TWbHashedStringDictionary copy;
  copy.Assign(&dictionary);
  EXPECT_EQ(copy.GetValueOfKey(u"j"), u"2");
  EXPECT_THROW(copy.GetValue(2), EListError);
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
}

TEST(WbVirtualHashedStrings, IndexesOutsideStringsByPosition) {
  std::vector<std::u16string> source = {u"Alpha", u"beta", u"ALPHA", u"gamma"};
  int fetches = 0;
  TWbVirtualHashedStrings index([&](int32_t i) {
    ++fetches;
    // at() throws when the index asks for a position the source does not have, so a stale position
    // cannot pass unnoticed.
    return source.at(static_cast<size_t>(i));
  });
  index.SetCaseSensitive(false);
  // Source position 2 adds no entry, so entries 0, 1 and 2 stand for source positions 0, 1 and 3.
  // HashedIndexOf gives the entry number, StringIndexOf the source position.
  for (int32_t i = 0; i < 4; ++i) index.Add(i);
  EXPECT_EQ(index.Count(), 3);  // ALPHA is Alpha
  EXPECT_EQ(index.StringIndexOf(u"alpha"), 0);
  EXPECT_EQ(index.HashedIndexOf(u"GAMMA"), 2);
  EXPECT_EQ(index[2], 3);

  // The source drops "beta" and the index follows, with later source positions lowered.
  EXPECT_TRUE(index.DeleteByStringIndex(1, true));
  // No lookup may come between the deletion and this line: the index already says 2 for gamma,
  // while the source still has it at 3.
  source.erase(source.begin() + 1);
  EXPECT_EQ(index.StringIndexOf(u"gamma"), 2);
  EXPECT_EQ(index.HashedIndexOf(u"beta"), -1);

  // The string of an entry may change in the source before the entry goes.
  source[0] = u"renamed";
  // With false, later source positions are not lowered, so gamma stays at 2, matching a source
  // that has lost no string.
  index.DeleteByHashIndex(0, false);
  EXPECT_EQ(index.Count(), 1);
  EXPECT_EQ(index.StringIndexOf(u"gamma"), 2);
  EXPECT_THROW(index.Get(1), EListError);
  try {
    index.SetCaseSensitive(true);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"TWbVirtualHashedStrings: cannot set CaseSensitive to a non-empty list.");
  }
  EXPECT_GT(fetches, 0);
}

TEST(WbVirtualHashedStrings, UsesTheGivenComparison) {
  std::vector<std::u16string> source = {u"a.txt", u"b.txt"};
  std::vector<int32_t> compared;
  TWbVirtualHashedStrings index([&](int32_t i) { return source[static_cast<size_t>(i)]; },
                                [&](int32_t aIndex, const std::u16string& aKey, bool) {
                                  compared.push_back(aIndex);
                                  return source[static_cast<size_t>(aIndex)] == aKey;
                                });
  index.Add(0);
  index.Add(1);
  EXPECT_EQ(index.StringIndexOf(u"b.txt"), 1);
  // Only some call is required, not a particular sequence, since which entries get compared
  // depends on how the strings fall into buckets.
  EXPECT_FALSE(compared.empty());
}

}  // namespace
