/*
 * Ends a run on a broken check and gives the fuzz targets file names to hand to readers and
 * writers. Input goes into an anonymous memory file that lives as long as its object, while
 * scratch names share one folder per process, made on first use and removed at exit.
 */
#include "fuzz/FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/rtl/SysUtils.h"

namespace rkfuzz {

void Fail(const char* aWhat) {
  std::fprintf(stderr, "FINDING: %s\n", aWhat);
  std::abort();
}

TMemoryFile::TMemoryFile(const uint8_t* aData, size_t aSize) : theHandle(memfd_create("input", 0)) {
  Check(theHandle >= 0, "memfd_create failed");
  size_t done = 0;
  // write may take fewer bytes than asked, so the rest is offered again; an empty input skips the
  // loop.
  while (done < aSize) {
    const ssize_t written = write(theHandle, aData + done, aSize - done);
    Check(written > 0, "writing the memory file failed");
    done += static_cast<size_t>(written);
  }
  // Opening this name gives a new file description that starts at offset 0, so theHandle need not
  // be rewound after the writes.
  theName = Utf8ToString("/proc/self/fd/" + std::to_string(theHandle));
}

TMemoryFile::~TMemoryFile() { close(theHandle); }

namespace {

std::filesystem::path MakeScratchFolder() {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  std::filesystem::path base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  std::string pattern = (base / "rkfuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
  // afterwards.
  Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
  return pattern;
}

struct TScratch {
  std::filesystem::path Folder = MakeScratchFolder();
  ~TScratch() {
    std::error_code error;
    // The error_code form does not throw on a file system error, which in a destructor would end
    // the process.
    std::filesystem::remove_all(Folder, error);
  }
};

}  // namespace

std::u16string ScratchFileName(const char* aName) {
  static const TScratch scratch;
  return Utf8ToString((scratch.Folder / aName).string());
}

}  // namespace rkfuzz
