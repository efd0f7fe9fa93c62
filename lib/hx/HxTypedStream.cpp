/*
 * Stores typed values in a byte stream, low byte first whatever the machine's own order. Numbers
 * pass through ReadValue and WriteValue as unsigned integers of the same size, and ReadExact and
 * WriteExact turn a short transfer into EHxTypedStream. Strings start with a signed 32-bit length
 * that also tells their kind: -1 for no string, -100 and below for UTF-8, above zero for bytes in
 * a code page the caller must know. A failed read does not move the stream back.
 */
#include "lib/hx/HxTypedStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxCodePage.h"
#include "platform/win/CodePages.h"

namespace {

constexpr int32_t kNoString = -1;
// UTF-8 text of n bytes has the length word -100 - n: 5 bytes give -105, an empty string -100.
constexpr int32_t kUtf8Base = -100;
// Bytes of a string taken from the stream at once, so that a stream that cannot tell its
// size still never makes us reserve more than it delivered.
constexpr int64_t kChunk = 64 * 1024;

[[noreturn]] void ReadFailed() { throw EHxTypedStream(u"Error reading file!"); }
[[noreturn]] void WriteFailed() { throw EHxTypedStream(u"Error writing file!"); }

// The code page ANSI strings are kept in inside the application.
uint32_t ApplicationCodePage() { return HxApplication()->CodePage().CodePage(); }

template <class U>
U LoadLittleEndian(const uint8_t* aBytes) {
  U value = 0;
  // Starts at the highest byte: 34 12 (hex) becomes 0x12, then 0x1234.
  for (size_t i = sizeof(U); i-- > 0;) value = static_cast<U>((value << 8) | aBytes[i]);
  return value;
}

template <class U>
void StoreLittleEndian(U aValue, uint8_t* aBytes) {
  for (size_t i = 0; i < sizeof(U); ++i) aBytes[i] = static_cast<uint8_t>(aValue >> (8 * i));
}

// Gives each type the unsigned integer of its size, as bit_cast needs equal sizes and the shifts
// should not meet a sign. A type without an entry here does not compile in ReadValue or
// WriteValue.
template <class T> struct TBits;
template <> struct TBits<uint8_t> { using U = uint8_t; };
template <> struct TBits<int8_t> { using U = uint8_t; };
template <> struct TBits<uint16_t> { using U = uint16_t; };
template <> struct TBits<char16_t> { using U = uint16_t; };
template <> struct TBits<int32_t> { using U = uint32_t; };
template <> struct TBits<uint32_t> { using U = uint32_t; };
template <> struct TBits<float> { using U = uint32_t; };
template <> struct TBits<int64_t> { using U = uint64_t; };
template <> struct TBits<double> { using U = uint64_t; };

constexpr int kExtendedBias = 16383;
constexpr uint16_t kExtendedMaxExponent = 0x7FFF;
// The ten-byte extended format stores the leading 1 of the significand in bit 63, where a double
// only implies it.
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

}  // namespace

void PackExtended(double aValue, uint8_t (&aBytes)[10]) {
  const uint16_t sign = std::signbit(aValue) ? 0x8000 : 0;
  uint64_t significand = 0;
  uint16_t exponent = 0;
  if (std::isnan(aValue)) {
    exponent = kExtendedMaxExponent;
    // Sets the top two bits, a quiet NaN; the sign survives, the payload of aValue does not.
    significand = kIntegerBit | (kIntegerBit >> 1);
  } else if (std::isinf(aValue)) {
    exponent = kExtendedMaxExponent;
    significand = kIntegerBit;
  } else if (aValue != 0) {
    int binaryExponent = 0;
    // |aValue| = m * 2^e with m in [0.5, 1); the 53 bits of m fit the 64-bit significand.
    const double m = std::frexp(std::fabs(aValue), &binaryExponent);
    // 2.5 is 0.625 * 2^2, so the significand becomes 0xA000000000000000 and the exponent 2 - 1 +
    // 16383 = 0x4000. As m is below 1, the scaled value fits 64 bits. Denormal doubles come out
    // normalised, since frexp scales them too.
    significand = static_cast<uint64_t>(std::ldexp(m, 64));
    exponent = static_cast<uint16_t>(binaryExponent - 1 + kExtendedBias);
  }
  // Zero reaches this point with both parts 0 and keeps only its sign.
  StoreLittleEndian<uint64_t>(significand, aBytes);
  StoreLittleEndian<uint16_t>(static_cast<uint16_t>(sign | exponent), aBytes + 8);
}

