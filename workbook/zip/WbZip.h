#pragma once
// A ZIP archive kept on a seekable stream. Entries are written in one pass: each entry's
// local header, then its data, then the local header rewritten in place with the CRC-32 and
// the sizes; no data descriptor is ever written. Archives written by others are read too
// (Zip64, data descriptors, data behind a prefix), as outside input: sizes and offsets are
// checked against the archive before anything is read or allocated, and extraction writes
// nothing outside its folder nor through a link.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "workbook/zip/WbDeflateMembers.h"
#include "workbook/lists/WbHashedStrings.h"
#include "workbook/zip/WbZLibEx.h"

RK_DECLARE_EXCEPTION(EWbZipException, Exception);

enum class TWbZipCompression { zcStored, zcDeflate };
enum class TWbZipMode { zmRead, zmReadWrite, zmWrite };
enum class TWbZipStatus { zsClosed, zsRead, zsReadWrite, zsWrite };
enum class TWbZipAddDuplicates { adReplaceOld, adAdd, adDontAdd, adException };
using TStringArray = std::vector<std::u16string>;

// What opening an entry for reading tells about it.
struct TWbZipHeaderInfo {
  int64_t CompressedSize = 0;
  int64_t UncompressedSize = 0;
  std::u16string FileName;
  std::u16string FileComment;
  uint16_t CompressionMethod = 0;
};

class TWbZipHeader {
public:
  uint16_t Flag() const { return theFlag; }
  uint16_t CompressionMethod() const { return theCompressionMethod; }
  uint16_t RequiredVersion() const { return theRequiredVersion; }
  uint16_t MadeByVersion() const { return theMadeByVersion; }
  TDateTime ModifiedDateTime() const { return FileDateToDateTime(theModifiedDateTime); }
  uint32_t CRC32() const { return theCRC32; }
  int64_t CompressedSize() const { return theCompressedSize; }
  int64_t UncompressedSize() const { return theUncompressedSize; }
  int64_t LocalHeaderOffset() const { return theLocalHeaderOffset; }
  const std::u16string& FileName() const { return theFileName; }
  const std::u16string& FileComment() const { return theFileComment; }
  bool CRCAndSizeAfterData() const { return theFlag & 0x0008; }
  bool UTF8Support() const { return theFlag & 0x0800; }
  bool IsZip64() const;

private:
  friend class TWbZipArchive;
  friend class TWbZipExtCompressionStream;

  void UpdateVersions();
  void UpdateExtraField();
  // The bytes after the signature; "Error reading zip file" when they are short or the
  // extra field does not hold what the header announces.
  void LoadCentralHeaderFromStream(TStream& aStream);
  void LoadLocalHeaderFromStream(TStream& aStream);
  void LoadCommonFields(TStream& aStream);
  void ReadExtraField();
  // A 32-bit field: its value, or 0xFFFFFFFF when the value lies in the Zip64 block.
  uint32_t Field32(int64_t aValue, uint8_t aMarker) const;
  // The bytes after the signature; "Error writing zip file" on a short write.
  void SaveLocalHeaderToStream(TStream& aStream);
  void SaveCentralHeaderToStream(TStream& aStream);
  std::string EncodedText(const std::u16string& aText) const;
  size_t LocalHeaderSize() const;

  uint16_t theMadeByVersion = 0;
  uint16_t theRequiredVersion = 0;
  uint16_t theFlag = 0;
  uint16_t theCompressionMethod = 0;
  uint32_t theModifiedDateTime = 0;
  uint32_t theCRC32 = 0;
  int64_t theCompressedSize = 0;
  int64_t theUncompressedSize = 0;
  uint32_t theDiskNumberStart = 0;
  uint16_t theInternalAttributes = 0;
  uint32_t theExternalAttributes = 0;
  int64_t theLocalHeaderOffset = 0;
  std::u16string theFileName;
  std::u16string theFileComment;
  std::string theExtraField;
  // A header read from an archive keeps its name and comment bytes and the fields its Zip64
  // block held, so that it is written back as it was read.
  std::optional<std::string> theRawFileName;
  std::optional<std::string> theRawFileComment;
  uint8_t theZip64Markers = 0;
};

