#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/SysUtils.h"
#include "workbook/lists/WbTextStore.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"

// Many fragments, across table growth and storage blocks, keep their first index and bytes;
// a fragment larger than a block and the empty fragment are entries like any other.
TEST(SharedStrings, EqualFragmentsShareTheirFirstIndexAcrossGrowth) {
  TWbXLSSharedStrings_Export table;
  const auto fragment = [](int aNumber) { return "<t>text " + std::to_string(aNumber) + "</t>"; };
  const int count = 60000;
  for (int i = 0; i < count; ++i) ASSERT_EQ(table.Add(fragment(i)), i);
  const std::string large(300 * 1024, 'L');
  EXPECT_EQ(table.Add(large), count);
  EXPECT_EQ(table.Add(""), count + 1);
  EXPECT_EQ(table.Add("<t>after</t>"), count + 2);
  for (int i = count - 1; i >= 0; i -= 7) ASSERT_EQ(table.Add(fragment(i)), i);
  EXPECT_EQ(table.Add(large), count);
  EXPECT_EQ(table.Add(""), count + 1);
  EXPECT_EQ(table.Count(), count + 3);
  for (int i = 0; i < count; i += 997) EXPECT_EQ(table.Get(i), fragment(i));
  EXPECT_EQ(table.Get(count), large);
  EXPECT_EQ(table.Get(count + 2), "<t>after</t>");
  EXPECT_THROW(table.Get(count + 3), EListError);
  EXPECT_THROW(table.Get(-1), EListError);
}

// Cell texts of the first store are known by their ids; texts of another store, private
// copies and plain fragments of the same text still find the same index. The table keeps
// the store it knows while the workbook's handle has gone.
TEST(SharedStrings, CellTextsOfAnyStoreShareTheIndexOfTheirFragment) {
  TWbTextStore::THandle first = TWbTextStore::Open();
  TWbTextStore::THandle second = TWbTextStore::Open();
  TWbTextRef a, b, c, other, loose, escaped;
  a.Set(u"x", first.get());
  b.Set(u"y", first.get());
  c.Set(u"x", first.get());
  other.Set(u"x", second.get());
  loose.Set(u"y", nullptr);
  escaped.Set(u"a<b", first.get());
  TWbXLSSharedStrings_Export table;
  EXPECT_EQ(table.Add(b), 0);
  first.reset();
  EXPECT_EQ(table.Add(a), 1);
  EXPECT_EQ(table.Add(c), 1);
  EXPECT_EQ(table.Get(0), "<t>y</t>");
  EXPECT_EQ(table.Add(other), 1);
  EXPECT_EQ(table.Add(loose), 0);
  EXPECT_EQ(table.Add("<t>x</t>"), 1);
  EXPECT_EQ(table.Add(escaped), 2);
  EXPECT_EQ(table.Get(2), "<t>a&lt;b</t>");
  EXPECT_EQ(table.Count(), 3);
}