double UnpackExtended(const uint8_t (&aBytes)[10]) {
  const uint64_t significand = LoadLittleEndian<uint64_t>(aBytes);
  const uint16_t signAndExponent = LoadLittleEndian<uint16_t>(aBytes + 8);
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & kExtendedMaxExponent;
  double magnitude;
  if (exponent == kExtendedMaxExponent) {
    // The integer bit is left out of the test: with the highest exponent, an otherwise empty
    // significand is infinity and anything else NaN.
    magnitude = (significand & ~kIntegerBit) == 0 ? std::numeric_limits<double>::infinity()
                                                  : std::numeric_limits<double>::quiet_NaN();
  } else {
    // Denormals (exponent 0) scale like exponent 1, without the implied integer bit.
    const int scale = std::max(exponent, 1) - kExtendedBias - 63;
    // The significand counts as an integer with 63 fraction bits, hence the 63 in the scale: 1.0
    // is 2^63 * 2^-63. Bits beyond a double's 53 are rounded, and values too large for a double
    // become infinity.
    magnitude = std::ldexp(static_cast<double>(significand), scale);
  }
  return negative ? -magnitude : magnitude;
}

void THxTypedStream::ReadExact(void* aBuffer, int64_t aCount) {
  // One call must deliver all the bytes; fewer, as at the end of the stream, raises.
  if (theStream.Read(aBuffer, aCount) != aCount) ReadFailed();
}

void THxTypedStream::WriteExact(const void* aBuffer, int64_t aCount) {
  if (theStream.Write(aBuffer, aCount) != aCount) WriteFailed();
}

std::string THxTypedStream::ReadBytes(int64_t aCount) {
  // The maximum stands for an unknown size and lets the check below pass.
  int64_t remaining = std::numeric_limits<int64_t>::max();
  try {
    remaining = theStream.GetSize() - theStream.GetPosition();
  } catch (const EStreamError&) {
    // A stream that cannot tell: the chunked read below still bounds what we reserve.
  }
  // A length word larger than the rest of the stream fails here, before memory is reserved for it.
  if (aCount > remaining) ReadFailed();
  std::string bytes;
  while (static_cast<int64_t>(bytes.size()) < aCount) {
    // 150000 bytes are read as 65536, 65536 and 18928; the buffer grows only after the previous
    // part has arrived.
    const int64_t part = std::min(kChunk, aCount - static_cast<int64_t>(bytes.size()));
    const size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(part));
    ReadExact(bytes.data() + at, part);
  }
  return bytes;
}

template <class T>
T THxTypedStream::ReadValue() {
  using U = typename TBits<T>::U;
  uint8_t bytes[sizeof(U)];
  ReadExact(bytes, sizeof bytes);
  return std::bit_cast<T>(LoadLittleEndian<U>(bytes));
}

template <class T>
void THxTypedStream::WriteValue(T aValue) {
  using U = typename TBits<T>::U;
  uint8_t bytes[sizeof(U)];
  StoreLittleEndian<U>(std::bit_cast<U>(aValue), bytes);
  WriteExact(bytes, sizeof bytes);
}

// Any byte but 0 counts as true, though WriteBoolean writes only 0 and 1.
bool THxTypedStream::ReadBoolean() { return ReadValue<uint8_t>() != 0; }
char THxTypedStream::ReadAnsiChar() { return static_cast<char>(ReadValue<uint8_t>()); }
char16_t THxTypedStream::ReadChar() { return ReadValue<char16_t>(); }
float THxTypedStream::ReadFloat() { return ReadValue<float>(); }
double THxTypedStream::ReadDouble() { return ReadValue<double>(); }
double THxTypedStream::ReadDateTime() { return ReadValue<double>(); }
uint8_t THxTypedStream::ReadByte() { return ReadValue<uint8_t>(); }
int8_t THxTypedStream::ReadShortInt() { return ReadValue<int8_t>(); }
uint16_t THxTypedStream::ReadWord() { return ReadValue<uint16_t>(); }
int32_t THxTypedStream::ReadInteger() { return ReadValue<int32_t>(); }
uint32_t THxTypedStream::ReadCardinal() { return ReadValue<uint32_t>(); }
int64_t THxTypedStream::ReadInt64() { return ReadValue<int64_t>(); }

double THxTypedStream::ReadExtended() {
  uint8_t bytes[10];
  ReadExact(bytes, sizeof bytes);
  return UnpackExtended(bytes);
}

bool THxTypedStream::ReadStringNullable(std::u16string& aValue, uint32_t aSourceCP) {
  // 64 bits: -L - 100 must not overflow for L = INT32_MIN.
  const int64_t length = ReadInteger();
  // aValue keeps its old content when there is no string.
  if (length == kNoString) return false;
  int64_t count = 0;
  uint32_t codePage = aSourceCP;
  if (length <= kUtf8Base) {
    // -105 gives 105 - 100 = 5 bytes. Such strings are UTF-8 whatever aSourceCP says.
    count = -length + kUtf8Base;
    codePage = win::CP_UTF8;
  } else if (length > 0) {
    count = length;
  }
  // Lengths 0 and -2 to -99 leave count at 0 and give an empty string.
  aValue = count > 0 ? THxCodePage::CodePageToUnicode(codePage, ReadBytes(count)) : std::u16string();
  return true;
}

