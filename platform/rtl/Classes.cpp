/*
 * Moves bytes through one abstract stream interface, backed by a vector, by outside memory or by a
 * POSIX descriptor. The buffer methods and CopyFrom rest on the virtual Read, Write and Seek and
 * turn a short count into an exception. File names become strict UTF-8 before they reach the
 * system, and failures to open, seek or resize carry the system's text. The safe file stream
 * writes to a temporary file beside its target; Commit needs the descriptor still open, and
 * destruction without Commit deletes the temporary.
 */
#include "platform/rtl/Classes.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/Format.h"

namespace {

std::u16string SystemErrorText(int aError) { return Utf8ToString(std::strerror(aError)); }

// OS form of a file name; a name that UTF-8 cannot carry (a lone surrogate) has none.
std::string NativeName(const std::u16string& aFileName, int& aError) {
  auto native = StringToUtf8Strict(aFileName);
  // An embedded NUL is refused because the C calls would stop at it and use a shorter name. A
  // refusal answers an empty string with aError set; on success aError is left alone.
  if (!native || native->empty() || native->find('\0') != std::string::npos) {
    aError = EINVAL;
    return {};
  }
  return *native;
}

}  // namespace

// ---- TStream ----

void TStream::SetSize(int64_t) { throw EStreamError(u"Stream size cannot be changed"); }

// Measures by seeking to the end and back, so the stream must be able to seek; the saved position
// lets the caller's next read go on where it was.
int64_t TStream::GetSize() {
  const int64_t position = Seek(0, TSeekOrigin::soCurrent);
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* aBuffer, int64_t aCount) {
  if (aCount < 0 || Read(aBuffer, aCount) != aCount) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* aBuffer, int64_t aCount) {
  if (aCount < 0 || Write(aBuffer, aCount) != aCount) throw EWriteError(u"Stream write error");
}

int64_t TStream::CopyFrom(TStream& aSource, int64_t aCount) {
  if (aCount == 0) {
    aSource.SetPosition(0);
    aCount = aSource.GetSize();
  }
  // At most 64 KiB is held at once: 150000 bytes go as 65536, 65536 and 18928. If the source ends
  // early, the chunks before that are already written.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(aCount, 1 << 16)));
  int64_t left = aCount;
  while (left > 0) {
    const int64_t chunk = std::min<int64_t>(left, static_cast<int64_t>(buffer.size()));
    aSource.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    left -= chunk;
  }
  return aCount;
}

// ---- TMemoryStream ----

int64_t TMemoryStream::Read(void* aBuffer, int64_t aCount) {
  const int64_t size = GetSize();
  // Seek may have left the position beyond the end; without this test the subtraction below would
  // go negative and become a huge size_t.
  if (aCount <= 0 || thePosition >= size) return 0;
  const int64_t count = std::min(aCount, size - thePosition);
  std::memcpy(aBuffer, theData.data() + thePosition, static_cast<size_t>(count));
  thePosition += count;
  return count;
}

int64_t TMemoryStream::Write(const void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  const int64_t end = thePosition + aCount;
  // After a seek beyond the end, resize fills the gap with zeros: a 2-byte write at position 10 of
  // a 4-byte stream gives 12 bytes, of which 4 to 9 are zero.
  if (end > GetSize()) theData.resize(static_cast<size_t>(end));
  std::memcpy(theData.data() + thePosition, aBuffer, static_cast<size_t>(aCount));
  thePosition = end;
  return aCount;
}

int64_t TMemoryStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  int64_t base = 0;
  if (aOrigin == TSeekOrigin::soCurrent) base = thePosition;
  if (aOrigin == TSeekOrigin::soEnd) base = GetSize();
  // Only positions before the start are refused: with base 10, an offset of -10 gives 0 and -11
  // raises.
  if (aOffset < -base) throw EStreamError(u"Invalid stream position");
  thePosition = base + aOffset;
  return thePosition;
}

