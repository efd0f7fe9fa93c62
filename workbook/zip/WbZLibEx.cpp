/*
 * Compresses and decompresses through zlib behind the stream interface, each object with one
 * z_stream and one 64 KB buffer. The encoder collects deflate output in the buffer and hands it to
 * the outer stream when it is full; Close ends the data and writes the rest. The decoder uses the
 * buffer for input, inflates straight into the caller's memory and, once the data has ended, moves
 * the outer stream back over what was read too far. Both reach the outer stream through the base
 * class, which keeps its own position there. Negative zlib codes become exceptions in two check
 * functions.
 */
#include "workbook/zip/WbZLibEx.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace {

constexpr std::u16string_view InvalidOperation = u"Invalid ZStream operation!";
constexpr int64_t SkipStep = 8192;
// zlib counts input and room in 32 bits; larger requests go in slices.
constexpr int64_t MaxSlice = int64_t(1) << 30;

// The default branch relies on zcLevel1 to zcLevel9 standing in a row in the enum: zcLevel6 has
// the value 9 and zcLevel1 the value 4, so 9 - 4 + 1 gives zlib level 6. A value inserted between
// them would shift the levels after it.
int ZLevel(TZCompressionLevel aLevel) {
  switch (aLevel) {
    case TZCompressionLevel::zcNone: return 0;
    case TZCompressionLevel::zcFastest: return 1;
    case TZCompressionLevel::zcDefault: return Z_DEFAULT_COMPRESSION;
    case TZCompressionLevel::zcMax: return 9;
    default: return static_cast<int>(aLevel) - static_cast<int>(TZCompressionLevel::zcLevel1) + 1;
  }
}

int ZStrategy(TZStrategy aStrategy) {
  switch (aStrategy) {
    case TZStrategy::zsFiltered: return Z_FILTERED;
    case TZStrategy::zsHuffman: return Z_HUFFMAN_ONLY;
    case TZStrategy::zsRLE: return Z_RLE;
    case TZStrategy::zsFixed: return Z_FIXED;
    default: return Z_DEFAULT_STRATEGY;
  }
}

}  // namespace

std::u16string ZErrorMessage(int aCode) {
  switch (aCode) {
    case Z_NEED_DICT: return u"Need dictionary";
    case Z_STREAM_END: return u"Stream end";
    case Z_OK: return u"OK";
    case Z_ERRNO: return u"File error";
    case Z_STREAM_ERROR: return u"Stream error";
    case Z_DATA_ERROR: return u"Data error";
    case Z_MEM_ERROR: return u"Insufficient memory";
    case Z_BUF_ERROR: return u"Buffer error";
    case Z_VERSION_ERROR: return u"Incompatible version";
    default: return u"Unknown zlib error " + IntToStr(aCode);
  }
}

EZLibError::EZLibError(int aCode) : Exception(ZErrorMessage(aCode)), theErrorCode(aCode) {}

int ZCompressCheck(int aCode) {
  if (aCode < 0) throw EZCompressionError(aCode);
  return aCode;
}

int ZDecompressCheck(int aCode, bool aRaiseBufferError) {
  // Z_BUF_ERROR says that zlib could make no progress with the input and room it had. A caller
  // that loops and brings more input can ask to get it back as a plain code.
  if (aCode == Z_BUF_ERROR && !aRaiseBufferError) return aCode;
  if (aCode < 0) throw EZDecompressionError(aCode);
  return aCode;
}

// ---- TCustomZStream ----

TCustomZStream::TCustomZStream(TStream& aStream)
    : theStream(aStream), theStreamStartPos(aStream.GetPosition()), theStreamPos(theStreamStartPos) {}

uint64_t TCustomZStream::GetTotalOut() {
  // An encoder's total_out grows until the last deflate call in Close, so an earlier value would
  // miss output that zlib still holds.
  if (theStreamOpen) throw EZLibError(u"You have to close the stream first.");
  return theZStream.total_out;
}

int64_t TCustomZStream::StreamRead(void* aBuffer, int64_t aCount) {
  if (theStream.GetPosition() != theStreamPos) theStream.SetPosition(theStreamPos);
  const int64_t count = theStream.Read(aBuffer, aCount);
  // Advanced by what was really read, so that after a short read the next call starts at the first
  // byte not yet taken.
  theStreamPos += count;
  return count;
}

