#include "platform/win/WinBase.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// The computer name that a child process in a host-name namespace of its own reports once
// its host name is aHostName.
std::string ComputerNameUnder(const std::string& aHostName) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string answer = "no host-name namespace";
    char16_t buffer[64];
    uint32_t size = 64;
    if (::unshare(CLONE_NEWUTS) == 0 && ::sethostname(aHostName.data(), aHostName.size()) == 0)
      answer = GetComputerNameW(buffer, &size) ? StringToUtf8(std::u16string(buffer, size)) : "no name";
    const bool written = ::write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::string answer;
  char chunk[64];
  for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return answer;
}

}  // namespace

TEST(Names, TheComputerNameIsTheHostNameUpToItsFirstDotInCapitalsAtMost15Long) {
  const struct {
    const char* HostName;
    const char* ComputerName;
  } cases[] = {
      {"cutter", "CUTTER"},
      {"saw-02.plant.example.org", "SAW-02"},
      {"workshopcomputer7", "WORKSHOPCOMPUTE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComputerNameUnder(c.HostName), c.ComputerName) << c.HostName;
}

TEST(Names, ComeFromTheHostAndTheAccount) {
  char16_t buffer[512];
  uint32_t size = 512;
  ASSERT_TRUE(GetComputerNameW(buffer, &size));
  const std::u16string computer(buffer, size);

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
