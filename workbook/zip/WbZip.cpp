/*
 * Reads, writes and edits zip archives on a stream. Opening finds the end record, loads the
 * central directory into a header list and a name index, and checks the entries for overlap. A new
 * entry starts where the data ends, over any old directory: a provisional local header, the data,
 * then the header again with its final values. Deleting moves later data down over the gap, and
 * saving writes directory and end records behind the data. Entry offsets count from where the
 * archive starts in the stream. Extraction takes sizes and CRC-32 from the directory and checks
 * the data against them.
 */
#include "workbook/zip/WbZip.h"

#include <zlib.h>

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/rtl/FileKind.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"

namespace {

// The signatures are numbers whose little-endian bytes stand in the file: 0x06054B50 is written as
// 50 4B 05 06, the same four bytes that FindEndOfCentralDirectory searches for as text.
constexpr uint32_t LocalHeaderSignature = 0x04034B50;
constexpr uint32_t CentralHeaderSignature = 0x02014B50;
constexpr uint32_t Zip64EndSignature = 0x06064B50;
constexpr uint32_t Zip64LocatorSignature = 0x07064B50;
constexpr uint32_t EndSignature = 0x06054B50;
// A field with all bits set says that the real value stands in Zip64 data, so a value of exactly
// this size needs Zip64 as well.
constexpr int64_t Max32 = 0xFFFFFFFF;
constexpr uint32_t Max16 = 0xFFFF;
constexpr uint16_t Zip64Tag = 0x0001;
constexpr uint16_t FlagUTF8 = 0x0800;
constexpr uint16_t FlagEncrypted = 0x0001;
constexpr size_t MaxFieldBytes = 65535;
constexpr int64_t CopyChunk = 16384;
constexpr int64_t ExtractChunk = 1 << 20;
// An end record with the longest comment.
constexpr int64_t EndSearchDepth = 22 + 65535;
constexpr int64_t EndSearchWindow = 1027;
constexpr int64_t LocalHeaderFixedSize = 30;
constexpr int64_t CentralHeaderFixedSize = 46;
// Deflate gives at most 1032 bytes for one.
constexpr int64_t MaxDeflateRatio = 1032;
// Where a Zip64 block holds a field of the header.
constexpr uint8_t Zip64Uncompressed = 1, Zip64Compressed = 2, Zip64Offset = 4, Zip64Disk = 8;

EWbZipException ReadError() { return EWbZipException(u"Error reading zip file"); }

// Little-endian record bytes.
class TRecord {
public:
  TRecord& U16(uint32_t aValue) { return Put(aValue, 2); }
  // Takes 64 bits but keeps the low 32, so a larger value has to be clamped by the caller.
  TRecord& U32(uint64_t aValue) { return Put(aValue, 4); }
  TRecord& U64(uint64_t aValue) { return Put(aValue, 8); }
  TRecord& Bytes(const std::string& aBytes) {
    theBytes += aBytes;
    return *this;
  }
  const std::string& Data() const { return theBytes; }
  void WriteTo(TStream& aStream) const {
    if (aStream.Write(theBytes.data(), static_cast<int64_t>(theBytes.size())) != static_cast<int64_t>(theBytes.size()))
      throw EWbZipException(u"Error writing zip file");
  }

private:
  // Lowest byte first: U16(0x1234) appends 0x34 and then 0x12.
  TRecord& Put(uint64_t aValue, int aBytes) {
    for (int i = 0; i < aBytes; ++i) theBytes += static_cast<char>(aValue >> (8 * i) & 0xFF);
    return *this;
  }
  std::string theBytes;
};

// Turns a value that does not fit into the Zip64 mark: 5,000,000,000 becomes 0xFFFFFFFF, while
// 1000 stays 1000.
uint32_t Clamp32(int64_t aValue) { return aValue >= Max32 ? uint32_t(Max32) : static_cast<uint32_t>(aValue); }
uint32_t Clamp16(uint64_t aValue) { return aValue >= Max16 ? Max16 : static_cast<uint32_t>(aValue); }

bool NeedsUTF8(const std::u16string& aText) {
  return std::any_of(aText.begin(), aText.end(), [](char16_t c) { return c > 0x7F; });
}

// The extra field with every Zip64 block replaced by aZip64 (appended when there was none),
// or, for an empty aZip64, dropped.
std::string ReplaceZip64Blocks(const std::string& aExtra, const std::string& aZip64) {
  std::string result;
  bool replaced = false;
  size_t at = 0;
  // A block is a tag, a size and that many bytes, so a tail of fewer than 4 bytes is no block and
  // is dropped. The subtraction is unsigned, so no block may claim more than the field holds;
  // ReadExtraField refuses such blocks when a directory is loaded.
  while (aExtra.size() - at >= 4) {
    const uint16_t tag = uint8_t(aExtra[at]) | uint8_t(aExtra[at + 1]) << 8;
    const size_t size = uint8_t(aExtra[at + 2]) | uint8_t(aExtra[at + 3]) << 8;
    if (tag != Zip64Tag) {
      result += aExtra.substr(at, 4 + size);
    } else {
      result += aZip64;
      replaced = true;
    }
    at += 4 + size;
  }
  return replaced ? result : result + aZip64;
}

std::string ExtraWithoutZip64(const std::string& aExtra) { return ReplaceZip64Blocks(aExtra, {}); }

// Names and comments have 16-bit lengths in the records; a longer text would be written with a
// wrong length, and readers would lose their place after it. Encoded bytes count, not characters:
// 40,000 characters of two bytes each are too many.
void CheckFieldLength(const std::string& aBytes, const std::u16string& aText) {
  if (aBytes.size() > MaxFieldBytes) throw EWbZipException(Format(u"Text too long for a zip field: %s", aText));
}

// ---- reading ----

// Exactly aCount bytes, however the stream hands them out; "Error reading zip file" when it
// has fewer.
std::string ReadExactly(TStream& aStream, int64_t aCount) {
  std::string bytes(static_cast<size_t>(aCount), '\0');
  for (int64_t done = 0; done < aCount;) {
    const int64_t count = aStream.Read(bytes.data() + done, aCount - done);
    if (count <= 0) throw ReadError();
    done += count;
  }
  return bytes;
}

uint32_t ReadSignature(TStream& aStream) {
  const std::string bytes = ReadExactly(aStream, 4);
  return uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 | uint32_t(uint8_t(bytes[2])) << 16 |
         uint32_t(uint8_t(bytes[3])) << 24;
}

// Little-endian fields taken one after another from record bytes; a field past the end is
// "Error reading zip file".
class TFieldReader {
public:
  explicit TFieldReader(std::string aBytes) : theBytes(std::move(aBytes)) {}
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  uint64_t U64() { return Take(8); }
  std::string Bytes(size_t aCount) {
    // Compared with what is left instead of added to theAt, so that a huge count cannot wrap
    // around.
    if (aCount > Left()) throw ReadError();
    theAt += aCount;
    return theBytes.substr(theAt - aCount, aCount);
  }
  size_t Left() const { return theBytes.size() - theAt; }

private:
  uint64_t Take(size_t aCount) {
    if (aCount > Left()) throw ReadError();
    uint64_t value = 0;
    for (size_t i = 0; i < aCount; ++i) value |= uint64_t(uint8_t(theBytes[theAt + i])) << (8 * i);
    theAt += aCount;
    return value;
  }
  std::string theBytes;
  size_t theAt = 0;
};

// Works on the raw bytes, which is right for UTF-8 too, since no byte of a multi-byte character
// has the value of a backslash.
std::string ConvertBackslashes(std::string aBytes) {
  std::replace(aBytes.begin(), aBytes.end(), '\\', '/');
  return aBytes;
}

// Each byte above 0x7F becomes a question mark, so the original cannot be recovered from the text.
// This is why directory headers and the archive comment keep their raw bytes beside it.
std::u16string AsciiText(const std::string& aBytes) {
  std::u16string text;
  for (char c : aBytes) text += uint8_t(c) > 0x7F ? u'?' : char16_t(c);
  return text;
}

std::u16string DecodeText(const std::string& aBytes, bool aUtf8) {
  return aUtf8 ? Utf8ToString(aBytes) : AsciiText(aBytes);
}

// The archive comment has no flag: UTF-8 where it is well-formed UTF-8, else ASCII.
std::u16string DecodeComment(const std::string& aBytes) {
  const std::u16string text = Utf8ToString(aBytes);
  // The round trip is the test: only bytes that come back unchanged are taken as UTF-8.
  return StringToUtf8(text) == aBytes ? text : AsciiText(aBytes);
}

class TWbZipEndOfCentralHeader {
public:
  uint32_t DiskNumber = 0;
  uint32_t CentralDirStartDisk = 0;
  int64_t NumEntriesThisDisk = 0;
  int64_t CentralDirEntries = 0;
  int64_t CentralDirSize = 0;
  int64_t CentralDirOffset = 0;
  std::u16string Comment;
  std::string RawComment;
  // Stream position of the record's signature.
  int64_t Position = 0;