void TMemoryStream::SetSize(int64_t aSize) {
  if (aSize < 0) throw EStreamError(u"Invalid stream size");
  theData.resize(static_cast<size_t>(aSize));
  // Shrinking pulls the position back to the new end; growing adds zero bytes and leaves it alone.
  thePosition = std::min(thePosition, aSize);
}

void TMemoryStream::Clear() {
  theData.clear();
  theData.shrink_to_fit();
  thePosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& aStream) {
  aStream.SetPosition(0);
  const int64_t size = aStream.GetSize();
  // Reading into a separate vector first leaves the present contents and position untouched when
  // the source raises.
  std::vector<uint8_t> data(static_cast<size_t>(size));
  aStream.ReadBuffer(data.data(), size);
  theData = std::move(data);
  thePosition = 0;
}

void TMemoryStream::LoadFromFile(const std::u16string& aFileName) {
  TFileStream file(aFileName, TFileMode::fmOpenRead);
  LoadFromStream(file);
}

// ---- TReadOnlyMemoryStream ----

TReadOnlyMemoryStream::TReadOnlyMemoryStream(const void* aData, size_t aSize)
    : theData(static_cast<const uint8_t*>(aData)), theSize(aSize) {}

int64_t TReadOnlyMemoryStream::Read(void* aBuffer, int64_t aCount) {
  const int64_t size = GetSize();
  if (aCount <= 0 || thePosition >= size) return 0;
  const int64_t count = std::min(aCount, size - thePosition);
  std::memcpy(aBuffer, theData + thePosition, static_cast<size_t>(count));
  thePosition += count;
  return count;
}

// Taking nothing makes WriteBuffer raise EWriteError for any positive count.
int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { return 0; }

int64_t TReadOnlyMemoryStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  int64_t base = 0;
  if (aOrigin == TSeekOrigin::soCurrent) base = thePosition;
  if (aOrigin == TSeekOrigin::soEnd) base = GetSize();
  if (aOffset < -base) throw EStreamError(u"Invalid stream position");
  thePosition = base + aOffset;
  return thePosition;
}

// ---- TFileStream ----

