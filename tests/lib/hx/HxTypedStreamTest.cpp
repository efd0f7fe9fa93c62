#include "lib/hx/HxTypedStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

using nlohmann::json;

// The largest single allocation made while a TAllocationWatch lives: a reader must not
// reserve what a length word claims before it knows the bytes are there.
namespace {
size_t gLargestAllocation = 0;
bool gWatching = false;

struct TAllocationWatch {
  TAllocationWatch() {
    gLargestAllocation = 0;
    gWatching = true;
  }
  ~TAllocationWatch() { gWatching = false; }
};
}  // namespace

// The replacement pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t aSize) {
  if (gWatching && aSize > gLargestAllocation) gLargestAllocation = aSize;
  if (void* p = std::malloc(aSize == 0 ? 1 : aSize)) return p;
  throw std::bad_alloc();
}
// The nothrow forms too, so that every allocation pairs with this file's delete.
void* operator new(size_t aSize, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(aSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* aPointer) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, size_t) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, const std::nothrow_t&) noexcept { std::free(aPointer); }

namespace {

const json& Fixture() {
  static const json fixture = [] {
    std::ifstream in(RK_SOURCE_DIR "/tests/oracle/fixtures/typed_stream.json");
    return json::parse(in);
  }();
  return fixture;
}

std::vector<uint8_t> Bytes(const TMemoryStream& aStream) { return aStream.Bytes(); }

// A stream over fixed bytes that cannot tell its size or seek, as a pipe.
class TSequentialStream : public TStream {
public:
  explicit TSequentialStream(std::vector<uint8_t> aBytes) : theBytes(std::move(aBytes)) {}
  int64_t Read(void* aBuffer, int64_t aCount) override {
    const int64_t n = std::min<int64_t>(aCount, static_cast<int64_t>(theBytes.size()) - theAt);
    std::copy_n(theBytes.begin() + theAt, n, static_cast<uint8_t*>(aBuffer));
    theAt += n;
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, TSeekOrigin) override { throw EStreamError(u"Stream cannot seek"); }

private:
  std::vector<uint8_t> theBytes;
  int64_t theAt = 0;
};

// A memory stream that takes at most aCapacity bytes in all, as a full disk.
class TFullStream : public TMemoryStream {
public:
  explicit TFullStream(int64_t aCapacity) : theLeft(aCapacity) {}
  int64_t Write(const void* aBuffer, int64_t aCount) override {
    const int64_t n = TMemoryStream::Write(aBuffer, std::min(aCount, theLeft));
    theLeft -= n;
    return n;
  }

private:
  int64_t theLeft;
};

void WriteValue(THxTypedStream& aStream, const std::string& aOp, const json& aValue) {
  if (aOp == "Boolean") aStream.WriteBoolean(aValue.get<bool>());
  else if (aOp == "AnsiChar") aStream.WriteAnsiChar(static_cast<char>(aValue.get<int>()));
  else if (aOp == "Char") aStream.WriteChar(static_cast<char16_t>(aValue.get<int>()));
  else if (aOp == "Float") aStream.WriteFloat(static_cast<float>(aValue.get<double>()));
  else if (aOp == "Double") aStream.WriteDouble(aValue.get<double>());
  else if (aOp == "Extended") aStream.WriteExtended(aValue.get<double>());
  else if (aOp == "DateTime") aStream.WriteDateTime(aValue.get<double>());
  else if (aOp == "Byte") aStream.WriteByte(aValue.get<uint8_t>());
  else if (aOp == "ShortInt") aStream.WriteShortInt(aValue.get<int8_t>());
  else if (aOp == "Word") aStream.WriteWord(aValue.get<uint16_t>());
  else if (aOp == "Integer") aStream.WriteInteger(aValue.get<int32_t>());
  else if (aOp == "LongInt") aStream.WriteLongInt(aValue.get<int32_t>());
  else if (aOp == "Cardinal") aStream.WriteCardinal(aValue.get<uint32_t>());
  else if (aOp == "Int64") aStream.WriteInt64(aValue.get<int64_t>());
  else if (aOp == "String") aStream.WriteString(Utf8ToString(aValue.get<std::string>()), 1252);
  else if (aOp == "AnsiString") {
    const auto bytes = rktest::FromHex(aValue.get<std::string>());
    aStream.WriteAnsiString(std::string(bytes.begin(), bytes.end()), 0);
  } else FAIL() << "unknown operation " << aOp;
}

// The value read back, in the fixture's own terms.
json ReadValue(THxTypedStream& aStream, const std::string& aOp) {
  if (aOp == "Boolean") return aStream.ReadBoolean();
  if (aOp == "AnsiChar") return static_cast<uint8_t>(aStream.ReadAnsiChar());
  if (aOp == "Char") return static_cast<int>(aStream.ReadChar());
  if (aOp == "Float") return static_cast<double>(aStream.ReadFloat());
  if (aOp == "Double") return aStream.ReadDouble();
  if (aOp == "Extended") return aStream.ReadExtended();
  if (aOp == "DateTime") return aStream.ReadDateTime();
  if (aOp == "Byte") return aStream.ReadByte();
  if (aOp == "ShortInt") return aStream.ReadShortInt();
  if (aOp == "Word") return aStream.ReadWord();
  if (aOp == "Integer") return aStream.ReadInteger();
  if (aOp == "LongInt") return aStream.ReadLongInt();
  if (aOp == "Cardinal") return aStream.ReadCardinal();
  if (aOp == "Int64") return aStream.ReadInt64();
  if (aOp == "String") return StringToUtf8(aStream.ReadString(1252));
  if (aOp == "AnsiString") {
    const std::string bytes = aStream.ReadAnsiString(0);
    return rktest::ToHex(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  ADD_FAILURE() << "unknown operation " << aOp;
  return nullptr;
}

json Expected(const std::string& aOp, const json& aValue) {
  // A float case holds the double that was rounded to single precision.
  if (aOp == "Float") return static_cast<double>(static_cast<float>(aValue.get<double>()));
  return aValue;
}

TEST(HxTypedStream, EveryEncodingWritesTheBytesOfAnIndependentWriterAndReadsThemBack) {
  for (const json& c : Fixture()["values"]) {
    const std::string op = c["op"];
    SCOPED_TRACE(c.dump());
    TMemoryStream stream;
    THxTypedStream typed(stream);
    WriteValue(typed, op, c["value"]);
    EXPECT_EQ(rktest::ToHex(Bytes(stream)), c["hex"].get<std::string>());

    const auto bytes = rktest::FromHex(c["hex"]);
    TReadOnlyMemoryStream input(bytes.data(), bytes.size());
    THxTypedStream reader(input);
    EXPECT_EQ(ReadValue(reader, op), Expected(op, c["value"]));
    EXPECT_EQ(input.GetPosition(), static_cast<int64_t>(bytes.size()));
  }
}

TEST(HxTypedStream, ReadersUnderstandOlderFormsMarkersAndNullableValues) {
  for (const json& c : Fixture()["reads"]) {
    const std::string op = c["op"];
    SCOPED_TRACE(c.dump());
    const auto bytes = rktest::FromHex(c["hex"]);
    TReadOnlyMemoryStream input(bytes.data(), bytes.size());
    THxTypedStream reader(input);
    const uint32_t cp = c.value("cp", 0u);
    if (op == "ReadString") {
      std::u16string value = u"untouched";
      const bool present = reader.ReadStringNullable(value, cp);
      EXPECT_EQ(present, c["present"].get<bool>());
      EXPECT_EQ(StringToUtf8(value), present ? c["text"].get<std::string>() : "untouched");
      TReadOnlyMemoryStream again(bytes.data(), bytes.size());
      EXPECT_EQ(StringToUtf8(THxTypedStream(again).ReadString(cp)), c["text"].get<std::string>());
    } else if (op == "ReadAnsiString") {
      std::string value = "untouched";
      const bool present = reader.ReadAnsiStringNullable(value, cp);
      EXPECT_EQ(present, c["present"].get<bool>());
      const std::string expected =
          present ? c["bytes"].get<std::string>() : rktest::ToHex({'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'});
      EXPECT_EQ(rktest::ToHex(std::vector<uint8_t>(value.begin(), value.end())), expected);
    } else if (op == "ReadBooleanNullable") {
      bool value = false;
      const bool present = reader.ReadBooleanNullable(value);
      EXPECT_EQ(present, c["present"].get<bool>());
      if (present) {
        EXPECT_EQ(value, c["value"].get<bool>());
      }
    } else if (op == "ReadBoolean") {
      EXPECT_EQ(reader.ReadBoolean(), c["value"].get<bool>());
    } else if (op == "ReadIntegerNullable") {
      int32_t value = 12345;
      const bool present = reader.ReadIntegerNullable(value);
      EXPECT_EQ(present, c["present"].get<bool>());
      EXPECT_EQ(value, present ? c["value"].get<int32_t>() : 12345);
    } else {
      FAIL() << "unknown operation " << op;
    }
    EXPECT_EQ(input.GetPosition(), static_cast<int64_t>(bytes.size()));
  }
}

TEST(HxTypedStream, AnsiStringsAreConvertedFromTheApplicationCodePageWhenATargetIsNamed) {
  for (const json& c : Fixture()["writes"]) {
    SCOPED_TRACE(c.dump());
    const auto text = rktest::FromHex(c["bytes"]);
    TMemoryStream stream;
    THxTypedStream(stream).WriteAnsiString(std::string(text.begin(), text.end()), c["cp"]);
    EXPECT_EQ(rktest::ToHex(Bytes(stream)), c["hex"].get<std::string>());
  }
}

TEST(HxTypedStream, BooleanNullableWithoutValueLeavesTheTargetAlone) {
  for (bool initial : {false, true}) {
    const uint8_t none = 0xFF;
    TReadOnlyMemoryStream input(&none, 1);
    bool value = initial;
    EXPECT_FALSE(THxTypedStream(input).ReadBooleanNullable(value));
    EXPECT_EQ(value, initial);
  }
}

TEST(HxTypedStream, TextsEndAtTheirFirstNulWhenWritten) {
  TMemoryStream stream;
  THxTypedStream(stream).WriteString(std::u16string(u"ab\0cd", 5), 0);
  EXPECT_EQ(rktest::ToHex(Bytes(stream)), "9affffff6162");
}

TEST(HxTypedStream, ExtendedKeepsInfinitiesNansSignsAndTheSmallestDoubles) {
  const double cases[] = {INFINITY, -INFINITY, -0.0, 5e-324, -2.2250738585072014e-308,
                          1.7976931348623157e308};
  for (double value : cases) {
    uint8_t bytes[10];
    PackExtended(value, bytes);
    const double back = UnpackExtended(bytes);
    EXPECT_EQ(back, value);
    EXPECT_EQ(std::signbit(back), std::signbit(value));
  }
  uint8_t nan[10];
  PackExtended(NAN, nan);
  EXPECT_TRUE(std::isnan(UnpackExtended(nan)));
}

TEST(HxTypedStream, ExtendedOutsideTheDoubleRangeSaturates) {
  struct TCase { const char* hex; double expected; };
  const TCase cases[] = {
      {"0000000000000080fe7f", HUGE_VAL},  // 2^16383, beyond double
      {"00000000000000800100", 0.0},  // 2^-16382, below double
      {"0000000000000080ff3f", 1.0},
      {"ffffffffffffffffff3f", 2.0},  // 2 - 2^-63 rounds to 2
  };
  for (const TCase& c : cases) {
    const auto bytes = rktest::FromHex(c.hex);
    uint8_t raw[10];
    std::copy(bytes.begin(), bytes.end(), raw);
    EXPECT_EQ(UnpackExtended(raw), c.expected) << c.hex;
  }
}

struct TBadInput {
  const char* what;
  std::string hex;
  bool sequential;  // a stream that cannot tell its size
  bool integer;     // read as an integer, else as a string
};

TEST(HxTypedStream, ShortOrLyingInputRaisesTheReadErrorWithoutReservingItsClaim) {
  const std::string tenBytes = "ffffff7f" + std::string(12, '4');
  const TBadInput cases[] = {
      {"integer with three bytes", "010203", false, true},
      {"length INT32_MIN", "00000080", false, false},
      {"length INT32_MIN, sequential", "00000080", true, false},
      {"length 2^31-1 on ten bytes", tenBytes, false, false},
      {"length 2^31-1 on ten bytes, sequential", tenBytes, true, false},
      {"truncated UTF-8 string", "97ffffff5a6fc3", false, false},
      {"truncated UTF-8 string, sequential", "97ffffff5a6fc3", true, false},
      {"no length word at all", "", false, false},
  };
  for (const TBadInput& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = rktest::FromHex(c.hex);
    std::unique_ptr<TStream> input;
    if (c.sequential)
      input = std::make_unique<TSequentialStream>(bytes);
    else
      input = std::make_unique<TReadOnlyMemoryStream>(bytes.data(), bytes.size());
    THxTypedStream reader(*input);
    TAllocationWatch watch;
    try {
      if (c.integer)
        reader.ReadInteger();
      else
        reader.ReadString(1252);
      ADD_FAILURE() << "no error";
    } catch (const EHxTypedStream& e) {
      EXPECT_EQ(e.Message(), u"Error reading file!");
    }
    // A stream that tells its size is refused before anything is reserved; one that cannot
    // is read in chunks, so at most one chunk (and its terminator) is ever reserved.
    EXPECT_LE(gLargestAllocation, c.sequential ? 64u * 1024u + 1 : 64u);
  }
}

TEST(HxTypedStream, EveryReadOfAnEmptyStreamRaisesTheReadError) {
  TMemoryStream empty;
  THxTypedStream reader(empty);
  bool b = false;
  int32_t i = 0;
  std::u16string s;
  std::string a;
  const std::function<void()> reads[] = {
      [&] { reader.ReadBoolean(); },   [&] { reader.ReadAnsiChar(); },
      [&] { reader.ReadChar(); },      [&] { reader.ReadFloat(); },
      [&] { reader.ReadDouble(); },    [&] { reader.ReadExtended(); },
      [&] { reader.ReadDateTime(); },  [&] { reader.ReadByte(); },
      [&] { reader.ReadShortInt(); },  [&] { reader.ReadWord(); },
      [&] { reader.ReadLongInt(); },   [&] { reader.ReadCardinal(); },
      [&] { reader.ReadInt64(); },     [&] { reader.ReadAnsiString(0); },
      [&] { reader.ReadBooleanNullable(b); },
      [&] { reader.ReadIntegerNullable(i); },
      [&] { reader.ReadStringNullable(s, 0); },
      [&] { reader.ReadAnsiStringNullable(a, 0); },
  };
  for (size_t k = 0; k < std::size(reads); ++k) {
    EXPECT_THROW(reads[k](), EHxTypedStream) << "read " << k;
  }
}

TEST(HxTypedStream, AShortWriteRaisesTheWriteError) {
  struct TCase { const char* what; int64_t capacity; std::function<void(THxTypedStream&)> write; };
  const TCase cases[] = {
      {"integer", 3, [](THxTypedStream& s) { s.WriteInteger(1); }},
      {"extended", 9, [](THxTypedStream& s) { s.WriteExtended(1.0); }},
      {"string body", 5, [](THxTypedStream& s) { s.WriteString(u"abc", 0); }},
      {"ansi string body", 6, [](THxTypedStream& s) { s.WriteAnsiString("abc", 0); }},
      {"boolean", 0, [](THxTypedStream& s) { s.WriteBoolean(true); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFullStream stream(c.capacity);
    THxTypedStream writer(stream);
    try {
      c.write(writer);
      ADD_FAILURE() << "no error";
    } catch (const EHxTypedStream& e) {
      EXPECT_EQ(e.Message(), u"Error writing file!");
    }
  }
}

}  // namespace
