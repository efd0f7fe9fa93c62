#include "workbook/zip/WbZip.h"

#include <zlib.h>

#include <algorithm>
#include <exception>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"

namespace {

constexpr uint32_t LocalHeaderSignature = 0x04034B50;
constexpr uint32_t CentralHeaderSignature = 0x02014B50;
constexpr uint32_t Zip64EndSignature = 0x06064B50;
constexpr uint32_t Zip64LocatorSignature = 0x07064B50;
constexpr uint32_t EndSignature = 0x06054B50;
constexpr int64_t Max32 = 0xFFFFFFFF;
constexpr uint32_t Max16 = 0xFFFF;
constexpr uint16_t Zip64Tag = 0x0001;
constexpr uint16_t FlagUTF8 = 0x0800;
constexpr size_t MaxFieldBytes = 65535;
constexpr int64_t CopyChunk = 16384;

// Little-endian record bytes.
class TRecord {
public:
  TRecord& U16(uint32_t aValue) { return Put(aValue, 2); }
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
  TRecord& Put(uint64_t aValue, int aBytes) {
    for (int i = 0; i < aBytes; ++i) theBytes += static_cast<char>(aValue >> (8 * i) & 0xFF);
    return *this;
  }
  std::string theBytes;
};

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

void CheckFieldLength(const std::string& aBytes, const std::u16string& aText) {
  if (aBytes.size() > MaxFieldBytes) throw EWbZipException(Format(u"Text too long for a zip field: %s", aText));
}

}  // namespace

// ---- TWbZipHeader ----

bool TWbZipHeader::IsZip64() const {
  return fUncompressedSize >= Max32 || fCompressedSize >= Max32 || fLocalHeaderOffset >= Max32 ||
         fDiskNumberStart >= Max16;
}

void TWbZipHeader::UpdateVersions() {
  const uint16_t minimum = IsZip64() ? 45 : 10;
  fMadeByVersion = std::max(fMadeByVersion, minimum);
  fRequiredVersion = std::max(fRequiredVersion, minimum);
}

void TWbZipHeader::UpdateExtraField() {
  TRecord data;
  if (fUncompressedSize >= Max32) data.U64(static_cast<uint64_t>(fUncompressedSize));
  if (fCompressedSize >= Max32) data.U64(static_cast<uint64_t>(fCompressedSize));
  if (fLocalHeaderOffset >= Max32) data.U64(static_cast<uint64_t>(fLocalHeaderOffset));
  if (fDiskNumberStart >= Max16) data.U32(fDiskNumberStart);
  TRecord block;
  block.U16(Zip64Tag).U16(static_cast<uint32_t>(data.Data().size())).Bytes(data.Data());
  fExtraField = ReplaceZip64Blocks(fExtraField, block.Data());
}

std::string TWbZipHeader::EncodedText(const std::u16string& aText) const {
  if (fFlag & FlagUTF8) return StringToUtf8(aText);
  std::string ascii;
  for (char16_t c : aText) ascii += c > 0x7F ? '?' : static_cast<char>(c);
  return ascii;
}

size_t TWbZipHeader::LocalHeaderSize() const {
  return 30 + EncodedText(fFileName).size() + ExtraWithoutZip64(fExtraField).size();
}

void TWbZipHeader::SaveLocalHeaderToStream(TStream& aStream) {
  UpdateVersions();
  // The local header is rewritten in place after the data, so it never grows a Zip64 block.
  const std::string name = EncodedText(fFileName), extra = ExtraWithoutZip64(fExtraField);
  TRecord record;
  record.U16(fRequiredVersion).U16(fFlag).U16(fCompressionMethod);
  record.U16(fModifiedDateTime & 0xFFFF).U16(fModifiedDateTime >> 16);
  record.U32(fCRC32).U32(Clamp32(fCompressedSize)).U32(Clamp32(fUncompressedSize));
  record.U16(static_cast<uint32_t>(name.size())).U16(static_cast<uint32_t>(extra.size()));
  record.Bytes(name).Bytes(extra).WriteTo(aStream);
}

