/*
 * Checks the conversion between TDateTime, a count of days since 1899-12-30 with the time as
 * fraction, and the packed 32-bit file date, and then the reading of a file's age.
 */
#include <gtest/gtest.h>

#include "platform/rtl/DateUtils.h"
#include "tests/support/TestSupport.h"

TEST(DateUtils, FileDatesClampToTheYearsTheFormatHolds) {
  const struct {
    TDateTime Value;
    uint32_t FileDate;
  } cases[] = {
      {EncodeDateTime(1980, 1, 1, 0, 0, 0), 0x00210000},
      {EncodeDateTime(1979, 12, 31, 23, 59, 59), 0x00210000},
      {EncodeDateTime(1900, 6, 1, 12, 0, 0), 0x00210000},
      {EncodeDateTime(2107, 12, 31, 23, 59, 59), 0xFF9FBF7D},
      {EncodeDateTime(2200, 1, 1, 0, 0, 0), 0xFF9FBF7D},
      {EncodeDateTime(2024, 2, 29, 13, 45, 31), (44u << 25 | 2u << 21 | 29u << 16) | (13u << 11 | 45u << 5 | 15u)},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeToFileDate(c.Value), c.FileDate) << c.Value;
  EXPECT_EQ(FileDateToDateTime(DateTimeToFileDate(EncodeDateTime(2024, 2, 29, 13, 45, 30))),
            EncodeDateTime(2024, 2, 29, 13, 45, 30));
  int y, m, d, h, n, s;
  DecodeDateTime(EncodeDateTime(1899, 12, 30, 6, 0, 0), y, m, d, h, n, s);
  EXPECT_EQ(std::vector<int>({y, m, d, h, n, s}), std::vector<int>({1899, 12, 30, 6, 0, 0}));
  EXPECT_EQ(EncodeDateTime(1899, 12, 30, 12, 0, 0), 0.5);
}

TEST(DateUtils, FileAgeReadsTheLastWriteTime) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("f"), "x");
  TDateTime age = 0;
  ASSERT_TRUE(FileAge(dir.File16("f"), age));
  // One minute, as a fraction of a day, is allowed between writing the file and reading the clock.
  EXPECT_NEAR(age, Now(), 1.0 / 24 / 60);
  EXPECT_FALSE(FileAge(dir.File16("missing"), age));
}
