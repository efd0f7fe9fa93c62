// The typed stream under a sequence of reads that the input chooses. Byte 0: bits 0-5 the
// number of reads, bit 6 set hides the stream's size from the reader; then one byte per read
// (the read is byte % kReadCount, the code page of string reads kCodePages[byte / kReadCount]);
// the rest is the stream. A read may only fail with EHxTypedStream, and an extended value
// must survive being written and read again.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "lib/hx/HxTypedStream.h"

namespace {

// A stream that cannot tell its size, as a pipe: the reader must still bound what it reserves.
class TSizelessStream : public TStream {
public:
  explicit TSizelessStream(TStream& aInner) : theInner(aInner) {}
  int64_t Read(void* aBuffer, int64_t aCount) override { return theInner.Read(aBuffer, aCount); }
  int64_t Write(const void* aBuffer, int64_t aCount) override { return theInner.Write(aBuffer, aCount); }
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override {
    if (aOffset != 0 || aOrigin != TSeekOrigin::soCurrent) throw EStreamError(u"Stream cannot seek");
    return theInner.Seek(aOffset, aOrigin);
  }
  int64_t GetSize() override { throw EStreamError(u"Stream cannot tell its size"); }

private:
  TStream& theInner;
};

// Keep in step with make_seeds.py.
enum TRead : uint8_t {
  rdBoolean, rdAnsiChar, rdChar, rdFloat, rdDouble, rdExtended, rdDateTime, rdByte, rdShortInt,
  rdWord, rdInteger, rdCardinal, rdInt64, rdString, rdAnsiString, rdBooleanNullable,
  rdIntegerNullable, rdStringNullable, rdAnsiStringNullable, kReadCount
};
constexpr uint32_t kCodePages[] = {0, 1252, 65001, 1250, 850, 932, 1200, 1201, 28591, 54321};
constexpr size_t kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];

void ExtendedSurvivesRoundTrip(double aValue) {
  TMemoryStream copy;
  THxTypedStream writer(copy);
  writer.WriteExtended(aValue);
  copy.SetPosition(0);
  const double again = writer.ReadExtended();
  rkfuzz::Check(std::isnan(aValue) ? std::isnan(again) : std::memcmp(&again, &aValue, sizeof again) == 0,
                "an extended value changed when written and read again");
}

void Read(THxTypedStream& aStream, uint8_t aChoice) {
  const uint32_t codePage = kCodePages[(aChoice / kReadCount) % kCodePageCount];
  bool flag = false;
  int32_t number = 0;
  std::u16string text;
  std::string bytes;
  switch (aChoice % kReadCount) {
    case rdBoolean: aStream.ReadBoolean(); break;
    case rdAnsiChar: aStream.ReadAnsiChar(); break;
    case rdChar: aStream.ReadChar(); break;
    case rdFloat: aStream.ReadFloat(); break;
    case rdDouble: aStream.ReadDouble(); break;
    case rdExtended: ExtendedSurvivesRoundTrip(aStream.ReadExtended()); break;
    case rdDateTime: aStream.ReadDateTime(); break;
    case rdByte: aStream.ReadByte(); break;
    case rdShortInt: aStream.ReadShortInt(); break;
    case rdWord: aStream.ReadWord(); break;
    case rdInteger: aStream.ReadInteger(); break;
    case rdCardinal: aStream.ReadCardinal(); break;
    case rdInt64: aStream.ReadInt64(); break;
    case rdString: aStream.ReadString(codePage); break;
    case rdAnsiString: aStream.ReadAnsiString(codePage); break;
    case rdBooleanNullable: aStream.ReadBooleanNullable(flag); break;
    case rdIntegerNullable: aStream.ReadIntegerNullable(number); break;
    case rdStringNullable: aStream.ReadStringNullable(text, codePage); break;
    case rdAnsiStringNullable: aStream.ReadAnsiStringNullable(bytes, codePage); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize == 0) return 0;
  const size_t reads = std::min<size_t>(aData[0] & 0x3F, aSize - 1);
  const bool sizeless = (aData[0] & 0x40) != 0;
  const uint8_t* choices = aData + 1;
  TReadOnlyMemoryStream memory(choices + reads, aSize - 1 - reads);
  TSizelessStream pipe(memory);
  THxTypedStream stream(sizeless ? static_cast<TStream&>(pipe) : memory);
  try {
    for (size_t i = 0; i < reads; ++i) Read(stream, choices[i]);
  } catch (const EHxTypedStream&) {
    // Short data: the promised failure.
  }
  return 0;
}
