#pragma once
// What the fuzz targets share: a check that stops the run as a finding, and files the
// readers can open by name without touching the disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rkfuzz {

// A broken promise of a reader: printed, then aborted so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* aWhat);
inline void Check(bool aHolds, const char* aWhat) {
  if (!aHolds) Fail(aWhat);
}

// The input as a file held in memory, named by its /proc path while the object lives.
class TMemoryFile {
public:
  TMemoryFile(const uint8_t* aData, size_t aSize);
  ~TMemoryFile();
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  const std::u16string& Name() const { return theName; }

private:
  int theHandle;
  std::u16string theName;
};

// A file name in a folder of this process's own on a memory file system where it can,
// removed with the folder at exit. Writers may create and rename files beside it.
std::u16string ScratchFileName(const char* aName);

}  // namespace rkfuzz