void TWbZipHeader::SaveCentralHeaderToStream(TStream& aStream) {
  UpdateVersions();
  if (IsZip64()) UpdateExtraField();
  const std::string name = EncodedText(fFileName), comment = EncodedText(fFileComment);
  TRecord record;
  record.U16(fMadeByVersion).U16(fRequiredVersion).U16(fFlag).U16(fCompressionMethod);
  record.U16(fModifiedDateTime & 0xFFFF).U16(fModifiedDateTime >> 16);
  record.U32(fCRC32).U32(Clamp32(fCompressedSize)).U32(Clamp32(fUncompressedSize));
  record.U16(static_cast<uint32_t>(name.size())).U16(static_cast<uint32_t>(fExtraField.size()));
  record.U16(static_cast<uint32_t>(comment.size())).U16(Clamp16(fDiskNumberStart));
  record.U16(fInternalAttributes).U32(fExternalAttributes).U32(Clamp32(fLocalHeaderOffset));
  record.Bytes(name).Bytes(fExtraField).Bytes(comment).WriteTo(aStream);
}

bool TWbZipEndOfCentralHeader::IsZip64() const {
  return DiskNumber >= Max16 || CentralDirStartDisk >= Max16 || NumEntriesThisDisk >= Max16 ||
         CentralDirEntries >= Max16 || CentralDirSize >= Max32 || CentralDirOffset >= Max32;
}

// ---- entry streams ----

int64_t TStoredCompressionStream::Write(const void* aBuffer, int64_t aCount) {
  const int64_t count = theStream.Write(aBuffer, aCount);
  theWritten += count;
  return count;
}

int64_t TStoredCompressionStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  if (aOrigin == TSeekOrigin::soBeginning) return theStream.Seek(theStartPos + aOffset, aOrigin) - theStartPos;
  return theStream.Seek(aOffset, aOrigin) - theStartPos;
}

TWbZipExtCompressionStream::TWbZipExtCompressionStream(TStream& aStream, TWbZipHeader& aHeader, bool aDeflated)
    : theHeader(aHeader), theDeflated(aDeflated) {
  aHeader.fCompressedSize = 0;
  aHeader.fUncompressedSize = 0;
  if (aHeader.fCompressionMethod == Z_DEFLATED && !aDeflated)
    theCompressionStream = std::make_unique<TZCompressionStream>(aStream, TZCompressionLevel::zcDefault, -15, 8,
                                                                 TZStrategy::zsDefault);
  else
    theCompressionStream = std::make_unique<TStoredCompressionStream>(aStream);
}

int64_t TWbZipExtCompressionStream::Write(const void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  if (UnCompressedSize() + aCount >= Max32) {
    theFailed = true;
    throw EWbZipException(Format(u"Zip entry too large: %s", theHeader.fFileName));
  }
  int64_t count = 0;
  try {
    count = theCompressionStream->Write(aBuffer, aCount);
  } catch (...) {
    theFailed = true;
    throw;
  }
  if (count < aCount) theFailed = true;
  theHeader.fCRC32 = static_cast<uint32_t>(
      crc32_z(theHeader.fCRC32, static_cast<const Bytef*>(aBuffer), static_cast<z_size_t>(count)));
  return count;
}