// The stream one entry's uncompressed bytes are written into; it keeps the entry's CRC-32.
class TWbZipExtCompressionStream : public TStream {
public:
  // aDeflated: the entry's data comes already deflated, through CopyMembers only.
  TWbZipExtCompressionStream(TStream& aStream, TWbZipHeader& aHeader, bool aDeflated = false);
  // Raises "Zip entry too large: %s" before the entry would reach 4 GiB.
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  int64_t Read(void*, int64_t) override { return 0; }
  // Position queries only.
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  void Close() { theCompressionStream->Close(); }
  int64_t CompressedSize() { return static_cast<int64_t>(theCompressionStream->TotalOut()); }
  int64_t UnCompressedSize() {
    return theDeflated ? thePlainSize : static_cast<int64_t>(theCompressionStream->TotalIn());
  }
  // The members of aSource as the entry's data, then the stream's end; CRC-32 and size are
  // those of the members' plain bytes.
  void CopyMembers(TWbDeflateMemberSource& aSource);
  // A write failed: the entry is incomplete and must not be recorded.
  bool Failed() const { return theFailed; }

private:
  TWbZipHeader& theHeader;
  bool theFailed = false;
  bool theDeflated;
  int64_t thePlainSize = 0;
  std::unique_ptr<TCustomZipStream> theCompressionStream;
};

class TWbZipArchive {
public:
  TWbZipArchive();
  // Closes; while an exception unwinds, an archive file opened in zmWrite is dropped
  // instead, and any earlier file stays.
  ~TWbZipArchive();
  TWbZipArchive(const TWbZipArchive&) = delete;
  TWbZipArchive& operator=(const TWbZipArchive&) = delete;

  static std::unique_ptr<TWbZipArchive> CreateFromStream(TStream& aStream, TWbZipMode aMode);
  static std::unique_ptr<TWbZipArchive> CreateFromFile(const std::u16string& aFileName, TWbZipMode aMode);

  // Whether the file has an end record; false when it cannot be opened or read.
  static bool IsValid(const std::u16string& aZipFileName);

  // The archive does not own aStream. Offsets count from aStream's position; zmReadWrite
  // needs it at 0.
  void OpenStream(TStream& aStream, TWbZipMode aMode);
  // zmWrite writes the file beside the target, zmReadWrite edits a copy beside it; either
  // replaces the target when Close succeeds on a changed archive.
  void OpenFile(const std::u16string& aFileName, TWbZipMode aMode);

  // The stream of a new entry, or null when the duplicates rule keeps it out. The caller
  // writes the entry's bytes and then calls AddFromExternalStreamFinish, also on failure.
  TWbZipExtCompressionStream* AddFromExternalStreamPrepare(const std::u16string& aArchiveFileName,
                                                           TWbZipCompression aCompression);
  void AddFromExternalStreamFinish();
  // Copies aStream from its position to its end; false when the duplicates rule keeps the
  // entry out. A failed copy leaves no entry.
  bool AddFromStream(const std::u16string& aArchiveFileName, TStream& aStream, TWbZipCompression aCompression);
  bool AddFromBuffer(const std::u16string& aArchiveFileName, const std::vector<uint8_t>& aBuffer,
                     TWbZipCompression aCompression);
  // An empty aArchiveFileName takes the file's name; the time is the file's last write.
  bool AddFromFile(const std::u16string& aFileName, const std::u16string& aArchiveFileName,
                   TWbZipCompression aCompression);

  int32_t FindFile(const std::u16string& aFileName);
  void Delete(int32_t aFileIndex);
  bool Delete(const std::u16string& aFileName);

