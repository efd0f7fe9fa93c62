#pragma once
// Deflate and inflate as streams over zlib: a write-only encoder and a read-only decoder,
// in the zlib format or, with negative window bits, as raw deflate.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/rtl/Classes.h"

enum class TZCompressionLevel {
  zcNone, zcFastest, zcDefault, zcMax,
  zcLevel1, zcLevel2, zcLevel3, zcLevel4, zcLevel5, zcLevel6, zcLevel7, zcLevel8, zcLevel9
};

enum class TZStrategy { zsDefault, zsFiltered, zsHuffman, zsRLE, zsFixed };

enum class TZError {
  zeError = -1, zeStreamError = -2, zeDataError = -3, zeMemoryError = -4,
  zeBufferError = -5, zeVersionError = -6
};

class EZLibError : public Exception {
public:
  explicit EZLibError(int aCode);
  explicit EZLibError(TZError aError) : EZLibError(static_cast<int>(aError)) {}
  explicit EZLibError(std::u16string aMessage) : Exception(std::move(aMessage)) {}
  int ErrorCode() const noexcept { return theErrorCode; }
  const char* ClassName() const noexcept override { return "EZLibError"; }

private:
  int theErrorCode = 0;
};
RK_DECLARE_EXCEPTION(EZCompressionError, EZLibError);
RK_DECLARE_EXCEPTION(EZDecompressionError, EZLibError);

// The text of a zlib result code.
std::u16string ZErrorMessage(int aCode);
// Answers a code of 0 or more; raises EZCompressionError on a negative one.
int ZCompressCheck(int aCode);
// Answers a code of 0 or more (and Z_BUF_ERROR unless aRaiseBufferError); raises
// EZDecompressionError on any other negative code.
int ZDecompressCheck(int aCode, bool aRaiseBufferError = true);

// Base of every stream an archive entry is written or read through.
class TCustomZipStream : public TStream {
public:
  virtual uint64_t GetTotalIn() = 0;
  virtual uint64_t GetTotalOut() = 0;
  virtual void Close() = 0;
  uint64_t TotalIn() { return GetTotalIn(); }
  uint64_t TotalOut() { return GetTotalOut(); }
};

class TCustomZStream : public TCustomZipStream {
public:
  using TProgressEvent = std::function<void(TCustomZStream& aSender)>;
  static constexpr size_t BufferSize = 65536;

  ~TCustomZStream() override = default;
  uint64_t GetTotalIn() override { return theZStream.total_in; }
  // Raises "You have to close the stream first." while the stream is open.
  uint64_t GetTotalOut() override;
  void Close() override { theStreamOpen = false; }

  const TProgressEvent& OnProgress() const { return theOnProgress; }
  void SetOnProgress(TProgressEvent aEvent) { theOnProgress = std::move(aEvent); }

protected:
  explicit TCustomZStream(TStream& aStream);

  // Every access to the outer stream happens at this stream's own place, so that other
  // users of the outer stream may move it in between.
  int64_t StreamRead(void* aBuffer, int64_t aCount);
  void StreamWriteBuffer(const void* aBuffer, int64_t aCount);
  int64_t StreamPosition();
  void SetStreamPosition(int64_t aPosition);
  void DoProgress();

  TStream& theStream;
  int64_t theStreamStartPos;
  int64_t theStreamPos;
  bool theStreamOpen = true;
  TProgressEvent theOnProgress;
  z_stream theZStream{};
  std::array<Bytef, BufferSize> theBuffer{};
};

class TZCompressionStream : public TCustomZStream {
public:
  // zlib format: header and checksum trailer.
  TZCompressionStream(TStream& aDest, TZCompressionLevel aLevel = TZCompressionLevel::zcDefault);
  // Negative aWindowBits give raw deflate.
  TZCompressionStream(TStream& aDest, TZCompressionLevel aLevel, int aWindowBits, int aMemLevel,
                      TZStrategy aStrategy);
  // Closes an open stream, so that its data is complete; errors are lost here, so callers
  // that care call Close first.
  ~TZCompressionStream() override;

  int64_t Read(void* aBuffer, int64_t aCount) override;
  // Raises the platform's write error when the destination takes less than a full buffer.
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  // Position queries only: the uncompressed bytes taken so far.
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  void Close() override;

  float CompressionRate();

private:
  void ResetOutput();
  void FinishDeflate();
  bool theDeflateLive = false;
};

class TZDecompressionStream : public TCustomZStream {
public:
  explicit TZDecompressionStream(TStream& aSource);
  TZDecompressionStream(TStream& aSource, int aWindowBits);
  ~TZDecompressionStream() override;

  // Raises "Data error" when the source ends before the compressed data does, and
  // "Need dictionary" for data that asks for a preset dictionary.
  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  // Offset 0 from the start rewinds; forward seeks decode and discard; offset 0 from the end
  // decodes to the end. Answers the uncompressed position.
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  void Close() override;

private:
  void Rewind();
  void Skip(int64_t aCount);
  void SkipToEnd();
  bool theStreamEnd = false;
};
