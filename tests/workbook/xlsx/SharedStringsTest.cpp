#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/SysUtils.h"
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