  // The entry's uncompressed data, its CRC-32 unchecked, and what the central directory says
  // of it; the caller owns the stream and reads one entry at a time.
  void ReadDecompressionStream(int32_t aIndex, std::unique_ptr<TCustomZipStream>& aStream,
                               TWbZipHeaderInfo& aInfo);
  void ReadDecompressionStream(const std::u16string& aFileName, std::unique_ptr<TCustomZipStream>& aStream,
                               TWbZipHeaderInfo& aInfo);
  // The same at its first byte with its uncompressed size; false for a missing entry.
  bool ReadDecompressionStream(int32_t aIndex, std::unique_ptr<TCustomZipStream>& aStream, int64_t& aStreamSize);
  bool ReadDecompressionStream(const std::u16string& aFileName, std::unique_ptr<TCustomZipStream>& aStream,
                               int64_t& aStreamSize);
  // Each extraction takes exactly the entry's size and checks its CRC-32; false for a
  // missing entry (an index below 0 or a name not found).
  bool ExtractToStream(int32_t aFileIndex, TStream& aStream);
  bool ExtractToStream(const std::u16string& aFileName, TStream& aStream);
  // The file is replaced only by a whole, checked copy.
  bool ExtractToFile(int32_t aFileIndex, const std::u16string& aToFileName);
  bool ExtractToFile(const std::u16string& aFileName, const std::u16string& aToFileName);
  bool ExtractToBuffer(int32_t aIndex, std::vector<uint8_t>& aBuffer);
  bool ExtractToBuffer(const std::u16string& aFileName, std::vector<uint8_t>& aBuffer);
  // Writes the entry below aPath, in its folders with aCreateSubdirs. Folder entries and
  // empty entries write nothing; names that would leave aPath (absolute, drive, "..", NUL)
  // and paths through a link or something other than a folder are skipped silently.
  bool Extract(int32_t aIndex, const std::u16string& aPath, bool aCreateSubdirs = true);
  bool Extract(const std::u16string& aFileName, const std::u16string& aPath, bool aCreateSubdirs = true);
  void ExtractAll(const std::u16string& aPath);

  const TWbZipHeader& GetFileInfo(int32_t aIndex);
  std::u16string GetFileName(int32_t aIndex) { return GetFileInfo(aIndex).FileName(); }
  std::u16string GetFileComment(int32_t aIndex) { return GetFileInfo(aIndex).FileComment(); }
  void SetFileComment(int32_t aIndex, const std::u16string& aValue);
  int32_t FileCount();
  TStringArray FileNames();
  const std::u16string& Comment();
  void SetComment(const std::u16string& aValue);

  TWbZipStatus Status() const { return theStatus; }
  TWbZipAddDuplicates AddDuplicates() const { return theAddDuplicates; }
  void SetAddDuplicates(TWbZipAddDuplicates aValue) { theAddDuplicates = aValue; }
  bool CaseSensitive() const { return theFilesIndex.CaseSensitive(); }
  void SetCaseSensitive(bool aValue);
  bool Modified() const { return theModified; }
  bool IsWritingFile() const { return theExternalStream != nullptr; }

  // Writes the central directory and the end records.
  void Save();
  // Saves a writable archive, then closes whatever happened.
  void Close();

  bool CheckOpened(bool aRaise = true) const;
  bool CheckOpenedForReading(bool aRaise = true) const;
  bool CheckOpenedForWriting(bool aRaise = true) const;
  bool CheckNotBlockedForWriting(bool aRaise = true) const;

private:
  static std::u16string NormalizeFileName(const std::u16string& aFileName);
  std::unique_ptr<TWbZipHeader> NewHeader(const std::u16string& aName, TWbZipCompression aCompression);
  TWbZipExtCompressionStream* StartFileEntry(std::unique_ptr<TWbZipHeader> aHeader, bool aDeflated = false);
  bool CopyEntry(std::unique_ptr<TWbZipHeader> aHeader, TStream& aSource);
  void RollBackEntry();
  void RegisterHeader(std::unique_ptr<TWbZipHeader> aHeader);
  void ReindexFiles();
  void ResetArchive() noexcept;
  void LoadCentralDirectory();
  void CheckEntryLayout() const;
  void WriteEntryFile(int32_t aIndex, const std::u16string& aTarget);

  TWbZipStatus theStatus = TWbZipStatus::zsClosed;
  TStream* theStream = nullptr;
  std::unique_ptr<TFileStream> theFileStream;
  int64_t theStartFileData = 0;
  int64_t theEndFileData = 0;
  std::vector<std::unique_ptr<TWbZipHeader>> theFiles;
  TWbVirtualHashedStrings theFilesIndex;
  std::u16string theComment;
  TWbZipAddDuplicates theAddDuplicates = TWbZipAddDuplicates::adReplaceOld;
  bool theModified = false;
  // The archive comment's bytes as read, written back until the comment is set.
  std::optional<std::string> theRawComment;
  // Save wrote since the archive was opened.
  bool theSaved = false;
  // A change failed halfway: the archive file is not replaced.
  bool theFailedEdit = false;
  std::unique_ptr<TWbZipExtCompressionStream> theExternalStream;
  std::unique_ptr<TWbZipHeader> thePendingHeader;
  int theUncaught = 0;
};
