#pragma once
// Stand-in for the class library's streams: the abstract byte stream, a growing memory
// stream, a read-only view over outside bytes, and an OS file stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EStreamError, Exception);
RK_DECLARE_EXCEPTION(EReadError, EStreamError);
RK_DECLARE_EXCEPTION(EWriteError, EStreamError);
RK_DECLARE_EXCEPTION(EFCreateError, EStreamError);
RK_DECLARE_EXCEPTION(EFOpenError, EStreamError);

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Reads up to aCount bytes; answers how many were read (0 at the end).
  virtual int64_t Read(void* aBuffer, int64_t aCount) = 0;
  // Writes up to aCount bytes; answers how many the stream took (fewer when it is full).
  virtual int64_t Write(const void* aBuffer, int64_t aCount) = 0;
  // Answers the new position; raises EStreamError where the stream cannot seek there.
  virtual int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) = 0;
  virtual void SetSize(int64_t aSize);

  int64_t GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t aPosition) { Seek(aPosition, TSeekOrigin::soBeginning); }
  virtual int64_t GetSize();

  // Exactly aCount bytes or EReadError "Stream read error".
  void ReadBuffer(void* aBuffer, int64_t aCount);
  // Exactly aCount bytes or EWriteError "Stream write error".
  void WriteBuffer(const void* aBuffer, int64_t aCount);
  // Copies aCount bytes from aSource's position; aCount 0 copies the whole of aSource
  // from its start. Answers the bytes copied.
  int64_t CopyFrom(TStream& aSource, int64_t aCount);
};

// A stream over a growing block of memory that it owns.
class TMemoryStream : public TStream {
public:
  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  void SetSize(int64_t aSize) override;
  int64_t GetSize() override { return static_cast<int64_t>(theData.size()); }

  const uint8_t* Memory() const { return theData.data(); }
  const std::vector<uint8_t>& Bytes() const { return theData; }
  void Clear();
  void LoadFromStream(TStream& aStream);
  // Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const std::u16string& aFileName);

private:
  std::vector<uint8_t> theData;
  int64_t thePosition = 0;
};

// A read-only stream over bytes that someone else owns and keeps alive; writes take nothing.
class TReadOnlyMemoryStream : public TStream {
public:
  TReadOnlyMemoryStream(const void* aData, size_t aSize);
  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  int64_t GetSize() override { return static_cast<int64_t>(theSize); }

private:
  const uint8_t* theData;
  size_t theSize;
  int64_t thePosition = 0;
};

enum class TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// A file of the operating system. fmCreate creates or truncates; the open modes need an
// existing file. Failures to open raise EFCreateError or EFOpenError naming the file.
class TFileStream : public TStream {
public:
  TFileStream(const std::u16string& aFileName, TFileMode aMode);
  ~TFileStream() override;

  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  void SetSize(int64_t aSize) override;

  const std::u16string& FileName() const { return theFileName; }
  // Flushes to the disk and closes; raises EWriteError when the system reports a failure.
  // Later calls do nothing.
  void Close();

protected:
  // Takes over an open descriptor (for files created by other means).
  TFileStream(const std::u16string& aFileName, int aHandle);
  // Gives the descriptor up to the caller; the stream is closed afterwards.
  int ReleaseHandle();

private:
  std::u16string theFileName;
  int theHandle = -1;
};

// Writes a file so that the target is replaced only when everything was written: the data
// goes to a temporary file beside the target, and Commit() syncs, closes and renames it over
// the target. A stream destroyed without a successful Commit() removes its temporary file and
// leaves the target as it was. The target is respected as a create-mode open would: a file
// the process may not write is refused before anything is made, a symbolic link is written
// through (the file it names gets the contents), and the new file keeps the earlier one's mode.
class TSafeFileStream : public TFileStream {
public:
  explicit TSafeFileStream(const std::u16string& aFileName);
  ~TSafeFileStream() override;

  const std::u16string& TargetName() const { return theTargetName; }
  // Raises EWriteError naming the target when closing or renaming fails; the temporary file
  // is gone afterwards either way.
  void Commit();

private:
  // The file written in the end (the target through its links), and the temporary one.
  struct TTemporary {
    std::string Final;
    std::u16string Name;
    int Handle;
  };
  static TTemporary CreateTemporaryBeside(const std::u16string& aTarget);
  TSafeFileStream(const std::u16string& aTargetName, TTemporary aTemp);
  void RemoveTemporary() noexcept;

  std::u16string theTargetName;
  std::string theFinalName;
  bool theCommitted = false;
};
