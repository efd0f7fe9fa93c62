#include "platform/win/VersionInfo.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace win {
namespace {

// Notes larger than this are no version record; reading them would only cost memory.
constexpr uint64_t kMaxNoteSegment = 1 << 20;
constexpr uint16_t kMaxProgramHeaders = 4096;

class TFile {
public:
  explicit TFile(const std::string& aName) : theHandle(::open(aName.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (theHandle >= 0 && ::fstat(theHandle, &info) == 0 && S_ISREG(info.st_mode))
      theSize = static_cast<uint64_t>(info.st_size);
  }
  ~TFile() {
    if (theHandle >= 0) ::close(theHandle);
  }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  // Exactly aCount bytes at aOffset, or nothing when the file is shorter.
  bool ReadAt(uint64_t aOffset, void* aBuffer, uint64_t aCount) const {
    if (aOffset > theSize || aCount > theSize - aOffset) return false;
    auto* out = static_cast<uint8_t*>(aBuffer);
    while (aCount > 0) {
      const ssize_t n = ::pread(theHandle, out, aCount, static_cast<off_t>(aOffset));
      if (n <= 0) return false;
      out += n;
      aOffset += static_cast<uint64_t>(n);
      aCount -= static_cast<uint64_t>(n);
    }
    return true;
  }

private:
  int theHandle;
  uint64_t theSize = 0;
};

struct TSegment {
  uint64_t Offset;
  uint64_t Size;
  uint64_t Align;
};

template <class Ehdr, class Phdr>
std::vector<TSegment> NoteSegments(const TFile& aFile) {
  Ehdr header{};
  if (!aFile.ReadAt(0, &header, sizeof header)) return {};
  if (header.e_phentsize < sizeof(Phdr) || header.e_phnum > kMaxProgramHeaders) return {};
  std::vector<TSegment> notes;
  for (uint16_t i = 0; i < header.e_phnum; ++i) {
    Phdr program{};
    if (!aFile.ReadAt(header.e_phoff + uint64_t{i} * header.e_phentsize, &program, sizeof program))
      return {};
    if (program.p_type == PT_NOTE) notes.push_back({program.p_offset, program.p_filesz, program.p_align});
  }
  return notes;
}

uint64_t AlignUp(uint64_t aValue, uint64_t aAlign) { return (aValue + aAlign - 1) / aAlign * aAlign; }

std::optional<TProductVersion> VersionInNotes(const std::vector<uint8_t>& aBytes, uint64_t aAlign) {
  constexpr std::string_view owner(ProductVersionNoteOwner, sizeof ProductVersionNoteOwner);
  uint64_t at = 0;
  while (aBytes.size() - at >= 12) {
    uint32_t word[3];
    std::memcpy(word, aBytes.data() + at, sizeof word);
    const uint64_t nameAt = at + 12;
    const uint64_t descAt = nameAt + AlignUp(word[0], aAlign);
    const uint64_t next = descAt + AlignUp(word[1], aAlign);
    if (descAt > aBytes.size() || next > aBytes.size()) return std::nullopt;
    const std::string_view name(reinterpret_cast<const char*>(aBytes.data() + nameAt), word[0]);
    if (word[2] == ProductVersionNoteType && name == owner && word[1] == 8) {
      uint16_t parts[4];
      std::memcpy(parts, aBytes.data() + descAt, sizeof parts);
      return TProductVersion{parts[0], parts[1], parts[2], parts[3]};
    }
    at = next;
  }
  return std::nullopt;
}

std::vector<TSegment> NoteSegmentsOf(const TFile& aFile) {
  unsigned char ident[EI_NIDENT] = {};
  if (!aFile.ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return {};
  const bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  if (ident[EI_DATA] != (littleEndian ? ELFDATA2LSB : ELFDATA2MSB)) return {};
  if (ident[EI_CLASS] == ELFCLASS64) return NoteSegments<Elf64_Ehdr, Elf64_Phdr>(aFile);
  if (ident[EI_CLASS] == ELFCLASS32) return NoteSegments<Elf32_Ehdr, Elf32_Phdr>(aFile);
  return {};
}

}  // namespace

TProductVersion GetProductVersion(const std::u16string& aFileName) {
  const std::optional<std::string> name = StringToUtf8Strict(aFileName);
  if (!name || name->empty()) return {};
  const TFile file(*name);
  for (const TSegment& segment : NoteSegmentsOf(file)) {
    if (segment.Size > kMaxNoteSegment) continue;
    std::vector<uint8_t> bytes(segment.Size);
    if (!file.ReadAt(segment.Offset, bytes.data(), segment.Size)) continue;
    if (auto version = VersionInNotes(bytes, segment.Align == 8 ? 8 : 4)) return *version;
  }
  return {};
}

}  // namespace win