TFileStream::TFileStream(const std::u16string& aFileName, TFileMode aMode) : theFileName(aFileName) {
  int error = 0;
  const std::string native = NativeName(aFileName, error);
  const bool create = aMode == TFileMode::fmCreate;
  if (!native.empty()) {
    if (create && FileFaults::CreateFails()) {
      error = EIO;
    } else {
      int flags = O_CLOEXEC;
      switch (aMode) {
        case TFileMode::fmCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
        case TFileMode::fmOpenRead: flags |= O_RDONLY; break;
        case TFileMode::fmOpenWrite: flags |= O_WRONLY; break;
        case TFileMode::fmOpenReadWrite: flags |= O_RDWR; break;
      }
      theHandle = ::open(native.c_str(), flags, 0666);
      if (theHandle < 0) error = errno;
    }
  }
  if (theHandle >= 0) {
    struct stat info {};
    // The system opens a folder read-only without complaint, so the type is checked here. The
    // descriptor is closed by hand because the destructor does not run when the constructor
    // throws.
    if (::fstat(theHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
      ::close(theHandle);
      theHandle = -1;
      error = EISDIR;
    }
  }
  if (theHandle < 0) {
    const auto text = SystemErrorText(error);
    if (create) throw EFCreateError(Format(u"Cannot create file \"%s\". %s", aFileName, text));
    throw EFOpenError(Format(u"Cannot open file \"%s\". %s", aFileName, text));
  }
}

TFileStream::TFileStream(const std::u16string& aFileName, int aHandle)
    : theFileName(aFileName), theHandle(aHandle) {}

TFileStream::~TFileStream() {
  if (theHandle >= 0) ::close(theHandle);
}

int64_t TFileStream::Read(void* aBuffer, int64_t aCount) {
  auto* out = static_cast<uint8_t*>(aBuffer);
  int64_t done = 0;
  // One read call may deliver less than asked, so the loop runs to aCount, the end of the file or
  // an error. EINTR only means that a signal came first and is retried; another error shows as a
  // short count.
  while (theHandle >= 0 && done < aCount) {
    const ssize_t n = ::read(theHandle, out + done, static_cast<size_t>(aCount - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* aBuffer, int64_t aCount) {
  const auto* in = static_cast<const uint8_t*>(aBuffer);
  // AllowWrite's answer caps what is written; a cap below aCount comes back as a short count,
  // which WriteBuffer turns into EWriteError.
  const int64_t allowed = aCount > 0 ? FileFaults::AllowWrite(aCount) : 0;
  int64_t done = 0;
  while (theHandle >= 0 && done < allowed) {
    const ssize_t n = ::write(theHandle, in + done, static_cast<size_t>(allowed - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  int whence = SEEK_SET;
  if (aOrigin == TSeekOrigin::soCurrent) whence = SEEK_CUR;
  if (aOrigin == TSeekOrigin::soEnd) whence = SEEK_END;
  const off_t result = theHandle >= 0 ? ::lseek(theHandle, aOffset, whence) : -1;
  if (result < 0)
    throw EStreamError(Format(u"Cannot seek in file \"%s\". %s", theFileName, SystemErrorText(errno)));
  return result;
}

void TFileStream::SetSize(int64_t aSize) {
  if (theHandle < 0 || aSize < 0 || ::ftruncate(theHandle, aSize) != 0)
    throw EStreamError(Format(u"Cannot change the size of file \"%s\". %s", theFileName,
                              SystemErrorText(aSize < 0 ? EINVAL : errno)));
  // ftruncate does not move the file offset; left beyond the new end, the next write would open a
  // gap of zeros.
  if (GetPosition() > aSize) SetPosition(aSize);
}

int TFileStream::ReleaseHandle() {
  const int handle = theHandle;
  theHandle = -1;
  return handle;
}

void TFileStream::Close() {
  if (theHandle < 0) return;
  const int handle = theHandle;
  // Cleared before the close, so that even after a failure the destructor does not close the
  // number again, when it may already belong to another file.
  theHandle = -1;
  if (::close(handle) != 0)
    throw EWriteError(Format(u"Cannot close file \"%s\". %s", theFileName, SystemErrorText(errno)));
}

// ---- TSafeFileStream ----

namespace {

// The permission bits a new file gets from the process's umask.
mode_t DefaultFileMode() {
  // Linux shows the mask here in octal, whereas umask() can only tell it by changing it for the
  // whole process. A mask of 0022 gives 0666 & ~0022 = 0644, which is also the answer when the
  // line is not found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 0644;
}

std::string FolderOf(const std::string& aPath) {
  const auto slash = aPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : aPath.substr(0, slash);
}

// The file that a create-mode open of aPath would write: symbolic links followed to their
// last target, which need not exist. Answers an errno value, 0 when resolved.
int FinalFileOf(std::string& aPath) {
  constexpr int kMaxLinks = 40;  // as the system's own resolution
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(aPath.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    // Some file systems, such as /proc, report size 0 for a link, hence PATH_MAX. readlink adds no
    // terminator, so the text is cut to the returned length.
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
    const ssize_t length = ::readlink(aPath.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    target.resize(static_cast<size_t>(length));
    // A relative link counts from the folder that holds it: /a/b pointing to c/d becomes /a/c/d.
    aPath = !target.empty() && target.front() == '/' ? target : FolderOf(aPath) + "/" + target;
  }
  return ELOOP;
}

// Refuses a target that a create-mode open refuses too, before anything is made: a folder,
// or an existing file the process may not write.
int CheckWritable(const std::string& aFinal, struct stat& aInfo, bool& aExists) {
  aExists = ::stat(aFinal.c_str(), &aInfo) == 0;
  if (!aExists) return 0;
  if (S_ISDIR(aInfo.st_mode)) return EISDIR;
  // The later rename needs write permission only on the folder, so without this check a read-only
  // file would be replaced. AT_EACCESS tests the effective ids, as open does.
  return ::faccessat(AT_FDCWD, aFinal.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Gives the new file what the earlier one had and a truncating open would have kept: its
// mode and, where the process may, its owner.
void TakeOverAttributes(int aHandle, bool aExists, const struct stat& aInfo) {
  // mkostemps creates the file with mode 0600, so without this step a new file would be readable
  // by its owner alone.
  if (!aExists) {
    ::fchmod(aHandle, DefaultFileMode());
    return;
  }
  // The owner is changed before the mode because a change of owner can clear the set-user-ID and
  // set-group-ID bits. A refused change is ignored and the file stays with the process's user.
  if (aInfo.st_uid != ::geteuid() || aInfo.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(aHandle, aInfo.st_uid, aInfo.st_gid);
  }
  ::fchmod(aHandle, aInfo.st_mode & 07777);
}

}  // namespace

// Creates a hidden ".rk-XXXXXX.tmp" beside the file that aTarget names (through its links).
// The temporary's name has a fixed, short length, so that any legal target name saves.
TSafeFileStream::TTemporary TSafeFileStream::CreateTemporaryBeside(const std::u16string& aTarget) {
  int error = 0;
  std::string file = NativeName(aTarget, error);
  struct stat info {};
  bool exists = false;
  if (error == 0) error = FinalFileOf(file);
  if (error == 0) error = CheckWritable(file, info, exists);
  if (error == 0 && FileFaults::CreateFails()) error = EIO;
  if (error == 0) {
    // The temporary shares the target's folder, since rename cannot cross file systems. mkostemps
    // fills in the six X's in place, and 4 is the length of ".tmp".
    std::string temp = FolderOf(file) + "/.rk-XXXXXX.tmp";
    const int handle = ::mkostemps(temp.data(), 4, O_CLOEXEC);
    if (handle >= 0) {
      TakeOverAttributes(handle, exists, info);
      return {file, Utf8ToString(temp), handle};
    }
    error = errno;
  }
  throw EFCreateError(Format(u"Cannot create file \"%s\". %s", aTarget, SystemErrorText(error)));
}

// Delegates because the base class needs the temporary's name and descriptor before this class's
// members exist.
TSafeFileStream::TSafeFileStream(const std::u16string& aFileName)
    : TSafeFileStream(aFileName, CreateTemporaryBeside(aFileName)) {}

TSafeFileStream::TSafeFileStream(const std::u16string& aTargetName, TTemporary aTemp)
    : TFileStream(aTemp.Name, aTemp.Handle), theTargetName(aTargetName), theFinalName(std::move(aTemp.Final)) {}

TSafeFileStream::~TSafeFileStream() {
  if (!theCommitted) RemoveTemporary();
}

void TSafeFileStream::RemoveTemporary() noexcept {
  const int handle = ReleaseHandle();
  if (handle >= 0) ::close(handle);
  if (auto temp = StringToUtf8Strict(FileName())) ::unlink(temp->c_str());
}

void TSafeFileStream::Commit() {
  if (theCommitted) return;
  const std::string temp = *StringToUtf8Strict(FileName());
  const std::string& target = theFinalName;
  const int handle = ReleaseHandle();
  int error = handle < 0 ? EBADF : 0;
  // The data is synced before the rename, so that a crash cannot leave the target's name on
  // contents that never reached the disk. The error tests below keep the first failure, while the
  // descriptor is closed in either case.
  if (error == 0 && ::fsync(handle) != 0) error = errno;
  if (handle >= 0 && ::close(handle) != 0 && error == 0) error = errno;
  if (error == 0 && FileFaults::RenameFails()) error = EIO;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  // Set on failure too: the temporary is unlinked right here, so the destructor has nothing to
  // remove and a second Commit returns at once.
  theCommitted = true;
  if (error != 0) {
    ::unlink(temp.c_str());
    throw EWriteError(Format(u"Cannot save file \"%s\". %s", theTargetName, SystemErrorText(error)));
  }
  // The rename is a change to the folder, so the folder is synced as well. Failures here go
  // unreported because the target has already been replaced.
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}