  // Serves both directions. On reading, a field with all bits set asks for the Zip64 record; on
  // saving, a value too large for its field makes that record necessary. 65535 entries already
  // count as too many.
  bool IsZip64() const {
    return DiskNumber >= Max16 || CentralDirStartDisk >= Max16 || NumEntriesThisDisk >= Max16 ||
           CentralDirEntries >= Max16 || CentralDirSize >= Max32 || CentralDirOffset >= Max32;
  }

  // The bytes after the signature.
  void LoadFromStream(TStream& aStream) {
    TFieldReader fields(ReadExactly(aStream, 18));
    DiskNumber = fields.U16();
    CentralDirStartDisk = fields.U16();
    NumEntriesThisDisk = fields.U16();
    CentralDirEntries = fields.U16();
    CentralDirSize = fields.U32();
    CentralDirOffset = fields.U32();
    RawComment = ReadExactly(aStream, fields.U16());
    Comment = DecodeComment(RawComment);
  }

  // The Zip64 record after its signature: it holds the values the end record marks.
  void LoadZip64FromStream(TStream& aStream) {
    // After the signature come 12 bytes that are skipped, two 32-bit fields and four 64-bit
    // fields, 52 in all.
    TFieldReader fields(ReadExactly(aStream, 52));
    fields.Bytes(12);  // record size, versions
    const uint32_t diskNumber = fields.U32(), startDisk = fields.U32();
    const auto entriesThisDisk = static_cast<int64_t>(fields.U64()), entries = static_cast<int64_t>(fields.U64());
    const auto size = static_cast<int64_t>(fields.U64()), offset = static_cast<int64_t>(fields.U64());
    // A field that is not marked keeps the value from the end record. A 64-bit value beyond
    // int64_t has become negative by the cast and is refused in LoadCentralDirectory.
    if (DiskNumber == Max16) DiskNumber = diskNumber;
    if (CentralDirStartDisk == Max16) CentralDirStartDisk = startDisk;
    if (NumEntriesThisDisk == Max16) NumEntriesThisDisk = entriesThisDisk;
    if (CentralDirEntries == Max16) CentralDirEntries = entries;
    if (CentralDirSize == Max32) CentralDirSize = size;
    if (CentralDirOffset == Max32) CentralDirOffset = offset;
  }
};

// The Zip64 record that the locator in front of the end record points at; without a locator
// the end record stands.
void LoadZip64EndRecord(TStream& aStream, int64_t aStart, TWbZipEndOfCentralHeader& aEnd) {
  constexpr int64_t LocatorSize = 20, Zip64EndSize = 56;
  if (aEnd.Position - LocatorSize < aStart) return;
  aStream.SetPosition(aEnd.Position - LocatorSize);
  TFieldReader locator(ReadExactly(aStream, LocatorSize));
  if (locator.U32() != Zip64LocatorSignature) return;
  locator.U32();  // disk
  const uint64_t offset = locator.U64();
  // The record lies in front of its locator.
  const int64_t room = aEnd.Position - LocatorSize - Zip64EndSize - aStart;
  // room is the largest offset at which a 56-byte record still ends in front of the locator. With
  // the end record at 1000 and the archive at 0 it is 1000 - 20 - 56 = 924. The comparison is
  // unsigned, so a negative room has to be ruled out first.
  if (room < 0 || offset > static_cast<uint64_t>(room)) throw EReadError(u"Stream read error");
  aStream.SetPosition(aStart + static_cast<int64_t>(offset));
  if (ReadSignature(aStream) != Zip64EndSignature) throw EReadError(u"Stream read error");
  aEnd.LoadZip64FromStream(aStream);
}

// The end record nearest to the end of the stream, searched back over the longest comment;
// false when there is none.
bool FindEndOfCentralDirectory(TStream& aStream, int64_t aStart, TWbZipEndOfCentralHeader& aEnd) {
  const int64_t size = aStream.GetSize();
  const int64_t depth = std::min(size - aStart, EndSearchDepth);
  // Consecutive windows overlap by 4 bytes, so that no signature falls between them.
  for (int64_t back = 4; back < depth;) {
    // Each round goes 1023 bytes further back and reads up to 1027. The first window covers the
    // last 1027 bytes; the second starts 2050 bytes before the end and reaches 4 bytes into the
    // first. Near the limit back is cut to depth, so the search never goes in front of the
    // archive.
    back = std::min(back + EndSearchWindow - 4, depth);
    const int64_t count = std::min(EndSearchWindow, back);
    aStream.SetPosition(size - back);
    const std::string bytes = ReadExactly(aStream, count);
    for (int64_t at = count - 4; at >= 0; --at) {
      if (bytes.compare(static_cast<size_t>(at), 4, "PK\x05\x06") != 0) continue;
      aEnd.Position = size - back + at;
      aStream.SetPosition(aEnd.Position + 4);
      aEnd.LoadFromStream(aStream);
      if (aEnd.IsZip64()) LoadZip64EndRecord(aStream, aStart, aEnd);
      return true;
    }
  }
  return false;
}

// Base of the stored entry streams: they read and write the archive stream directly.
class TCustomStoredStream : public TCustomZipStream {
public:
  // The current position becomes the entry's start, so the archive stream must already stand at
  // the entry's data.
  explicit TCustomStoredStream(TStream& aStream) : theStream(aStream), theStartPos(aStream.GetPosition()) {}
  virtual int64_t GetStoredSize() = 0;
  int64_t GetSize() override { return GetStoredSize(); }
  uint64_t GetTotalIn() override { return static_cast<uint64_t>(GetStoredSize()); }
  // The bytes pass through unchanged, so one figure serves for both totals, and it can be asked
  // for before Close.
  uint64_t GetTotalOut() override { return static_cast<uint64_t>(GetStoredSize()); }
  void Close() override {}

protected:
  TStream& theStream;
  int64_t theStartPos;
};

// Stored entries: the bytes go straight to the archive stream.
class TStoredCompressionStream : public TCustomStoredStream {
public:
  using TCustomStoredStream::TCustomStoredStream;
  int64_t Read(void* aBuffer, int64_t aCount) override { return theStream.Read(aBuffer, aCount); }
  int64_t Write(const void* aBuffer, int64_t aCount) override {
    const int64_t count = theStream.Write(aBuffer, aCount);
    theWritten += count;
    return count;
  }
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override {
    // Positions count from the entry's first byte: with theStartPos at 500, offset 20 seeks to 520
    // and answers 20.
    if (aOrigin == TSeekOrigin::soBeginning) return theStream.Seek(theStartPos + aOffset, aOrigin) - theStartPos;
    return theStream.Seek(aOffset, aOrigin) - theStartPos;
  }
  int64_t GetStoredSize() override { return theWritten; }

private:
  int64_t theWritten = 0;
};

// A stored entry being read: it ends at the entry's size, wherever it was moved.
class TStoredDecompressionStream : public TCustomStoredStream {
public:
  TStoredDecompressionStream(TStream& aStream, int64_t aSize) : TCustomStoredStream(aStream), theSize(aSize) {}
  int64_t Read(void* aBuffer, int64_t aCount) override {
    // The place in the entry is not stored but worked out from the archive stream. With a size of
    // 100 and a position of 90, a request for 50 bytes reads at most 10.
    const int64_t position = theStream.GetPosition() - theStartPos;
    if (position < 0 || position >= theSize || aCount <= 0) return 0;
    return theStream.Read(aBuffer, std::min(aCount, theSize - position));
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override {
    switch (aOrigin) {
      case TSeekOrigin::soBeginning: return theStream.Seek(theStartPos + aOffset, aOrigin) - theStartPos;
      // The end meant here is the entry's, not the archive stream's, so the seek is turned into
      // one from the beginning.
      case TSeekOrigin::soEnd: return theStream.Seek(theStartPos + theSize + aOffset, TSeekOrigin::soBeginning) - theStartPos;
      case TSeekOrigin::soCurrent: break;
    }
    return theStream.Seek(aOffset, aOrigin) - theStartPos;
  }
  int64_t GetStoredSize() override { return theSize; }

private:
  int64_t theSize;
};

// The compressed bytes of one entry: inflate reads nothing beyond them.
class TEntryWindow : public TStream {
public:
  TEntryWindow(TStream& aStream, int64_t aSize) : theStream(aStream), theStart(aStream.GetPosition()), theSize(aSize) {}
  int64_t Read(void* aBuffer, int64_t aCount) override {
    if (thePosition < 0 || thePosition >= theSize || aCount <= 0) return 0;
    // The window keeps its own position and sets the archive stream before each read, so other
    // reads from the archive in between do no harm.
    theStream.SetPosition(theStart + thePosition);
    const int64_t count = theStream.Read(aBuffer, std::min(aCount, theSize - thePosition));
    // A negative count is passed on to the caller but must not move the window back.
    thePosition += std::max<int64_t>(count, 0);
    return count;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override {
    const int64_t base = aOrigin == TSeekOrigin::soBeginning ? 0 : aOrigin == TSeekOrigin::soCurrent ? thePosition : theSize;
    // The target is not checked here; Read answers 0 for a place outside the window.
    thePosition = base + aOffset;
    return thePosition;
  }
  int64_t GetSize() override { return theSize; }

private:
  TStream& theStream;
  int64_t theStart;
  int64_t theSize;
  int64_t thePosition = 0;
};

// The window must exist before the inflate stream that reads it is built.
struct TEntryWindowHolder {
  TEntryWindowHolder(TStream& aStream, int64_t aSize) : theWindow(aStream, aSize) {}
  TEntryWindow theWindow;
};

// Bases are built in the order in which they are listed, so the holder has to stay first. A window
// held as a plain member would be built only after both bases, too late for the inflate stream's
// constructor.
class TEntryInflateStream : private TEntryWindowHolder, public TZDecompressionStream {
public:
  TEntryInflateStream(TStream& aStream, int64_t aCompressedSize)
      : TEntryWindowHolder(aStream, aCompressedSize), TZDecompressionStream(theWindow, -15) {}
};

// The entry's data stream at aSource's position; sizes that its method cannot give are
// refused before anything is read.
std::unique_ptr<TCustomZipStream> CreateDecompressionStream(TStream& aSource, const TWbZipHeaderInfo& aInfo) {
  switch (aInfo.CompressionMethod) {
    case 0:
      // Stored data is the plain data itself, so two different sizes mean a damaged header.
      if (aInfo.CompressedSize != aInfo.UncompressedSize) throw ReadError();
      return std::make_unique<TStoredDecompressionStream>(aSource, aInfo.UncompressedSize);
    case Z_DEFLATED:
      // Divides instead of multiplying, so that a large size cannot overflow. With 10 compressed
      // bytes, 10,320 plain bytes pass (10320 / 1032 = 10) and 11,352 are refused (11).
      if (aInfo.UncompressedSize / MaxDeflateRatio > aInfo.CompressedSize) throw ReadError();
      return std::make_unique<TEntryInflateStream>(aSource, aInfo.CompressedSize);
    default:
      throw EWbZipException(
          Format(u"Support for compression method not supported: %s", IntToStr(aInfo.CompressionMethod)));
  }
}

// A name of an entry as a path below the extraction folder, split on "/"; empty for a name
// that would leave the folder.
std::vector<std::u16string> SafeNameParts(const std::u16string& aName) {
  // Refuses names that start with a slash, names with a colon in second place such as C:x, and
  // names with a null character, at which a system call could end the path early.
  if (aName.empty() || aName[0] == u'/' || (aName.size() >= 2 && aName[1] == u':') ||
      aName.find(u'\0') != std::u16string::npos)
    return {};
  std::vector<std::u16string> parts;
  // After the last slash find answers npos, which min turns into the end of the name; at then
  // becomes size + 1 and the loop ends. The name a/./b//c.txt gives a, b and c.txt, while a single
  // .. part empties the whole result.
  for (size_t at = 0; at <= aName.size();) {
    const size_t end = std::min(aName.find(u'/', at), aName.size());
    const std::u16string part = aName.substr(at, end - at);
    if (part == u"..") return {};
    if (!part.empty() && part != u".") parts.push_back(part);
    at = end + 1;
  }
  return parts;
}

std::u16string JoinPath(const std::u16string& aPath, const std::u16string& aName) {
  if (aPath.empty()) return aName;
  return aPath.back() == u'/' ? aPath + aName : aPath + u'/' + aName;
}

// A folder that is there or made now, not a link or anything else.
bool MakeFolder(const std::u16string& aFolder) {
  switch (FileKindOf(aFolder)) {
    case TFileKind::fkFolder: return true;
    // The kind is looked up again after the creation, so the answer rests on what now stands there
    // and not on the return value alone.
    case TFileKind::fkNone: return ForceDirectories(aFolder) && FileKindOf(aFolder) == TFileKind::fkFolder;
    default: return false;
  }
}

// Exactly the entry's size from its stream into aWrite, then its CRC-32 against aCRC32.
void CopyEntryData(TCustomZipStream& aStream, const TWbZipHeaderInfo& aInfo, uint32_t aCRC32,
                   const std::function<void(const uint8_t*, int64_t)>& aWrite) {
  // The buffer is as large as the entry, up to 1 MB. An empty entry gets an empty buffer and skips
  // the loop, but its header must still hold the CRC-32 of no data, which is 0.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(ExtractChunk, aInfo.UncompressedSize)));
  uLong crc = crc32(0, nullptr, 0);
  for (int64_t left = aInfo.UncompressedSize; left > 0;) {
    const int64_t count = aStream.Read(buffer.data(), std::min(left, static_cast<int64_t>(buffer.size())));
    if (count <= 0) throw ReadError();
    crc = crc32_z(crc, buffer.data(), static_cast<z_size_t>(count));
    aWrite(buffer.data(), count);
    left -= count;
  }
  // The sum is known only when aWrite has had all the data. A receiver that must not keep damaged
  // data has to hold its result back until this function returns, as WriteEntryFile does with
  // Commit.
  if (crc != aCRC32) throw EWbZipException(Format(u"CRC error in zip file: %s", aInfo.FileName));
}

}  // namespace

// ---- TWbZipHeader ----

bool TWbZipHeader::IsZip64() const {
  // A marker left from reading keeps the header in Zip64 form even when its values would fit the
  // ordinary fields.
  return theZip64Markers != 0 || theUncompressedSize >= Max32 || theCompressedSize >= Max32 || theLocalHeaderOffset >= Max32 ||
         theDiskNumberStart >= Max16;
}

// Only raises the versions; a higher one already set stays. The outcome depends on sizes and
// offset, so the call made after they are final is the one that counts.
void TWbZipHeader::UpdateVersions() {
  const uint16_t minimum = IsZip64() ? 45 : 10;
  theMadeByVersion = std::max(theMadeByVersion, minimum);
  theRequiredVersion = std::max(theRequiredVersion, minimum);
}

// A field that was read from a Zip64 block goes out marked again, whatever its value: 100 is
// written as 0xFFFFFFFF in the header and as 100 in the block. UpdateExtraField asks this function
// too, so header and block agree on which values the block holds.
uint32_t TWbZipHeader::Field32(int64_t aValue, uint8_t aMarker) const {
  return theZip64Markers & aMarker ? uint32_t(Max32) : Clamp32(aValue);
}

// Readers tell the values in the block apart by their order alone, so the order is fixed and
// unmarked fields are left out. When just the uncompressed size is too large, say 5,000,000,000,
// the block has 8 bytes of data behind 4 bytes of tag and size.
void TWbZipHeader::UpdateExtraField() {
  TRecord data;
  if (Field32(theUncompressedSize, Zip64Uncompressed) == Max32) data.U64(static_cast<uint64_t>(theUncompressedSize));
  if (Field32(theCompressedSize, Zip64Compressed) == Max32) data.U64(static_cast<uint64_t>(theCompressedSize));
  if (Field32(theLocalHeaderOffset, Zip64Offset) == Max32) data.U64(static_cast<uint64_t>(theLocalHeaderOffset));
  if (theDiskNumberStart >= Max16 || theZip64Markers & Zip64Disk) data.U32(theDiskNumberStart);
  TRecord block;
  block.U16(Zip64Tag).U16(static_cast<uint32_t>(data.Data().size())).Bytes(data.Data());
  theExtraField = ReplaceZip64Blocks(theExtraField, block.Data());
}

// The flag decides the bytes, so it must be set before a text is measured or written. Without it a
// character above 0x7F becomes one question mark; with it the character takes two bytes or more.
std::string TWbZipHeader::EncodedText(const std::u16string& aText) const {
  if (theFlag & FlagUTF8) return StringToUtf8(aText);
  std::string ascii;
  for (char16_t c : aText) ascii += c > 0x7F ? '?' : static_cast<char>(c);
  return ascii;
}

// Has to match what SaveLocalHeaderToStream writes plus the 4-byte signature, because the end of
// an entry's data is worked out from it. A five-letter ASCII name without an extra field gives 35.
size_t TWbZipHeader::LocalHeaderSize() const {
  return 30 + EncodedText(theFileName).size() + ExtraWithoutZip64(theExtraField).size();
}

// Leaves out the signature, which the caller writes in front. It runs once before the data with
// provisional values and again over the same bytes with the final ones, so name, flag and extra
// field must not change in between.
void TWbZipHeader::SaveLocalHeaderToStream(TStream& aStream) {
  UpdateVersions();
  // The local header is rewritten in place after the data, so it never grows a Zip64 block.
  const std::string name = EncodedText(theFileName), extra = ExtraWithoutZip64(theExtraField);
  TRecord record;
  record.U16(theRequiredVersion).U16(theFlag).U16(theCompressionMethod);
  record.U16(theModifiedDateTime & 0xFFFF).U16(theModifiedDateTime >> 16);
  record.U32(theCRC32).U32(Clamp32(theCompressedSize)).U32(Clamp32(theUncompressedSize));
  record.U16(static_cast<uint32_t>(name.size())).U16(static_cast<uint32_t>(extra.size()));
  record.Bytes(name).Bytes(extra).WriteTo(aStream);
}

void TWbZipHeader::SaveCentralHeaderToStream(TStream& aStream) {
  // A header read from an archive goes back as it was read, but for its offset.
  if (!theRawFileName) UpdateVersions();
  // Comes before the lengths are written, since it can change the size of theExtraField.
  if (IsZip64()) UpdateExtraField();
  // Raw bytes win over the decoded text, which may hold question marks in place of the original
  // characters.
  const std::string name = theRawFileName ? *theRawFileName : EncodedText(theFileName);
  const std::string comment = theRawFileComment ? *theRawFileComment : EncodedText(theFileComment);
  TRecord record;
  record.U16(theMadeByVersion).U16(theRequiredVersion).U16(theFlag).U16(theCompressionMethod);
  record.U16(theModifiedDateTime & 0xFFFF).U16(theModifiedDateTime >> 16);
  record.U32(theCRC32).U32(Field32(theCompressedSize, Zip64Compressed)).U32(Field32(theUncompressedSize, Zip64Uncompressed));
  record.U16(static_cast<uint32_t>(name.size())).U16(static_cast<uint32_t>(theExtraField.size()));
  const uint32_t disk = theZip64Markers & Zip64Disk ? Max16 : Clamp16(theDiskNumberStart);
  record.U16(static_cast<uint32_t>(comment.size())).U16(disk);
  record.U16(theInternalAttributes).U32(theExternalAttributes).U32(Field32(theLocalHeaderOffset, Zip64Offset));
  record.Bytes(name).Bytes(theExtraField).Bytes(comment).WriteTo(aStream);
}

// The fields both headers share, from the flag to the uncompressed size.
void TWbZipHeader::LoadCommonFields(TStream& aStream) {
  TFieldReader fields(ReadExactly(aStream, 20));
  theFlag = fields.U16();
  theCompressionMethod = fields.U16();
  const uint32_t time = fields.U16();
  theModifiedDateTime = time | uint32_t(fields.U16()) << 16;
  theCRC32 = fields.U32();
  theCompressedSize = fields.U32();
  theUncompressedSize = fields.U32();
}

void TWbZipHeader::LoadCentralHeaderFromStream(TStream& aStream) {
  TFieldReader versions(ReadExactly(aStream, 4));
  theMadeByVersion = versions.U16();
  theRequiredVersion = versions.U16();
  LoadCommonFields(aStream);
  // 28 bytes are taken by now: the signature read by the caller, 4 for the versions and 20 for the
  // common fields. That leaves 18 of the 46.
  TFieldReader fields(ReadExactly(aStream, CentralHeaderFixedSize - 28));
  const uint16_t nameLength = fields.U16(), extraLength = fields.U16(), commentLength = fields.U16();
  theDiskNumberStart = fields.U16();
  theInternalAttributes = fields.U16();
  theExternalAttributes = fields.U32();
  theLocalHeaderOffset = fields.U32();
  theRawFileName = ReadExactly(aStream, nameLength);
  theFileName = DecodeText(ConvertBackslashes(*theRawFileName), UTF8Support());
  theExtraField = ReadExactly(aStream, extraLength);
  // Has to follow the fixed fields, because it replaces those that are marked with all bits set.
  ReadExtraField();
  theRawFileComment = ReadExactly(aStream, commentLength);
  theFileComment = DecodeText(*theRawFileComment, UTF8Support());
}

// The Zip64 block holds, in order, each field that the header marks with all bits set.
void TWbZipHeader::ReadExtraField() {
  TFieldReader extra(theExtraField);
  while (extra.Left() >= 4) {
    const uint16_t tag = extra.U16();
    // Each block gets a reader of its own, so a Zip64 block too short for its marked fields raises
    // instead of running on into the next block.
    TFieldReader block(extra.Bytes(extra.U16()));
    if (tag != Zip64Tag) continue;
    auto take64 = [&](int64_t& aField, uint8_t aMarker) {
      if (aField != Max32 && !(theZip64Markers & aMarker)) return;
      aField = static_cast<int64_t>(block.U64());
      theZip64Markers |= aMarker;
    };
    take64(theUncompressedSize, Zip64Uncompressed);
    take64(theCompressedSize, Zip64Compressed);
    take64(theLocalHeaderOffset, Zip64Offset);
    if (theDiskNumberStart == Max16 || theZip64Markers & Zip64Disk) {
      theDiskNumberStart = block.U32();
      theZip64Markers |= Zip64Disk;
    }
  }
  // A 64-bit value beyond int64_t turns negative in the cast. Sizes and offsets are used as signed
  // numbers from here on, so such a header is refused.
  if (theUncompressedSize < 0 || theCompressedSize < 0 || theLocalHeaderOffset < 0) throw ReadError();
}

void TWbZipHeader::LoadLocalHeaderFromStream(TStream& aStream) {
  theRequiredVersion = TFieldReader(ReadExactly(aStream, 2)).U16();
  LoadCommonFields(aStream);
  TFieldReader fields(ReadExactly(aStream, LocalHeaderFixedSize - 26));
  const uint16_t nameLength = fields.U16(), extraLength = fields.U16();
  theFileName = DecodeText(ConvertBackslashes(ReadExactly(aStream, nameLength)), UTF8Support());
  theExtraField = ReadExactly(aStream, extraLength);
}

// ---- entry streams ----

TWbZipExtCompressionStream::TWbZipExtCompressionStream(TStream& aStream, TWbZipHeader& aHeader, bool aDeflated)
    : theHeader(aHeader), theDeflated(aDeflated) {
  aHeader.theCompressedSize = 0;
  aHeader.theUncompressedSize = 0;
  // Stored data and data that is deflated already pass through unchanged. Otherwise the window
  // bits of -15 give raw deflate, since a zip entry has no room for the zlib header and trailer.
  if (aHeader.theCompressionMethod == Z_DEFLATED && !aDeflated)
    theCompressionStream = std::make_unique<TZCompressionStream>(aStream, TZCompressionLevel::zcDefault, -15, 8,
                                                                 TZStrategy::zsDefault);
  else
    theCompressionStream = std::make_unique<TStoredCompressionStream>(aStream);
}

int64_t TWbZipExtCompressionStream::Write(const void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  // Tested before anything is written, because the local header has room for 32-bit sizes only. A
  // sum of exactly 0xFFFFFFFF is refused as well, as that value is the Zip64 mark.
  if (UnCompressedSize() + aCount >= Max32) {
    theFailed = true;
    throw EWbZipException(Format(u"Zip entry too large: %s", theHeader.theFileName));
  }
  int64_t count = 0;
  {
    // The flag stays set, so AddFromExternalStreamFinish discards the entry even if the caller has
    // caught the exception and goes on.
    TScopeFailure failed([this] { theFailed = true; });
    count = theCompressionStream->Write(aBuffer, aCount);
    failed.Dismiss();
  }
  // After a short write the checksum covers the accepted bytes only, but the entry is given up all
  // the same.
  if (count < aCount) theFailed = true;
  theHeader.theCRC32 = static_cast<uint32_t>(
      crc32_z(theHeader.theCRC32, static_cast<const Bytef*>(aBuffer), static_cast<z_size_t>(count)));
  return count;
}

// Passes on deflated data as the source holds it. Write, which counts the checksum over plain
// bytes, is bypassed, so the CRC-32 and thePlainSize are handed to the source instead.
// WbDeflateStreamEnd follows once, behind the last member.
void TWbZipExtCompressionStream::CopyMembers(TWbDeflateMemberSource& aSource) {
  TScopeFailure failed([this] { theFailed = true; });
  aSource.WriteDeflateMembers(*theCompressionStream, theHeader.theCRC32, thePlainSize);
  theCompressionStream->WriteBuffer(WbDeflateStreamEnd, sizeof(WbDeflateStreamEnd));
  failed.Dismiss();
}

int64_t TWbZipExtCompressionStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  const auto totalIn = static_cast<int64_t>(theCompressionStream->TotalIn());
  const bool query = (aOffset == 0 && aOrigin != TSeekOrigin::soBeginning) ||
                     (aOrigin == TSeekOrigin::soBeginning && aOffset == totalIn);
  if (!query) throw EZCompressionError(u"TWbZipExtCompressionStream.Seek: not available.");
  return totalIn;
}

// ---- TWbZipArchive ----

TWbZipArchive::TWbZipArchive()
    : theFilesIndex([this](int32_t aIndex) { return theFiles[static_cast<size_t>(aIndex)]->theFileName; }),
      theUncaught(std::uncaught_exceptions()) {
  theFilesIndex.SetCaseSensitive(false);
}

TWbZipArchive::~TWbZipArchive() {
  // More exceptions in flight than at construction mean that an error is tearing the archive down.
  // It is then dropped without a directory or a commit, so that a half-made archive does not
  // replace a file. Comparing with the earlier count lets an archive that is created and destroyed
  // during such a cleanup still save.
  if (std::uncaught_exceptions() > theUncaught) {
    ResetArchive();
    return;
  }
  try {
    // Errors end in the empty handler, so a caller that has to know whether the save worked calls
    // Close itself.
    Close();
  } catch (...) {
  }
}

std::unique_ptr<TWbZipArchive> TWbZipArchive::CreateFromStream(TStream& aStream, TWbZipMode aMode) {
  auto archive = std::make_unique<TWbZipArchive>();
  archive->OpenStream(aStream, aMode);
  return archive;
}

std::unique_ptr<TWbZipArchive> TWbZipArchive::CreateFromFile(const std::u16string& aFileName, TWbZipMode aMode) {
  auto archive = std::make_unique<TWbZipArchive>();
  archive->OpenFile(aFileName, aMode);
  return archive;
}

void TWbZipArchive::OpenStream(TStream& aStream, TWbZipMode aMode) {
  // Saves and releases the archive that was open before, even when the new mode is refused right
  // after.
  Close();
  if (aMode != TWbZipMode::zmRead && aMode != TWbZipMode::zmReadWrite && aMode != TWbZipMode::zmWrite)
    throw EWbZipException(u"Invalid argument");
  if (aMode == TWbZipMode::zmRead && aStream.GetSize() == 0) throw EReadError(u"Stream read error");
  // The archive begins where the stream stands, which may be behind other data. Each entry offset
  // is taken relative to this place.
  const int64_t start = aStream.GetPosition();
  // An edit moves data and cuts the stream: a prefix would have to move with it.
  if (aMode == TWbZipMode::zmReadWrite && start != 0) throw EWbZipException(u"Invalid argument");
  theStatus = aMode == TWbZipMode::zmRead        ? TWbZipStatus::zsRead
            : aMode == TWbZipMode::zmReadWrite ? TWbZipStatus::zsReadWrite
                                               : TWbZipStatus::zsWrite;
  theStream = &aStream;
  theStartFileData = start;
  if (aMode != TWbZipMode::zmWrite) {
    // A directory that fails to load must not leave the archive open with some of its headers and
    // a pointer to a stream that the caller may destroy.
    TScopeFailure reset([this] { ResetArchive(); });
    LoadCentralDirectory();
    reset.Dismiss();
  }
  // Reset after loading, because RegisterHeader sets it for each header read although nothing has
  // changed yet.
  theModified = false;
  theSaved = false;
  theFailedEdit = false;
}

namespace {

// A copy of the file beside it, to be edited and renamed over it.
std::unique_ptr<TFileStream> CopyForEditing(const std::u16string& aFileName) {
  TFileStream source(aFileName, TFileMode::fmOpenRead);
  auto copy = std::make_unique<TSafeFileStream>(aFileName);
  if (source.GetSize() > 0) copy->CopyFrom(source, 0);
  // OpenStream takes an archive for editing only from position 0.
  copy->SetPosition(0);
  return copy;
}

}  // namespace

void TWbZipArchive::OpenFile(const std::u16string& aFileName, TWbZipMode aMode) {
  std::unique_ptr<TFileStream> file;
  switch (aMode) {
    case TWbZipMode::zmRead: file = std::make_unique<TFileStream>(aFileName, TFileMode::fmOpenRead); break;
    case TWbZipMode::zmReadWrite: file = CopyForEditing(aFileName); break;
    case TWbZipMode::zmWrite: file = std::make_unique<TSafeFileStream>(aFileName); break;
    default: throw EWbZipException(u"Invalid argument");
  }
  // OpenStream closes the former archive and in doing so resets theFileStream, so the new file may
  // be stored only afterwards. If opening fails, the new file is destroyed here without a commit.
  OpenStream(*file, aMode);
  theFileStream = std::move(file);
}

bool TWbZipArchive::CheckOpened(bool aRaise) const {
  const bool ok = theStatus != TWbZipStatus::zsClosed;
  if (!ok && aRaise) throw EWbZipException(u"File must be open");
  return ok;
}

bool TWbZipArchive::CheckOpenedForReading(bool aRaise) const {
  const bool ok = theStatus == TWbZipStatus::zsRead || theStatus == TWbZipStatus::zsReadWrite;
  if (!ok && aRaise) throw EWbZipException(u"File must be open for reading");
  return ok;
}

bool TWbZipArchive::CheckOpenedForWriting(bool aRaise) const {
  const bool ok = theStatus == TWbZipStatus::zsReadWrite || theStatus == TWbZipStatus::zsWrite;
  if (!ok && aRaise) throw EWbZipException(u"File must be open for writing");
  return ok;
}

bool TWbZipArchive::CheckNotBlockedForWriting(bool aRaise) const {
  if (!CheckOpenedForWriting(aRaise)) return false;
  if (IsWritingFile() && aRaise) throw EWbZipException(u"Wrong state: the archive ist blocked for writing.");
  return !IsWritingFile();
}

// Names are stored and looked up with forward slashes, so a name written with backslashes finds
// the same entry. An empty name raises, for lookups too.
std::u16string TWbZipArchive::NormalizeFileName(const std::u16string& aFileName) {
  if (aFileName.empty()) throw EWbZipException(u"File name must not be empty");
  std::u16string name = aFileName;
  std::replace(name.begin(), name.end(), u'\\', u'/');
  return name;
}

std::unique_ptr<TWbZipHeader> TWbZipArchive::NewHeader(const std::u16string& aName, TWbZipCompression aCompression) {
  const std::u16string name = NormalizeFileName(aName);
  CheckNotBlockedForWriting();
  if (aCompression != TWbZipCompression::zcStored && aCompression != TWbZipCompression::zcDeflate)
    throw EWbZipException(u"Support for compression method not supported: Unknown");
  auto header = std::make_unique<TWbZipHeader>();
  header->theCompressionMethod = aCompression == TWbZipCompression::zcDeflate ? Z_DEFLATED : 0;
  header->theModifiedDateTime = DateTimeToFileDate(Now());
  if (NeedsUTF8(name)) header->theFlag |= FlagUTF8;
  header->theFileName = name;
  CheckFieldLength(header->EncodedText(name), name);
  return header;
}

// Writes a provisional header behind the last entry and answers the stream for its data. The
// header joins theFiles only in AddFromExternalStreamFinish, so an entry given up on the way never
// shows in the list. Null means that a duplicate was skipped.
TWbZipExtCompressionStream* TWbZipArchive::StartFileEntry(std::unique_ptr<TWbZipHeader> aHeader, bool aDeflated) {
  CheckNotBlockedForWriting();
  if (aHeader->theCompressionMethod != 0 && aHeader->theCompressionMethod != Z_DEFLATED)
    throw EWbZipException(
        Format(u"Support for compression method not supported: %s", IntToStr(aHeader->theCompressionMethod)));
  if (theAddDuplicates != TWbZipAddDuplicates::adAdd) {
    const int32_t existing = FindFile(aHeader->theFileName);
    if (existing >= 0) {
      if (theAddDuplicates == TWbZipAddDuplicates::adDontAdd) return nullptr;
      if (theAddDuplicates == TWbZipAddDuplicates::adException)
        throw EWbZipException(Format(u"The file %s already exists in the archive.", aHeader->theFileName));
      // Lowers theEndFileData, so the place of the new entry may be worked out only after this.
      Delete(existing);
    }
  }
  theStream->SetPosition(theStartFileData + theEndFileData);
  // An edited archive's old directory is overwritten now: it must be written anew.
  if (theStatus == TWbZipStatus::zsReadWrite) theModified = true;
  aHeader->theLocalHeaderOffset = theEndFileData;
  TRecord().U32(LocalHeaderSignature).WriteTo(*theStream);
  aHeader->SaveLocalHeaderToStream(*theStream);
  theExternalStream = std::make_unique<TWbZipExtCompressionStream>(*theStream, *aHeader, aDeflated);
  // The entry stream refers to the header itself; moving the unique_ptr changes the owner, not the
  // header's address.
  thePendingHeader = std::move(aHeader);
  return theExternalStream.get();
}

TWbZipExtCompressionStream* TWbZipArchive::AddFromExternalStreamPrepare(const std::u16string& aArchiveFileName,
                                                                        TWbZipCompression aCompression) {
  return StartFileEntry(NewHeader(aArchiveFileName, aCompression));
}

void TWbZipArchive::RollBackEntry() {
  // Destroying a deflate stream can still write its remaining output, so it goes before the stream
  // is cut. It also refers to the pending header, which therefore goes after it.
  theExternalStream.reset();
  thePendingHeader.reset();
  try {
    theStream->SetSize(theStartFileData + theEndFileData);
  } catch (const Exception&) {
    // The next save cuts the stream at the same place.
  }
}

void TWbZipArchive::AddFromExternalStreamFinish() {
  if (!theExternalStream) throw EWbZipException(u"Wrong state: you are not writing a file.");
  // Gives the entry up without another exception, since the write that failed has already raised
  // or answered a short count.
  if (theExternalStream->Failed()) return RollBackEntry();
  TWbZipHeader& header = *thePendingHeader;
  try {
    // Writes the last compressed bytes, and the deflate stream tells its output size only once it
    // is closed.
    theExternalStream->Close();
    header.theCompressedSize = theExternalStream->CompressedSize();
    header.theUncompressedSize = theExternalStream->UnCompressedSize();
  } catch (...) {
    RollBackEntry();
    throw;
  }
  theExternalStream.reset();
  if (header.theCompressedSize >= Max32 || header.theUncompressedSize >= Max32) {
    // Copied first, because RollBackEntry destroys the header that holds the name.
    const std::u16string name = header.theFileName;
    RollBackEntry();
    throw EWbZipException(Format(u"Zip entry too large: %s", name));
  }
  // An entry at offset 1000 with a header of 35 bytes and 200 bytes of data ends at 1235.
  const int64_t end = header.theLocalHeaderOffset + static_cast<int64_t>(header.LocalHeaderSize()) + header.theCompressedSize;
  // Goes 4 bytes further, since the signature is in place already and SaveLocalHeaderToStream does
  // not write it.
  theStream->SetPosition(theStartFileData + header.theLocalHeaderOffset + 4);
  header.SaveLocalHeaderToStream(*theStream);
  theStream->SetPosition(theStartFileData + end);
  theEndFileData = end;
  RegisterHeader(std::move(thePendingHeader));
}

void TWbZipArchive::RegisterHeader(std::unique_ptr<TWbZipHeader> aHeader) {
  theFiles.push_back(std::move(aHeader));
  // The index holds positions in theFiles and fetches the names through its callback, so the
  // header has to be in the list first.
  theFilesIndex.Add(static_cast<int32_t>(theFiles.size() - 1));
  theModified = true;
}

// A source that holds its bytes deflated already is copied as it is, not inflated and
// deflated again.
bool TWbZipArchive::CopyEntry(std::unique_ptr<TWbZipHeader> aHeader, TStream& aSource) {
  auto* members = dynamic_cast<TWbDeflateMemberSource*>(&aSource);
  // Worked out before aHeader is moved away. The source must be able to hand out deflated data,
  // the entry must ask for deflate, and the data must be held in that form now; otherwise plain
  // bytes are read and copied.
  const bool deflated = members && aHeader->theCompressionMethod == Z_DEFLATED && members->HoldsDeflateMembers();
  TWbZipExtCompressionStream* entry = StartFileEntry(std::move(aHeader), deflated);
  if (!entry) return false;
  try {
    if (deflated) {
      entry->CopyMembers(*members);
    } else {
      std::vector<uint8_t> buffer(CopyChunk);
      for (int64_t count; (count = aSource.Read(buffer.data(), CopyChunk)) > 0;)
        entry->WriteBuffer(buffer.data(), count);
    }
  } catch (...) {
    // Cuts the half-written entry off, so that the next one starts at the same place.
    RollBackEntry();
    throw;
  }
  AddFromExternalStreamFinish();
  return true;
}

bool TWbZipArchive::AddFromStream(const std::u16string& aArchiveFileName, TStream& aStream,
                                  TWbZipCompression aCompression) {
  return CopyEntry(NewHeader(aArchiveFileName, aCompression), aStream);
}

bool TWbZipArchive::AddFromBuffer(const std::u16string& aArchiveFileName, const std::vector<uint8_t>& aBuffer,
                                  TWbZipCompression aCompression) {
  TReadOnlyMemoryStream stream(aBuffer.data(), aBuffer.size());
  return AddFromStream(aArchiveFileName, stream, aCompression);
}

bool TWbZipArchive::AddFromFile(const std::u16string& aFileName, const std::u16string& aArchiveFileName,
                                TWbZipCompression aCompression) {
  TFileStream source(aFileName, TFileMode::fmOpenRead);
  auto header = NewHeader(aArchiveFileName.empty() ? ExtractFileName(aFileName) : aArchiveFileName, aCompression);
  TDateTime age = 0;
  // Replaces the current time that NewHeader has set; when the file's time cannot be had, the
  // current time stays.
  if (FileAge(aFileName, age)) header->theModifiedDateTime = DateTimeToFileDate(age);
  return CopyEntry(std::move(header), source);
}

int32_t TWbZipArchive::FindFile(const std::u16string& aFileName) {
  return theFilesIndex.StringIndexOf(NormalizeFileName(aFileName));
}

// Removes an entry by moving the data behind it down. With entries at 0, 100 and 250 and data up
// to 400, deleting the second gives next = 250 and gap = 150: the third entry moves to 100 and the
// data ends at 250. List and offsets change first, then the bytes are moved.
void TWbZipArchive::Delete(int32_t aFileIndex) {
  CheckNotBlockedForWriting();
  // Called for its range check alone; it raises for an index outside the list.
  GetFileInfo(aFileIndex);
  const auto index = static_cast<size_t>(aFileIndex);
  const std::u16string key = wbhash::PrepareKey(theFiles[index]->theFileName, CaseSensitive());
  // Names that are equal under the current case rule have the same key. A name that occurs once is
  // simply taken out of the index; with twins the index is rebuilt at the end, so that the name
  // leads to an entry that remains.
  const auto twins = std::count_if(theFiles.begin(), theFiles.end(), [&](const auto& aHeader) {
    return wbhash::PrepareKey(aHeader->theFileName, CaseSensitive()) == key;
  });
  // Done before the erase, because the index fetches names from theFiles by position.
  if (twins == 1) theFilesIndex.DeleteByStringIndex(aFileIndex, true);
  const int64_t start = theFiles[index]->theLocalHeaderOffset;
  int64_t next = theEndFileData;
  for (const auto& header : theFiles)
    if (header->theLocalHeaderOffset > start && header->theLocalHeaderOffset <= theEndFileData)
      next = std::min(next, header->theLocalHeaderOffset);
  const int64_t gap = next - start;
  theFiles.erase(theFiles.begin() + aFileIndex);
  for (auto& header : theFiles)
    if (header->theLocalHeaderOffset > start) header->theLocalHeaderOffset -= gap;
  std::vector<uint8_t> buffer(CopyChunk);
  {
    // Data half moved must not replace an edited file.
    TScopeFailure failed([this] { theFailedEdit = true; });
    // Blocks move towards the front in rising order. A write therefore covers only the deleted
    // entry or bytes already copied, even when the gap is smaller than a block.
    for (int64_t from = next; from < theEndFileData;) {
      const int64_t count = std::min(CopyChunk, theEndFileData - from);
      theStream->SetPosition(theStartFileData + from);
      theStream->ReadBuffer(buffer.data(), count);
      theStream->SetPosition(theStartFileData + from - gap);
      theStream->WriteBuffer(buffer.data(), count);
      from += count;
    }
    failed.Dismiss();
  }
  theEndFileData -= gap;
  // Cuts off the old directory as well, so the archive has none until the next Save.
  theStream->SetSize(theStartFileData + theEndFileData);
  if (twins > 1) ReindexFiles();
  theModified = true;
}

bool TWbZipArchive::Delete(const std::u16string& aFileName) {
  const int32_t index = FindFile(aFileName);
  if (index < 0) return false;
  Delete(index);
  return true;
}

// ---- reading ----

bool TWbZipArchive::IsValid(const std::u16string& aZipFileName) {
  try {
    TFileStream file(aZipFileName, TFileMode::fmOpenRead);
    TWbZipEndOfCentralHeader end;
    // Looks for the end record only, with its Zip64 record where one is needed; the directory and
    // the entries are not examined.
    return FindEndOfCentralDirectory(file, 0, end);
  } catch (const EStreamError&) {
    return false;
  }
}

void TWbZipArchive::LoadCentralDirectory() {
  theFiles.clear();
  theFilesIndex.Clear(true);
  TWbZipEndOfCentralHeader end;
  if (!FindEndOfCentralDirectory(*theStream, theStartFileData, end)) throw ReadError();
  theComment = end.Comment;
  theRawComment = end.RawComment;
  // The directory lies in front of the end records; every header takes 46 bytes at least.
  const int64_t endOffset = end.Position - theStartFileData;
  // The signs come first, then the offset, then the size against what is left behind the offset,
  // so no sum can overflow. The count is held to size / 46: a directory of 92 bytes has room for 2
  // headers, and a larger count is refused before the loop starts.
  if (end.CentralDirOffset < 0 || end.CentralDirSize < 0 || end.CentralDirEntries < 0 ||
      end.CentralDirOffset > endOffset || end.CentralDirSize > endOffset - end.CentralDirOffset ||
      end.CentralDirEntries > end.CentralDirSize / CentralHeaderFixedSize)
    throw ReadError();
  theStream->SetPosition(theStartFileData + end.CentralDirOffset);
  // The entry data ends where the directory starts. In an archive opened for editing, the next
  // entry is written from here, over the old directory.
  theEndFileData = end.CentralDirOffset;
  const int64_t directoryEnd = theStartFileData + end.CentralDirOffset + end.CentralDirSize;
  for (int64_t i = 0; i < end.CentralDirEntries; ++i) {
    if (ReadSignature(*theStream) != CentralHeaderSignature)
      throw EWbZipException(u"Invalid Zip Central Header signature");
    auto header = std::make_unique<TWbZipHeader>();
    header->LoadCentralHeaderFromStream(*theStream);
    // The lengths of name, extra field and comment come from the file and can carry a header past
    // the directory's stated end.
    if (theStream->GetPosition() > directoryEnd) throw ReadError();
    RegisterHeader(std::move(header));
  }
  CheckEntryLayout();
}

// Every entry's local header and data lie in front of the directory, none over another.
void TWbZipArchive::CheckEntryLayout() const {
  std::vector<std::pair<int64_t, int64_t>> spans;
  for (const auto& header : theFiles) {
    // Holding both values to the size of the data keeps the sum in the next step from overflowing.
    if (header->theLocalHeaderOffset > theEndFileData || header->theCompressedSize > theEndFileData) throw ReadError();
    // The span is the least an entry can take, since the name and extra field lengths of its local
    // header are not known here. At offset 0 with 100 compressed bytes it ends at 30 + 100 = 130,
    // so the next entry may not begin before 130.
    spans.emplace_back(header->theLocalHeaderOffset,
                       header->theLocalHeaderOffset + LocalHeaderFixedSize + header->theCompressedSize);
  }
  // In order of offsets each span needs comparing only with the one after it, and the last with
  // the end of the data. Delete builds on this when it moves what lies behind an entry.
  std::sort(spans.begin(), spans.end());
  for (size_t i = 0; i < spans.size(); ++i)
    if (spans[i].second > (i + 1 < spans.size() ? spans[i + 1].first : theEndFileData)) throw ReadError();
}

void TWbZipArchive::ReadDecompressionStream(int32_t aIndex, std::unique_ptr<TCustomZipStream>& aStream,
                                            TWbZipHeaderInfo& aInfo) {
  aStream.reset();
  CheckOpenedForReading();
  const TWbZipHeader& header = GetFileInfo(aIndex);
  if (header.theFlag & FlagEncrypted)
    throw EWbZipException(Format(u"Encrypted zip entries are not supported: %s", header.theFileName));
  theStream->SetPosition(theStartFileData + header.theLocalHeaderOffset);
  if (ReadSignature(*theStream) != LocalHeaderSignature) throw EWbZipException(u"Invalid Zip Local Header signature");
  TWbZipHeader local;
  local.LoadLocalHeaderFromStream(*theStream);
  // Sizes and CRC-32 come from the directory: the local header may defer them to a data
  // descriptor or to a Zip64 block that is not read here.
  if (local.theCompressionMethod != header.theCompressionMethod) throw ReadError();
  // Name and extra field may have other lengths in the local header than in the directory, so the
  // start of the data is known only after the local header has been read.
  const int64_t dataOffset = theStream->GetPosition() - theStartFileData;
  if (header.theCompressedSize > theEndFileData - dataOffset) throw ReadError();
  aInfo = {header.theCompressedSize, header.theUncompressedSize, header.theFileName.empty() ? local.theFileName : header.theFileName,
           header.theFileComment, header.theCompressionMethod};
  aStream = CreateDecompressionStream(*theStream, aInfo);
}

void TWbZipArchive::ReadDecompressionStream(const std::u16string& aFileName, std::unique_ptr<TCustomZipStream>& aStream,
                                            TWbZipHeaderInfo& aInfo) {
  // An unknown name gives a negative index, for which GetFileInfo raises. The overloads with
  // aStreamSize answer false instead.
  ReadDecompressionStream(FindFile(aFileName), aStream, aInfo);
}

bool TWbZipArchive::ReadDecompressionStream(int32_t aIndex, std::unique_ptr<TCustomZipStream>& aStream,
                                            int64_t& aStreamSize) {
  aStream.reset();
  aStreamSize = 0;
  if (aIndex < 0) return false;
  TWbZipHeaderInfo info;
  ReadDecompressionStream(aIndex, aStream, info);
  aStream->Seek(0, TSeekOrigin::soBeginning);
  aStreamSize = info.UncompressedSize;
  return true;
}

bool TWbZipArchive::ReadDecompressionStream(const std::u16string& aFileName, std::unique_ptr<TCustomZipStream>& aStream,
                                            int64_t& aStreamSize) {
  return ReadDecompressionStream(FindFile(aFileName), aStream, aStreamSize);
}

// False stands for a negative index, as FindFile answers for an unknown name. An index past the
// end, a damaged entry or a wrong checksum raises, and aStream may then have received data
// already.
bool TWbZipArchive::ExtractToStream(int32_t aFileIndex, TStream& aStream) {
  if (aFileIndex < 0) return false;
  std::unique_ptr<TCustomZipStream> entry;
  TWbZipHeaderInfo info;
  ReadDecompressionStream(aFileIndex, entry, info);
  CopyEntryData(*entry, info, theFiles[static_cast<size_t>(aFileIndex)]->theCRC32,
                [&](const uint8_t* aData, int64_t aCount) { aStream.WriteBuffer(aData, aCount); });
  return true;
}

bool TWbZipArchive::ExtractToStream(const std::u16string& aFileName, TStream& aStream) {
  return ExtractToStream(FindFile(aFileName), aStream);
}

void TWbZipArchive::WriteEntryFile(int32_t aIndex, const std::u16string& aTarget) {
  std::unique_ptr<TCustomZipStream> entry;
  TWbZipHeaderInfo info;
  ReadDecompressionStream(aIndex, entry, info);
  // Made only after the entry has opened without error, and committed only after size and checksum
  // have proved right.
  TSafeFileStream file(aTarget);
  CopyEntryData(*entry, info, theFiles[static_cast<size_t>(aIndex)]->theCRC32,
                [&](const uint8_t* aData, int64_t aCount) { file.WriteBuffer(aData, aCount); });
  file.Commit();
}

bool TWbZipArchive::ExtractToFile(int32_t aFileIndex, const std::u16string& aToFileName) {
  if (aFileIndex < 0) return false;
  WriteEntryFile(aFileIndex, aToFileName);
  return true;
}

bool TWbZipArchive::ExtractToFile(const std::u16string& aFileName, const std::u16string& aToFileName) {
  return ExtractToFile(FindFile(aFileName), aToFileName);
}

bool TWbZipArchive::ExtractToBuffer(int32_t aIndex, std::vector<uint8_t>& aBuffer) {
  // Emptied first, so that a miss does not leave old data behind. After a checksum error the
  // buffer holds what was read.
  aBuffer.clear();
  if (aIndex < 0) return false;
  std::unique_ptr<TCustomZipStream> entry;
  TWbZipHeaderInfo info;
  ReadDecompressionStream(aIndex, entry, info);
  // The buffer grows with the data that comes, not with what the header claims.
  CopyEntryData(*entry, info, theFiles[static_cast<size_t>(aIndex)]->theCRC32,
                [&](const uint8_t* aData, int64_t aCount) { aBuffer.insert(aBuffer.end(), aData, aData + aCount); });
  return true;
}

bool TWbZipArchive::ExtractToBuffer(const std::u16string& aFileName, std::vector<uint8_t>& aBuffer) {
  return ExtractToBuffer(FindFile(aFileName), aBuffer);
}

// True says that the entry was found, not that a file was written. Without aCreateSubdirs the last
// part of the name goes straight into aPath.
bool TWbZipArchive::Extract(int32_t aIndex, const std::u16string& aPath, bool aCreateSubdirs) {
  if (aIndex < 0) return false;
  std::unique_ptr<TCustomZipStream> entry;
  TWbZipHeaderInfo info;
  ReadDecompressionStream(aIndex, entry, info);
  // The first opening serves to check the entry and to get its info; WriteEntryFile opens it again
  // once the folders are there.
  entry.reset();
  const std::vector<std::u16string> parts = SafeNameParts(info.FileName);
  // parts is tested before back() is called, since an empty name gives no parts and has no last
  // character.
  if (info.UncompressedSize == 0 || parts.empty() || info.FileName.back() == u'/') return true;
  std::u16string folder = aPath;
  if (aCreateSubdirs) {
    if (!folder.empty() && FileKindOf(folder) == TFileKind::fkNone) ForceDirectories(folder);
    // Every part but the last is a folder: for a/b/c.txt below out, first out/a and then out/a/b
    // is checked or made. Each level is looked at on its own, so a link anywhere among them ends
    // the work on this entry.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      if (!MakeFolder(folder = JoinPath(folder, parts[i]))) return true;
  }
  const std::u16string target = JoinPath(folder, parts.back());
  const TFileKind kind = FileKindOf(target);
  // An existing file is replaced; a folder, a link or anything else in its place is left alone and
  // the entry is passed over.
  if (kind != TFileKind::fkNone && kind != TFileKind::fkFile) return true;
  WriteEntryFile(aIndex, target);
  return true;
}

bool TWbZipArchive::Extract(const std::u16string& aFileName, const std::u16string& aPath, bool aCreateSubdirs) {
  return Extract(FindFile(aFileName), aPath, aCreateSubdirs);
}

void TWbZipArchive::ExtractAll(const std::u16string& aPath) {
  CheckOpenedForReading();
  // Goes by index and not by name, so entries that share a name are each extracted, a later one
  // over an earlier one. An exception from one entry stops the rest.
  for (int32_t i = 0; i < static_cast<int32_t>(theFiles.size()); ++i) Extract(i, aPath, true);
}

void TWbZipArchive::ReindexFiles() {
  theFilesIndex.Clear(true);
  for (size_t i = 0; i < theFiles.size(); ++i) theFilesIndex.Add(static_cast<int32_t>(i));
}

void TWbZipArchive::SetCaseSensitive(bool aValue) {
  if (aValue == CaseSensitive()) return;
  // Keys depend on the case rule, so the index is emptied before the rule changes and filled again
  // under the new one.
  theFilesIndex.Clear(true);
  theFilesIndex.SetCaseSensitive(aValue);
  ReindexFiles();
}

const TWbZipHeader& TWbZipArchive::GetFileInfo(int32_t aIndex) {
  CheckOpened();
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= theFiles.size())
    throw EWbZipException(u"The specified file was not found");
  return *theFiles[static_cast<size_t>(aIndex)];
}

