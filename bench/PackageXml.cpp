/*
 * Turns the bytes of a ZIP archive into one string of its decompressed entries. The end record is
 * searched from the back, it leads to the central directory, and each directory entry leads to a
 * local header and the data behind it. Header fields are read through a bounds-checked reader, and
 * a structure that cannot be followed ends in a runtime_error, not in a partial result.
 */
#include "bench/PackageXml.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace bench {

namespace {

struct TReader {
  // Only a reference: the archive string must outlive the reader.
  const std::string& Bytes;

  uint64_t Le(size_t aAt, int aWidth) const {
    if (aAt + aWidth > Bytes.size()) throw std::runtime_error("ZIP record beyond the end");
    uint64_t value = 0;
    // Runs from the highest byte down, so the bytes 50 4B 01 02 read as 0x02014b50. The cast keeps
    // bytes above 0x7F from being sign-extended.
    for (int i = aWidth - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[aAt + i]);
    return value;
  }
};

size_t FindEndRecord(const TReader& aZip) {
  const std::string& bytes = aZip.Bytes;
  if (bytes.size() < 22) throw std::runtime_error("not a ZIP archive");
  // The fixed part of the record is 22 bytes and its comment at most 65535, hence the limit of
  // 65557. The test for 0 must come before the decrement, as an unsigned position would wrap.
  for (size_t at = bytes.size() - 22;; --at) {
    if (aZip.Le(at, 4) == 0x06054b50) return at;
    if (at == 0 || bytes.size() - at > 65557) break;
  }
  throw std::runtime_error("no end of central directory");
}

// Entry count and central directory offset, from the Zip64 end record when there is one.
void CentralDirectory(const TReader& aZip, uint64_t& aCount, uint64_t& aOffset) {
  const size_t end = FindEndRecord(aZip);
  aCount = aZip.Le(end + 10, 2);
  aOffset = aZip.Le(end + 16, 4);
  // The Zip64 locator is 20 bytes long and stands directly before the end record; the position of
  // the Zip64 end record is at its offset 8, which is end - 12.
  if (end >= 20 && aZip.Le(end - 20, 4) == 0x07064b50) {
    const size_t end64 = aZip.Le(end - 12, 8);
    aCount = aZip.Le(end64 + 32, 8);
    aOffset = aZip.Le(end64 + 48, 8);
  }
}

std::string Inflate(const std::string& aData, uint64_t aSize, int aMethod) {
  if (aMethod == 0) return aData;
  if (aMethod != 8) throw std::runtime_error("unknown compression method");
  std::string out(aSize, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aData.data()));
  z.avail_in = static_cast<uInt>(aData.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.total_out != aSize) throw std::runtime_error("bad deflate data");
  return out;
}

}  // namespace

std::string PackageXml(const std::string& aZipBytes) {
  const TReader zip{aZipBytes};
  uint64_t count = 0, at = 0;
  CentralDirectory(zip, count, at);
  std::string xml;
  for (uint64_t i = 0; i < count; ++i) {
    if (zip.Le(at, 4) != 0x02014b50) throw std::runtime_error("bad central directory");
    const int method = static_cast<int>(zip.Le(at + 10, 2));
    uint64_t packed = zip.Le(at + 20, 4), size = zip.Le(at + 24, 4), local = zip.Le(at + 42, 4);
    const uint64_t nameLength = zip.Le(at + 28, 2), extraLength = zip.Le(at + 30, 2);
    // Zip64 extra field: the 0xFFFFFFFF fields follow in the order size, packed, offset.
    for (uint64_t e = at + 46 + nameLength; e < at + 46 + nameLength + extraLength;) {
      const uint64_t id = zip.Le(e, 2), length = zip.Le(e + 2, 2);
      uint64_t field = e + 4;
      if (id == 1) {
        // Only saturated fields are present in the extra field, so the position moves on only past
        // those: with size and offset saturated but not packed, the offset is read 8 bytes in.
        if (size == 0xFFFFFFFF) size = zip.Le(field, 8), field += 8;
        if (packed == 0xFFFFFFFF) packed = zip.Le(field, 8), field += 8;
        if (local == 0xFFFFFFFF) local = zip.Le(field, 8);
      }
      e += 4 + length;
    }
    // The local header has name and extra lengths of its own, which can differ from those in the
    // directory.
    const uint64_t data = local + 30 + zip.Le(local + 26, 2) + zip.Le(local + 28, 2);
    if (data + packed > aZipBytes.size()) throw std::runtime_error("entry beyond the end");
    xml += Inflate(aZipBytes.substr(data, packed), size, method);
    at += 46 + nameLength + extraLength + zip.Le(at + 32, 2);
  }
  return xml;
}

}  // namespace bench