void TWbZipExtCompressionStream::CopyMembers(TWbDeflateMemberSource& aSource) {
  try {
    aSource.WriteDeflateMembers(*theCompressionStream, theHeader.fCRC32, thePlainSize);
    theCompressionStream->WriteBuffer(WbDeflateStreamEnd, sizeof(WbDeflateStreamEnd));
  } catch (...) {
    theFailed = true;
    throw;
  }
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
    : fFilesIndex([this](int32_t aIndex) { return fFiles[static_cast<size_t>(aIndex)]->fFileName; }),
      theUncaught(std::uncaught_exceptions()) {
  fFilesIndex.SetCaseSensitive(false);
}

TWbZipArchive::~TWbZipArchive() {
  if (std::uncaught_exceptions() > theUncaught) {
    ResetArchive();
    return;
  }
  try {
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
  Close();
  // Reading an existing central directory is the archive reader's part.
  if (aMode != TWbZipMode::zmWrite) throw EWbZipException(u"Invalid argument");
  fStatus = TWbZipStatus::zsWrite;
  fStream = &aStream;
  fStartFileData = aStream.GetPosition();
  fModified = false;
}

void TWbZipArchive::OpenFile(const std::u16string& aFileName, TWbZipMode aMode) {
  if (aMode != TWbZipMode::zmWrite) throw EWbZipException(u"Invalid argument");
  auto file = std::make_unique<TSafeFileStream>(aFileName);
  OpenStream(*file, aMode);
  fFileStream = std::move(file);
}

bool TWbZipArchive::CheckOpened(bool aRaise) const {
  const bool ok = fStatus != TWbZipStatus::zsClosed;
  if (!ok && aRaise) throw EWbZipException(u"File must be open");
  return ok;
}

bool TWbZipArchive::CheckOpenedForReading(bool aRaise) const {
  const bool ok = fStatus == TWbZipStatus::zsRead || fStatus == TWbZipStatus::zsReadWrite;
  if (!ok && aRaise) throw EWbZipException(u"File must be open for reading");
  return ok;
}

bool TWbZipArchive::CheckOpenedForWriting(bool aRaise) const {
  const bool ok = fStatus == TWbZipStatus::zsReadWrite || fStatus == TWbZipStatus::zsWrite;
  if (!ok && aRaise) throw EWbZipException(u"File must be open for writing");
  return ok;
}

bool TWbZipArchive::CheckNotBlockedForWriting(bool aRaise) const {
  if (!CheckOpenedForWriting(aRaise)) return false;
  if (IsWritingFile() && aRaise) throw EWbZipException(u"Wrong state: the archive ist blocked for writing.");
  return !IsWritingFile();
}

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
  header->fCompressionMethod = aCompression == TWbZipCompression::zcDeflate ? Z_DEFLATED : 0;
  header->fModifiedDateTime = DateTimeToFileDate(Now());
  if (NeedsUTF8(name)) header->fFlag |= FlagUTF8;
  header->fFileName = name;
  CheckFieldLength(header->EncodedText(name), name);
  return header;
}

TWbZipExtCompressionStream* TWbZipArchive::StartFileEntry(std::unique_ptr<TWbZipHeader> aHeader, bool aDeflated) {
  CheckNotBlockedForWriting();
  if (aHeader->fCompressionMethod != 0 && aHeader->fCompressionMethod != Z_DEFLATED)
    throw EWbZipException(
        Format(u"Support for compression method not supported: %s", IntToStr(aHeader->fCompressionMethod)));
  if (fAddDuplicates != TWbZipAddDuplicates::adAdd) {
    const int32_t existing = FindFile(aHeader->fFileName);
    if (existing >= 0) {
      if (fAddDuplicates == TWbZipAddDuplicates::adDontAdd) return nullptr;
      if (fAddDuplicates == TWbZipAddDuplicates::adException)
        throw EWbZipException(Format(u"The file %s already exists in the archive.", aHeader->fFileName));
      Delete(existing);
    }
  }
  fStream->SetPosition(fEndFileData);
  aHeader->fLocalHeaderOffset = fEndFileData;
  TRecord().U32(LocalHeaderSignature).WriteTo(*fStream);
  aHeader->SaveLocalHeaderToStream(*fStream);
  fExternalStream = std::make_unique<TWbZipExtCompressionStream>(*fStream, *aHeader, aDeflated);
  fPendingHeader = std::move(aHeader);
  return fExternalStream.get();
}

TWbZipExtCompressionStream* TWbZipArchive::AddFromExternalStreamPrepare(const std::u16string& aArchiveFileName,
                                                                        TWbZipCompression aCompression) {
  return StartFileEntry(NewHeader(aArchiveFileName, aCompression));
}

void TWbZipArchive::RollBackEntry() {
  fExternalStream.reset();
  fPendingHeader.reset();
  try {
    fStream->SetSize(fEndFileData);
  } catch (const Exception&) {
    // The next save cuts the stream at the same place.
  }
}

void TWbZipArchive::AddFromExternalStreamFinish() {
  if (!fExternalStream) throw EWbZipException(u"Wrong state: you are not writing a file.");
  if (fExternalStream->Failed()) return RollBackEntry();
  TWbZipHeader& header = *fPendingHeader;
  try {
    fExternalStream->Close();
    header.fCompressedSize = fExternalStream->CompressedSize();
    header.fUncompressedSize = fExternalStream->UnCompressedSize();
  } catch (...) {
    RollBackEntry();
    throw;
  }
  fExternalStream.reset();
  if (header.fCompressedSize >= Max32 || header.fUncompressedSize >= Max32) {
    const std::u16string name = header.fFileName;
    RollBackEntry();
    throw EWbZipException(Format(u"Zip entry too large: %s", name));
  }
  const int64_t end = header.fLocalHeaderOffset + static_cast<int64_t>(header.LocalHeaderSize()) + header.fCompressedSize;
  fStream->SetPosition(header.fLocalHeaderOffset + 4);
  header.SaveLocalHeaderToStream(*fStream);
  fStream->SetPosition(end);
  fEndFileData = end;
  RegisterHeader(std::move(fPendingHeader));
}

void TWbZipArchive::RegisterHeader(std::unique_ptr<TWbZipHeader> aHeader) {
  fFiles.push_back(std::move(aHeader));
  fFilesIndex.Add(static_cast<int32_t>(fFiles.size() - 1));
  fModified = true;
}

// A source that holds its bytes deflated already is copied as it is, not inflated and
// deflated again.
bool TWbZipArchive::CopyEntry(std::unique_ptr<TWbZipHeader> aHeader, TStream& aSource) {
  auto* members = dynamic_cast<TWbDeflateMemberSource*>(&aSource);
  const bool deflated = members && aHeader->fCompressionMethod == Z_DEFLATED && members->HoldsDeflateMembers();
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
  if (FileAge(aFileName, age)) header->fModifiedDateTime = DateTimeToFileDate(age);
  return CopyEntry(std::move(header), source);
}

int32_t TWbZipArchive::FindFile(const std::u16string& aFileName) {
  return fFilesIndex.StringIndexOf(NormalizeFileName(aFileName));
}

void TWbZipArchive::Delete(int32_t aFileIndex) {
  CheckNotBlockedForWriting();
  GetFileInfo(aFileIndex);
  const auto index = static_cast<size_t>(aFileIndex);
  const std::u16string key = wbhash::PrepareKey(fFiles[index]->fFileName, CaseSensitive());
  const auto twins = std::count_if(fFiles.begin(), fFiles.end(), [&](const auto& aHeader) {
    return wbhash::PrepareKey(aHeader->fFileName, CaseSensitive()) == key;
  });
  if (twins == 1) fFilesIndex.DeleteByStringIndex(aFileIndex, true);
  const int64_t start = fFiles[index]->fLocalHeaderOffset;
  int64_t next = fEndFileData;
  for (const auto& header : fFiles)
    if (header->fLocalHeaderOffset > start && header->fLocalHeaderOffset <= fEndFileData)
      next = std::min(next, header->fLocalHeaderOffset);
  const int64_t gap = next - start;
  fFiles.erase(fFiles.begin() + aFileIndex);
  for (auto& header : fFiles)
    if (header->fLocalHeaderOffset > start) header->fLocalHeaderOffset -= gap;
  std::vector<uint8_t> buffer(CopyChunk);
  for (int64_t from = next; from < fEndFileData;) {
    const int64_t count = std::min(CopyChunk, fEndFileData - from);
    fStream->SetPosition(from);
    fStream->ReadBuffer(buffer.data(), count);
    fStream->SetPosition(from - gap);
    fStream->WriteBuffer(buffer.data(), count);
    from += count;
  }
  fEndFileData -= gap;
  fStream->SetSize(fEndFileData);
  if (twins > 1) ReindexFiles();
  fModified = true;
}

bool TWbZipArchive::Delete(const std::u16string& aFileName) {
  const int32_t index = FindFile(aFileName);
  if (index < 0) return false;
  Delete(index);
  return true;
}

void TWbZipArchive::ReindexFiles() {
  fFilesIndex.Clear(true);
  for (size_t i = 0; i < fFiles.size(); ++i) fFilesIndex.Add(static_cast<int32_t>(i));
}

void TWbZipArchive::SetCaseSensitive(bool aValue) {
  if (aValue == CaseSensitive()) return;
  fFilesIndex.Clear(true);
  fFilesIndex.SetCaseSensitive(aValue);
  ReindexFiles();
}

const TWbZipHeader& TWbZipArchive::GetFileInfo(int32_t aIndex) {
  CheckOpened();
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= fFiles.size())
    throw EWbZipException(u"The specified file was not found");
  return *fFiles[static_cast<size_t>(aIndex)];
}