void TWbZipArchive::SetFileComment(int32_t aIndex, const std::u16string& aValue) {
  CheckOpenedForWriting();
  GetFileInfo(aIndex);
  TWbZipHeader& header = *theFiles[static_cast<size_t>(aIndex)];
  CheckFieldLength(header.EncodedText(aValue), aValue);
  header.theFileComment = aValue;
  // Left in place, the raw bytes would win over the new text when the directory is written.
  header.theRawFileComment.reset();
  theModified = true;
}

int32_t TWbZipArchive::FileCount() {
  CheckOpened();
  return static_cast<int32_t>(theFiles.size());
}

TStringArray TWbZipArchive::FileNames() {
  CheckOpened();
  TStringArray names;
  for (const auto& header : theFiles) names.push_back(header->theFileName);
  return names;
}

const std::u16string& TWbZipArchive::Comment() {
  CheckOpened();
  return theComment;
}

void TWbZipArchive::SetComment(const std::u16string& aValue) {
  CheckOpenedForWriting();
  CheckFieldLength(StringToUtf8(aValue), aValue);
  theComment = aValue;
  theRawComment.reset();
  theModified = true;
}

void TWbZipArchive::Save() {
  CheckNotBlockedForWriting();
  if (!theModified) return;
  theStream->SetPosition(theStartFileData + theEndFileData);
  // Cut before writing, or the rest of a longer old directory would remain behind the new end
  // record.
  theStream->SetSize(theStartFileData + theEndFileData);
  for (const auto& header : theFiles) {
    TRecord().U32(CentralHeaderSignature).WriteTo(*theStream);
    header->SaveCentralHeaderToStream(*theStream);
  }
  TWbZipEndOfCentralHeader end;
  end.NumEntriesThisDisk = end.CentralDirEntries = static_cast<int64_t>(theFiles.size());
  // Measured before the Zip64 records are written, because the size covers the central headers
  // alone.
  end.CentralDirSize = theStream->GetPosition() - theStartFileData - theEndFileData;
  end.CentralDirOffset = theEndFileData;
  end.Comment = theComment;
  if (end.IsZip64()) {
    // Counted from the start of the archive, as LoadZip64EndRecord adds that start again when it
    // reads the locator.
    const int64_t zip64End = theStream->GetPosition() - theStartFileData;
    TRecord zip64;
    // 44 is the length of the record without its signature and this size field: 56 - 4 - 8.
    zip64.U32(Zip64EndSignature).U64(44).U16(45).U16(45).U32(end.DiskNumber).U32(end.CentralDirStartDisk);
    zip64.U64(static_cast<uint64_t>(end.NumEntriesThisDisk)).U64(static_cast<uint64_t>(end.CentralDirEntries));
    zip64.U64(static_cast<uint64_t>(end.CentralDirSize)).U64(static_cast<uint64_t>(end.CentralDirOffset));
    // The locator takes 20 bytes and must stand directly in front of the end record, where
    // LoadZip64EndRecord looks for it.
    zip64.U32(Zip64LocatorSignature).U32(0).U64(static_cast<uint64_t>(zip64End)).U32(1);
    zip64.WriteTo(*theStream);
  }
  const std::string comment = theRawComment ? *theRawComment : StringToUtf8(end.Comment);
  TRecord record;
  record.U32(EndSignature).U16(Clamp16(end.DiskNumber)).U16(Clamp16(end.CentralDirStartDisk));
  // With 70,000 entries this field gets 65535, which sends the reader to the Zip64 record for the
  // full number.
  record.U16(Clamp16(static_cast<uint64_t>(end.NumEntriesThisDisk)));
  record.U16(Clamp16(static_cast<uint64_t>(end.CentralDirEntries)));
  record.U32(Clamp32(end.CentralDirSize)).U32(Clamp32(end.CentralDirOffset));
  record.U16(static_cast<uint32_t>(comment.size())).Bytes(comment).WriteTo(*theStream);
  theModified = false;
  // Tells Close that the file has changed, which theModified no longer shows after a save.
  theSaved = true;
}