std::u16string THxTypedStream::ReadString(uint32_t aSourceCP) {
  std::u16string value;
  // The result is dropped, so a missing string and an empty one look alike; ReadStringNullable
  // tells them apart.
  ReadStringNullable(value, aSourceCP);
  return value;
}

bool THxTypedStream::ReadAnsiStringNullable(std::string& aValue, uint32_t aSourceCP) {
  const int32_t length = ReadInteger();
  if (length == kNoString) return false;
  // The negative UTF-8 lengths have no meaning here: apart from -1, they give an empty string and
  // no further bytes are read. Text from WriteString must be read with ReadString.
  std::string bytes = length > 0 ? ReadBytes(length) : std::string();
  // Code page 0 means the bytes are taken as they are.
  aValue = aSourceCP != 0 ? THxCodePage::ToAnsiString(bytes, aSourceCP, ApplicationCodePage()) : std::move(bytes);
  return true;
}

std::string THxTypedStream::ReadAnsiString(uint32_t aSourceCP) {
  std::string value;
  ReadAnsiStringNullable(value, aSourceCP);
  return value;
}

bool THxTypedStream::ReadBooleanNullable(bool& aValue) {
  // One signed byte holds three states: negative for no value, 0 for false, positive for true.
  const int8_t flag = ReadShortInt();
  if (flag < 0) return false;
  aValue = flag > 0;
  return true;
}

bool THxTypedStream::ReadIntegerNullable(int32_t& aValue) {
  // Without a value only the flag byte is in the stream, so no integer may be read after it.
  if (!ReadBoolean()) return false;
  aValue = ReadInteger();
  return true;
}

void THxTypedStream::WriteBoolean(bool aValue) { WriteValue<uint8_t>(aValue ? 1 : 0); }
void THxTypedStream::WriteAnsiChar(char aValue) { WriteValue<uint8_t>(static_cast<uint8_t>(aValue)); }
void THxTypedStream::WriteChar(char16_t aValue) { WriteValue<char16_t>(aValue); }
void THxTypedStream::WriteFloat(float aValue) { WriteValue<float>(aValue); }
void THxTypedStream::WriteDouble(double aValue) { WriteValue<double>(aValue); }
void THxTypedStream::WriteDateTime(double aValue) { WriteValue<double>(aValue); }
void THxTypedStream::WriteByte(uint8_t aValue) { WriteValue<uint8_t>(aValue); }
void THxTypedStream::WriteShortInt(int8_t aValue) { WriteValue<int8_t>(aValue); }
void THxTypedStream::WriteWord(uint16_t aValue) { WriteValue<uint16_t>(aValue); }
void THxTypedStream::WriteInteger(int32_t aValue) { WriteValue<int32_t>(aValue); }
void THxTypedStream::WriteCardinal(uint32_t aValue) { WriteValue<uint32_t>(aValue); }
void THxTypedStream::WriteInt64(int64_t aValue) { WriteValue<int64_t>(aValue); }

void THxTypedStream::WriteExtended(double aValue) {
  uint8_t bytes[10];
  PackExtended(aValue, bytes);
  WriteExact(bytes, sizeof bytes);
}

void THxTypedStream::WriteString(const std::u16string& aValue, uint32_t /*aTargetCP*/) {
  // Converted first because the length counts bytes, not characters: "é" takes two and is written
  // as -102.
  const std::string bytes = THxCodePage::WideStringToCodePage(aValue, win::CP_UTF8);
  // -100 - n must fit the 32-bit length word.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() + kUtf8Base + 1))
    WriteFailed();
  // The longest text allowed, 2147483548 bytes, gives exactly the lowest 32-bit number. An empty
  // string is written as -100, not -1, and so reads back as present.
  WriteInteger(kUtf8Base - static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) WriteExact(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void THxTypedStream::WriteAnsiString(const std::string& aValue, uint32_t aTargetCP) {
  // Converted before it is measured, since the byte count can differ between code pages; 0 writes
  // the bytes unchanged.
  const std::string bytes = aTargetCP != 0 ? THxCodePage::ToAnsiString(aValue, ApplicationCodePage(), aTargetCP) : aValue;
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) WriteFailed();
  // The code page is not stored, so the reader has to pass the same one as aSourceCP.
  WriteInteger(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) WriteExact(bytes.data(), static_cast<int64_t>(bytes.size()));
}