void TWbZipArchive::SetFileComment(int32_t aIndex, const std::u16string& aValue) {
  CheckOpenedForWriting();
  GetFileInfo(aIndex);
  TWbZipHeader& header = *fFiles[static_cast<size_t>(aIndex)];
  CheckFieldLength(header.EncodedText(aValue), aValue);
  header.fFileComment = aValue;
  fModified = true;
}

int32_t TWbZipArchive::FileCount() {
  CheckOpened();
  return static_cast<int32_t>(fFiles.size());
}

TStringArray TWbZipArchive::FileNames() {
  CheckOpened();
  TStringArray names;
  for (const auto& header : fFiles) names.push_back(header->fFileName);
  return names;
}

const std::u16string& TWbZipArchive::Comment() {
  CheckOpened();
  return fComment;
}

void TWbZipArchive::SetComment(const std::u16string& aValue) {
  CheckOpenedForWriting();
  CheckFieldLength(StringToUtf8(aValue), aValue);
  fComment = aValue;
  fModified = true;
}

void TWbZipArchive::Save() {
  CheckNotBlockedForWriting();
  if (!fModified) return;
  fStream->SetPosition(fEndFileData);
  fStream->SetSize(fEndFileData);
  for (const auto& header : fFiles) {
    TRecord().U32(CentralHeaderSignature).WriteTo(*fStream);
    header->SaveCentralHeaderToStream(*fStream);
  }
  TWbZipEndOfCentralHeader end;
  end.NumEntriesThisDisk = end.CentralDirEntries = static_cast<int64_t>(fFiles.size());
  end.CentralDirSize = fStream->GetPosition() - fEndFileData;
  end.CentralDirOffset = fEndFileData;
  end.Comment = fComment;
  if (end.IsZip64()) {
    const int64_t zip64End = fStream->GetPosition();
    TRecord zip64;
    zip64.U32(Zip64EndSignature).U64(44).U16(45).U16(45).U32(end.DiskNumber).U32(end.CentralDirStartDisk);
    zip64.U64(static_cast<uint64_t>(end.NumEntriesThisDisk)).U64(static_cast<uint64_t>(end.CentralDirEntries));
    zip64.U64(static_cast<uint64_t>(end.CentralDirSize)).U64(static_cast<uint64_t>(end.CentralDirOffset));
    zip64.U32(Zip64LocatorSignature).U32(0).U64(static_cast<uint64_t>(zip64End)).U32(1);
    zip64.WriteTo(*fStream);
  }
  const std::string comment = StringToUtf8(end.Comment);
  TRecord record;
  record.U32(EndSignature).U16(Clamp16(end.DiskNumber)).U16(Clamp16(end.CentralDirStartDisk));
  record.U16(Clamp16(static_cast<uint64_t>(end.NumEntriesThisDisk)));
  record.U16(Clamp16(static_cast<uint64_t>(end.CentralDirEntries)));
  record.U32(Clamp32(end.CentralDirSize)).U32(Clamp32(end.CentralDirOffset));
  record.U16(static_cast<uint32_t>(comment.size())).Bytes(comment).WriteTo(*fStream);
  fModified = false;
}

void TWbZipArchive::Close() {
  std::exception_ptr error;
  if (fStatus == TWbZipStatus::zsReadWrite || fStatus == TWbZipStatus::zsWrite) {
    try {
      Save();
      if (auto* safe = dynamic_cast<TSafeFileStream*>(fFileStream.get())) safe->Commit();
    } catch (...) {
      error = std::current_exception();
    }
  }
  ResetArchive();
  if (error) std::rethrow_exception(error);
}

void TWbZipArchive::ResetArchive() noexcept {
  fExternalStream.reset();
  fPendingHeader.reset();
  fStatus = TWbZipStatus::zsClosed;
  fFiles.clear();
  fFilesIndex.Clear(true);
  fStream = nullptr;
  fFileStream.reset();
  // A later archive on another stream starts at its beginning again.
  fEndFileData = 0;
}