void TWbZipArchive::Close() {
  // Holds an error back until ResetArchive has run, so that the archive ends up closed in either
  // case.
  std::exception_ptr error;
  if (theStatus == TWbZipStatus::zsReadWrite || theStatus == TWbZipStatus::zsWrite) {
    try {
      // An archive edited in place replaces its file only when it changed.
      const bool changed = theStatus == TWbZipStatus::zsWrite || theModified || theSaved;
      // Clears theModified, so changed has to be worked out before this call.
      Save();
      auto* safe = dynamic_cast<TSafeFileStream*>(theFileStream.get());
      // Not reached when Save raises. A copy that is unchanged, or in which Delete broke off while
      // moving data, is not committed either.
      if (safe && changed && !theFailedEdit) safe->Commit();
    } catch (...) {
      error = std::current_exception();
    }
  }
  ResetArchive();
  if (error) std::rethrow_exception(error);
}

void TWbZipArchive::ResetArchive() noexcept {
  // The entry stream goes first: when destroyed it may still write its last output, so both the
  // pending header and the archive stream have to exist until then. The owned file follows further
  // down.
  theExternalStream.reset();
  thePendingHeader.reset();
  theStatus = TWbZipStatus::zsClosed;
  theFiles.clear();
  theFilesIndex.Clear(true);
  theStream = nullptr;
  theFileStream.reset();
  // A later archive on another stream starts at its beginning again.
  theStartFileData = 0;
  theEndFileData = 0;
  theRawComment.reset();
}
