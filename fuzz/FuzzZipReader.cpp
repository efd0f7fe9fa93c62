// The archive reader over the input: opening it, extracting every entry to a buffer, all of
// them into a folder that holds a planted link, and deleting the first entry of an archive
// it accepted. It fails only with the archive's, the streams' or zlib's own errors; what it
// extracts has the size and CRC-32 its entry declares; extraction writes nothing outside
// its folder, makes no link and no file larger than its entry; an accepted archive saves
// without its first entry and opens again.

#include <zlib.h>

#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "workbook/zip/WbZip.h"

namespace fs = std::filesystem;

namespace {

// Larger claims are not extracted to disk, to keep runs fast.
constexpr int64_t MaxExtractedBytes = 4 << 20;

template <typename TAction>
bool OwnErrorsOnly(TAction aAction) {
  try {
    aAction();
    return true;
  } catch (const EWbZipException&) {
  } catch (const EStreamError&) {
  } catch (const EZLibError&) {
  }
  return false;
}

void ExtractEachToBuffer(TWbZipArchive& aArchive) {
  for (int32_t i = 0; i < aArchive.FileCount(); ++i) {
    std::vector<uint8_t> buffer;
    if (!OwnErrorsOnly([&] { aArchive.ExtractToBuffer(i, buffer); })) continue;
    const TWbZipHeader& header = aArchive.GetFileInfo(i);
    rkfuzz::Check(static_cast<int64_t>(buffer.size()) == header.UncompressedSize(), "an entry read short or long");
    rkfuzz::Check(crc32_z(0, buffer.data(), buffer.size()) == header.CRC32(), "an entry read with a wrong CRC-32");
  }
}

void ExtractAllBesideALink(TWbZipArchive& aArchive) {
  int64_t total = 0, largest = 0;
  for (int32_t i = 0; i < aArchive.FileCount(); ++i) {
    const int64_t size = aArchive.GetFileInfo(i).UncompressedSize();
    total += std::min(size, MaxExtractedBytes + 1);
    largest = std::max(largest, size);
  }
  if (total > MaxExtractedBytes) return;
  static const fs::path root = StringToUtf8(rkfuzz::ScratchFileName("extract"));
  fs::remove_all(root);
  fs::create_directories(root / "outside");
  fs::create_directories(root / "target");
  fs::create_symlink(root / "outside", root / "target" / "link");
  OwnErrorsOnly([&] { aArchive.ExtractAll(Utf8ToString((root / "target").string())); });
  rkfuzz::Check(fs::is_empty(root / "outside"), "extraction wrote through the link");
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    if (path == root / "outside" || path == root / "target") continue;
    rkfuzz::Check(path.parent_path().string().rfind((root / "target").string(), 0) == 0,
                  "extraction wrote outside its folder");
    if (it->is_symlink()) {
      rkfuzz::Check(path == root / "target" / "link", "extraction made a link");
      continue;
    }
    rkfuzz::Check(it->is_directory() || it->is_regular_file(), "extraction made something but a folder or a file");
    rkfuzz::Check(!it->is_regular_file() || static_cast<int64_t>(it->file_size()) <= largest,
                  "extraction wrote a file larger than its entry");
  }
}

void DeleteFirstAndSave(const uint8_t* aData, size_t aSize, int32_t aCount) {
  TMemoryStream stream;
  stream.WriteBuffer(aData, static_cast<int64_t>(aSize));
  stream.SetPosition(0);
  const bool edited = OwnErrorsOnly([&] {
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmReadWrite);
    archive.Delete(0);
    archive.Close();
  });
  rkfuzz::Check(edited, "an archive read in full could not be edited");
  stream.SetPosition(0);
  int32_t count = -1;
  const bool reopened = OwnErrorsOnly([&] {
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmRead);
    count = archive.FileCount();
  });
  rkfuzz::Check(reopened && count == aCount - 1, "the edited archive did not open with one entry less");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TReadOnlyMemoryStream stream(aData, aSize);
  TWbZipArchive archive;
  if (!OwnErrorsOnly([&] { archive.OpenStream(stream, TWbZipMode::zmRead); })) return 0;
  ExtractEachToBuffer(archive);
  ExtractAllBesideALink(archive);
  if (archive.FileCount() > 0) DeleteFirstAndSave(aData, aSize, archive.FileCount());
  return 0;
}
