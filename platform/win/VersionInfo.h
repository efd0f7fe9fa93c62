#pragma once
// Stand-in for the system's version resources: the product version that the build records
// in a module file, as an ELF note of owner "ProductVersion" (type 1) holding four 16-bit
// little-endian words major, minor, release, build.

#include <cstdint>
#include <string>

namespace win {

struct TProductVersion {
  uint16_t Major = 0;
  uint16_t Minor = 0;
  uint16_t Release = 0;
  uint16_t Build = 0;

  friend bool operator==(const TProductVersion&, const TProductVersion&) = default;
};

constexpr char ProductVersionNoteOwner[] = "ProductVersion";
constexpr uint32_t ProductVersionNoteType = 1;

// The version recorded in aFileName; 0.0.0.0 when the file cannot be read, is no ELF file
// of this machine's byte order, or holds no such record.
TProductVersion GetProductVersion(const std::u16string& aFileName);

}  // namespace win
