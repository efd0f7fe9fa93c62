// The version the plug-in reports comes from the record the build put in its file.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "lib/hx/HxApplication.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// Four zeros stand for "no version found", so TVersion{} is the expected value for a file without
// a record.
struct TVersion {
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  bool operator==(const TVersion&) const = default;
};

TVersion VersionOf(const std::string& aFile) {
  TVersion v;
  THxApplication::GetProductVersion(Utf8ToString(aFile), v.major, v.minor, v.release, v.build);
  return v;
}

// The description bytes of the ProductVersion note as readelf prints them.
TVersion VersionByReadelf(const std::string& aFile) {
  std::string output;
  EXPECT_EQ(rktest::RunCommand("readelf -n --wide '" + aFile + "'", &output), 0);
  const size_t owner = output.find("ProductVersion");
  // Searching from the owner's name on skips the data of any note printed before it.
  const size_t data = output.find("description data:", owner);
  EXPECT_NE(data, std::string::npos) << output;
  // 17 is the length of "description data:", so the stream starts at the first byte.
  std::istringstream bytes(output.substr(data + 17));
  uint16_t words[4] = {};
  for (auto& word : words) {
    unsigned low = 0, high = 0;
    bytes >> std::hex >> low >> high;
    // The record stores the low byte first: the bytes 01 00 give 1, and 00 01 would give 256.
    word = static_cast<uint16_t>(low | (high << 8));
  }
  return {words[0], words[1], words[2], words[3]};
}

TEST(PluginVersion, IsTheRecordThatReadelfShows) {
  const TVersion expected = VersionByReadelf(RK_PLUGIN_LIBRARY);
  EXPECT_EQ(VersionOf(RK_PLUGIN_LIBRARY), expected);
  EXPECT_EQ(expected, (TVersion{1, 0, 0, 0}));
}

TEST(PluginVersion, APrefixOfTheFileHasNoneOrTheTrueVersion) {
  const std::vector<uint8_t> library = rktest::ReadBytes(RK_PLUGIN_LIBRARY);
  const TVersion truth = VersionOf(RK_PLUGIN_LIBRARY);
  rktest::TTempDir dir;
  const std::string file = dir.File("prefix.so");
  // Every length through the file header, the program headers and the record, then lengths
  // across the rest.
  const std::string owner = "ProductVersion";
  // std::search returns the end when the name is absent, which makes record equal to the size and
  // fails the check below.
  const size_t record = std::search(library.begin(), library.end(), owner.begin(), owner.end()) - library.begin();
  ASSERT_LT(record, library.size());
  const size_t detailed = std::min(library.size(), record + 64);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= detailed; ++n) lengths.push_back(n);
  // At most eleven more lengths follow; the added 1 keeps the step above zero. The full size is
  // pushed separately because this loop stops short of it.
  for (size_t n = detailed; n < library.size(); n += library.size() / 11 + 1) lengths.push_back(n);
  lengths.push_back(library.size());
  bool sawTruth = false;
  for (size_t n : lengths) {
    rktest::WriteBytes(file, std::vector<uint8_t>(library.begin(), library.begin() + static_cast<ptrdiff_t>(n)));
    const TVersion v = VersionOf(file);
    // A cut file must never yield a version read in part, such as a right major number with a
    // wrong build.
    ASSERT_TRUE(v == TVersion{} || v == truth) << n;
    // Without this a reader that found nothing at any length would also pass.
    sawTruth = sawTruth || v == truth;
  }
  EXPECT_TRUE(sawTruth);
  rktest::WriteText(file, "a text file, no module\n");
  EXPECT_EQ(VersionOf(file), TVersion{});
}

}  // namespace
