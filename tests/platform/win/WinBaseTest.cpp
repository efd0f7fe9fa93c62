#include "platform/win/WinBase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "platform/rtl/SysUtils.h"
#include "platform/win/WinError.h"

using namespace win;

TEST(MulDiv, RoundsHalvesAwayFromZeroIn64Bits) {
  struct {
    int32_t number, numerator, denominator, result;
  } cases[] = {
      {300, 96, 144, 200},       {200, 144, 96, 300},         {5, 1, 2, 3},          {-5, 1, 2, -3},
      {5, -1, 2, -3},            {-5, -1, -2, -3},            {7, 1, 3, 2},          {8, 1, 3, 3},
      {-7, 1, 3, -2},            {1, 1, 0, -1},               {0, 5, 7, 0},          {65536, 65536, 65536, 65536},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},           {INT32_MAX, 2, 1, -1}, {INT32_MIN, 1, 1, INT32_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(LastError, IsKeptPerThreadAndHasEnglishTexts) {
  SetLastError(ERROR_ACCESS_DENIED);
  uint32_t other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  std::u16string text;
  ASSERT_TRUE(FormatSystemMessage(5, 0x400, text));
  EXPECT_EQ(text, u"Access is denied.\r\n");
  ASSERT_TRUE(FormatSystemMessage(2, 0x400, text));
  EXPECT_EQ(text, u"The system cannot find the file specified.\r\n");
  EXPECT_FALSE(FormatSystemMessage(0xDEADBEEF, 0x400, text));
}

TEST(Names, ComeFromTheHostAndTheAccount) {
  char16_t buffer[512];
  uint32_t size = 512;
  ASSERT_TRUE(GetComputerNameW(buffer, &size));
  const std::u16string computer(buffer, size);
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  std::string expected(host);
  expected = expected.substr(0, std::min<size_t>(expected.find('.'), 15));
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(StringToUtf8(computer), expected);

  size = 512;
  ASSERT_TRUE(GetUserNameExW(NameSamCompatible, buffer, &size));
  const std::u16string user(buffer, size);
  EXPECT_EQ(user.substr(0, computer.size() + 1), computer + u"\\");
  EXPECT_GT(user.size(), computer.size() + 1);

  // Too small a buffer asks for more.
  size = 2;
  EXPECT_FALSE(GetUserNameExW(NameSamCompatible, buffer, &size));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(size, user.size() + 1);

  char narrow[512];
  size = 512;
  ASSERT_TRUE(GetUserNameExA(NameUniqueId, narrow, &size));
  const std::string guid(narrow, size);
  ASSERT_EQ(guid.size(), 38u);
  EXPECT_EQ(guid.front(), '{');
  EXPECT_EQ(guid[9], '-');
  EXPECT_EQ(guid.back(), '}');
  size = 512;
  ASSERT_TRUE(GetUserNameExW(NameUniqueId, buffer, &size));
  EXPECT_EQ(StringToUtf8(std::u16string(buffer, size)), guid);

  size = 512;
  EXPECT_FALSE(GetUserNameExW(99, buffer, &size));
  EXPECT_EQ(GetLastError(), ERROR_NONE_MAPPED);
}