void TCustomZStream::StreamWriteBuffer(const void* aBuffer, int64_t aCount) {
  if (theStream.GetPosition() != theStreamPos) theStream.SetPosition(theStreamPos);
  theStream.WriteBuffer(aBuffer, aCount);
  theStreamPos += aCount;
}

int64_t TCustomZStream::StreamPosition() { return theStream.GetPosition(); }

void TCustomZStream::SetStreamPosition(int64_t aPosition) {
  theStream.SetPosition(aPosition);
  // Both positions move together; with theStreamPos left behind, the next StreamRead would seek
  // back to the old place.
  theStreamPos = aPosition;
}

void TCustomZStream::DoProgress() {
  if (theOnProgress) theOnProgress(*this);
}

// ---- TZCompressionStream ----

TZCompressionStream::TZCompressionStream(TStream& aDest, TZCompressionLevel aLevel)
    : TCustomZStream(aDest) {
  ZCompressCheck(deflateInit(&theZStream, ZLevel(aLevel)));
  theDeflateLive = true;
  ResetOutput();
}

TZCompressionStream::TZCompressionStream(TStream& aDest, TZCompressionLevel aLevel, int aWindowBits,
                                         int aMemLevel, TZStrategy aStrategy)
    : TCustomZStream(aDest) {
  ZCompressCheck(deflateInit2(&theZStream, ZLevel(aLevel), Z_DEFLATED, aWindowBits, aMemLevel,
                              ZStrategy(aStrategy)));
  theDeflateLive = true;
  ResetOutput();
}

TZCompressionStream::~TZCompressionStream() {
  try {
    Close();
  } catch (...) {
  }
  FinishDeflate();
}

void TZCompressionStream::ResetOutput() {
  theZStream.next_out = theBuffer.data();
  theZStream.avail_out = BufferSize;
}

void TZCompressionStream::FinishDeflate() {
  if (theDeflateLive) deflateEnd(&theZStream);
  theDeflateLive = false;
}

int64_t TZCompressionStream::Read(void*, int64_t) { throw EZCompressionError(std::u16string(InvalidOperation)); }

int64_t TZCompressionStream::Write(const void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  auto* input = static_cast<const Bytef*>(aBuffer);
  int64_t left = aCount;
  while (left > 0) {
    const int64_t slice = std::min(left, MaxSlice);
    theZStream.next_in = const_cast<Bytef*>(input);
    theZStream.avail_in = static_cast<uInt>(slice);
    while (theZStream.avail_in > 0) {
      ZCompressCheck(deflate(&theZStream, Z_NO_FLUSH));
      // Emptied before the next call, because deflate without room for output answers Z_BUF_ERROR,
      // which ZCompressCheck raises.
      if (theZStream.avail_out == 0) {
        StreamWriteBuffer(theBuffer.data(), BufferSize);
        ResetOutput();
        DoProgress();
      }
    }
    input += slice;
    left -= slice;
  }
  return aCount;
}

// Accepts offset 0 from the current place or the end, and an offset from the start that equals the
// bytes taken so far. After 500 bytes, Seek(500, soBeginning) answers 500, while Seek(0,
// soBeginning) raises.
int64_t TZCompressionStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  const auto totalIn = static_cast<int64_t>(theZStream.total_in);
  const bool query = (aOffset == 0 && aOrigin != TSeekOrigin::soBeginning) ||
                     (aOrigin == TSeekOrigin::soBeginning && aOffset == totalIn);
  if (!query) throw EZCompressionError(std::u16string(InvalidOperation));
  return totalIn;
}

void TZCompressionStream::Close() {
  if (!theStreamOpen) return;
  // Cleared first, so that the Close call in the destructor does not repeat a finish that failed.
  theStreamOpen = false;
  theZStream.next_in = nullptr;
  theZStream.avail_in = 0;
  const TScopeExit finish([this] { FinishDeflate(); });
  // Any answer but Z_STREAM_END that passes the check means that more output is waiting, so the
  // buffer is emptied and deflate called again. The last part is written after the loop.
  while (ZCompressCheck(deflate(&theZStream, Z_FINISH)) != Z_STREAM_END) {
    StreamWriteBuffer(theBuffer.data(), BufferSize - theZStream.avail_out);
    ResetOutput();
  }
  if (theZStream.avail_out < BufferSize) StreamWriteBuffer(theBuffer.data(), BufferSize - theZStream.avail_out);
}

