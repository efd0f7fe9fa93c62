#include "platform/win/VersionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using win::GetProductVersion;
using win::TProductVersion;

TProductVersion VersionOf(const std::string& aFile) { return GetProductVersion(Utf8ToString(aFile)); }

TEST(VersionInfo, ReadsTheRecordTheBuildEmbedded) {
  EXPECT_EQ(VersionOf(RK_VERSION_FIXTURE), (TProductVersion{1, 2, 3, 4}));
}

void Patch(std::vector<uint8_t>& aBytes, size_t aAt, uint64_t aValue, size_t aWidth) {
  for (size_t i = 0; i < aWidth; ++i) aBytes.at(aAt + i) = static_cast<uint8_t>(aValue >> (8 * i));
}

size_t OwnerAt(const std::vector<uint8_t>& aBytes) {
  static const char kOwner[] = "ProductVersion";
  const auto found = std::search(aBytes.begin(), aBytes.end(), kOwner, kOwner + sizeof kOwner);
  return static_cast<size_t>(found - aBytes.begin());
}

TEST(VersionInfo, DamagedOrForeignFilesHaveNoVersion) {
  const auto original = rktest::ReadBytes(RK_VERSION_FIXTURE);
  ASSERT_EQ(original[4], 2) << "a 64-bit ELF file";
  const size_t owner = OwnerAt(original);
  ASSERT_LT(owner, original.size());
  struct TCase { const char* what; std::function<void(std::vector<uint8_t>&)> damage; };
  const TCase cases[] = {
      {"cut inside the header", [](auto& b) { b.resize(40); }},
      {"cut inside the note", [owner](auto& b) { b.resize(owner + 4); }},
      {"program headers beyond the end", [](auto& b) { Patch(b, 32, 0x7FFFFFFFFFFFFF00u, 8); }},
      {"absurd number of program headers", [](auto& b) { Patch(b, 56, 0xFFFF, 2); }},
      {"program header entries too small", [](auto& b) { Patch(b, 54, 8, 2); }},
      {"note name size beyond the segment", [owner](auto& b) { Patch(b, owner - 12, 0xFFFFFFF0u, 4); }},
      {"note description size beyond the segment", [owner](auto& b) { Patch(b, owner - 8, 0xFFFFFFF0u, 4); }},
      {"other byte order", [](auto& b) { b[5] = 2; }},
      {"no ELF magic", [](auto& b) { b[1] = 'X'; }},
      {"another owner", [owner](auto& b) { b[owner] = 'Q'; }},
  };
  rktest::TTempDir dir;
  for (const TCase& c : cases) {
    auto bytes = original;
    c.damage(bytes);
    rktest::WriteBytes(dir.File("damaged.so"), bytes);
    EXPECT_EQ(VersionOf(dir.File("damaged.so")), TProductVersion{}) << c.what;
  }
  rktest::WriteText(dir.File("text.txt"), "no ELF");
  EXPECT_EQ(VersionOf(dir.File("text.txt")), TProductVersion{});
  EXPECT_EQ(VersionOf(dir.File("missing.so")), TProductVersion{});
  EXPECT_EQ(VersionOf(dir.Path()), TProductVersion{}) << "a folder";
  EXPECT_EQ(GetProductVersion(u""), TProductVersion{});
}

}  // namespace