float TZCompressionStream::CompressionRate() {
  // Avoids a division by zero. Otherwise the result is the percentage saved: 1000 bytes in and 250
  // out give 75, and data that grew gives a negative number.
  if (theZStream.total_in == 0) return 0;
  return static_cast<float>((1.0 - double(theZStream.total_out) / double(theZStream.total_in)) * 100.0);
}

// ---- TZDecompressionStream ----

TZDecompressionStream::TZDecompressionStream(TStream& aSource) : TCustomZStream(aSource) {
  ZDecompressCheck(inflateInit(&theZStream));
}

TZDecompressionStream::TZDecompressionStream(TStream& aSource, int aWindowBits) : TCustomZStream(aSource) {
  ZDecompressCheck(inflateInit2(&theZStream, aWindowBits));
}

TZDecompressionStream::~TZDecompressionStream() { Close(); }

void TZDecompressionStream::Close() {
  if (!theStreamOpen) return;
  theStreamOpen = false;
  inflateEnd(&theZStream);
}

int64_t TZDecompressionStream::Write(const void*, int64_t) {
  throw EZDecompressionError(std::u16string(InvalidOperation));
}

// Inflates until aBuffer is full or the compressed data ends, refilling the input buffer when zlib
// has used it up. The answer is smaller than aCount at the end of the data or for a request above
// MaxSlice, and 0 once the end was reached.
int64_t TZDecompressionStream::Read(void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  if (!theStreamOpen) throw EZDecompressionError(Z_STREAM_ERROR);
  theZStream.next_out = static_cast<Bytef*>(aBuffer);
  theZStream.avail_out = static_cast<uInt>(std::min(aCount, MaxSlice));
  const int64_t room = theZStream.avail_out;
  while (theZStream.avail_out > 0 && !theStreamEnd) {
    if (theZStream.avail_in == 0) {
      const int64_t count = StreamRead(theBuffer.data(), BufferSize);
      // The source ended inside the compressed data: a truncated stream, not a short one.
      if (count == 0) throw EZDecompressionError(Z_DATA_ERROR);
      theZStream.next_in = theBuffer.data();
      theZStream.avail_in = static_cast<uInt>(count);
      DoProgress();
    }
    const int result = inflate(&theZStream, Z_NO_FLUSH);
    // Z_NEED_DICT is positive, so ZDecompressCheck would let it pass and the loop would go on
    // without progress.
    if (result == Z_NEED_DICT) throw EZDecompressionError(Z_NEED_DICT);
    if (ZDecompressCheck(result, false) == Z_STREAM_END) theStreamEnd = true;
  }
  if (theStreamEnd && theZStream.avail_in > 0) {
    // Input comes in blocks and may reach beyond the compressed data. With 300 bytes read and 40
    // unused, the outer stream goes back to 260, where whatever follows the data begins.
    SetStreamPosition(theStreamPos - theZStream.avail_in);
    theZStream.avail_in = 0;
  }
  return room - theZStream.avail_out;
}

// inflateReset keeps the window bits and clears the totals. The buffered input is dropped too,
// since it belongs to the place that is being left.
void TZDecompressionStream::Rewind() {
  ZDecompressCheck(inflateReset(&theZStream));
  theZStream.avail_in = 0;
  theStreamEnd = false;
  SetStreamPosition(theStreamStartPos);
}

void TZDecompressionStream::Skip(int64_t aCount) {
  std::array<Bytef, SkipStep> scratch;
  while (aCount > 0) {
    const int64_t step = std::min(aCount, SkipStep);
    ReadBuffer(scratch.data(), step);
    aCount -= step;
  }
}

// Ends on the 0 that Read answers after the end of the data; damaged or truncated data raises from
// Read instead.
void TZDecompressionStream::SkipToEnd() {
  std::array<Bytef, SkipStep> scratch;
  while (Read(scratch.data(), SkipStep) > 0) {
  }
}

int64_t TZDecompressionStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  const auto totalOut = static_cast<int64_t>(theZStream.total_out);
  if (aOrigin == TSeekOrigin::soBeginning && aOffset == 0) {
    Rewind();
  } else if (aOrigin == TSeekOrigin::soCurrent && aOffset >= 0) {
    Skip(aOffset);
  } else if (aOrigin == TSeekOrigin::soBeginning && aOffset != totalOut) {
    Skip(aOffset - totalOut);
  } else if (aOrigin == TSeekOrigin::soEnd && aOffset == 0) {
    SkipToEnd();
  } else {
    throw EZDecompressionError(std::u16string(InvalidOperation));
  }
  return static_cast<int64_t>(theZStream.total_out);
}
