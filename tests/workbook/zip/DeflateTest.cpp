/*
 * Checks the compression and decompression streams against Python's zlib, against fixed byte
 * sequences and against each other. Two helpers turn a byte vector into deflate data and back, raw
 * or in the zlib wrapping, and most tests combine them with generated sample data. The later tests
 * drive the streams directly to pin down positions, totals, seeks and error types. Compressed
 * output is complete only after Close, which writes what the stream still holds, so the tests
 * close a stream before they use its output.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileFaults.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/zip/ZipTestSupport.h"
#include "workbook/zip/WbZLibEx.h"

using rktest::MessageOf;
using rktest::ReadBytes;
using rktest::TTempDir;
using rktest::WriteBytes;
using ziptest::Python;
using ziptest::SampleBytes;

namespace {

// Negative window bits make zlib write raw deflate data without header and checksum; the short
// constructor gives the zlib wrapping. Close runs inside the inner block, so the stream has
// finished and is gone before the bytes are taken from the destination.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& aData, bool aRaw) {
  TMemoryStream out;
  {
    TZCompressionStream stream = aRaw ? TZCompressionStream(out, TZCompressionLevel::zcDefault, -15, 8,
                                                            TZStrategy::zsDefault)
                                      : TZCompressionStream(out);
    stream.WriteBuffer(aData.data(), static_cast<int64_t>(aData.size()));
    stream.Close();
  }
  return out.Bytes();
}

// Asks for 16 bytes more than expected. Output that is too long then shows up as a larger vector
// instead of being cut to fit, and the read has to run into the end of the compressed data rather
// than stop just before it.
std::vector<uint8_t> Inflate(TStream& aSource, bool aRaw, size_t aExpected) {
  TZDecompressionStream stream = aRaw ? TZDecompressionStream(aSource, -15) : TZDecompressionStream(aSource);
  std::vector<uint8_t> data(aExpected + 16);
  const int64_t count = stream.Read(data.data(), static_cast<int64_t>(data.size()));
  data.resize(static_cast<size_t>(count));
  return data;
}

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& aBytes, bool aRaw, size_t aExpected) {
  TReadOnlyMemoryStream source(aBytes.data(), aBytes.size());
  return Inflate(source, aRaw, aExpected);
}


}  // namespace

TEST(Deflate, SizesRoundTripWithPythonZlibRawAndWrapped) {
  TTempDir dir;
  // Besides the empty input and 1 MiB, the sizes sit just below, on and just above 65536, where an
  // error of one in block or buffer handling would show.
  for (size_t size : {size_t(0), size_t(65535), size_t(65536), size_t(65537), size_t(1) << 20}) {
    for (bool raw : {true, false}) {
      SCOPED_TRACE(testing::Message() << "size " << size << (raw ? " raw" : " zlib"));
      const auto data = SampleBytes(size, static_cast<uint32_t>(size));
      WriteBytes(dir.File("data"), data);
      WriteBytes(dir.File("ours"), Deflate(data, raw));
      const std::string wbits = raw ? "-15" : "15";
      Python("import zlib\nd=open('" + dir.File("data") + "','rb').read()\n"
             "assert zlib.decompress(open('" + dir.File("ours") + "','rb').read()," + wbits + ")==d\n"
             "c=zlib.compressobj(6,zlib.DEFLATED," + wbits + ")\n"
             "open('" + dir.File("theirs") + "','wb').write(c.compress(d)+c.flush())\n");
      EXPECT_EQ(Inflate(ReadBytes(dir.File("theirs")), raw, size), data);
    }
  }
}

TEST(Deflate, EmptyStreamIsACompleteDeflateStream) {
  // Three bits open a final block with fixed codes and seven zero bits end it, which packs into 03
  // 00. The wrapped form puts the header 78 9C in front and the Adler-32 checksum of no data, 1,
  // behind, high byte first.
  EXPECT_EQ(Deflate({}, true), (std::vector<uint8_t>{0x03, 0x00}));
  EXPECT_EQ(Deflate({}, false), (std::vector<uint8_t>{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST(Deflate, CompressionStreamReportsUncompressedPositionAndTotalsAfterClose) {
  TMemoryStream out;
  out.WriteBuffer("head", 4);
  TZCompressionStream stream(out);
  EXPECT_EQ(stream.CompressionRate(), 0);
  const auto data = SampleBytes(100000);
  stream.WriteBuffer(data.data(), 100000);
  EXPECT_EQ(stream.GetPosition(), 100000);
  EXPECT_EQ(stream.GetSize(), 100000);
  EXPECT_EQ(MessageOf<EZLibError>([&] { stream.TotalOut(); }), u"You have to close the stream first.");
  EXPECT_EQ(MessageOf<EZCompressionError>([&] { stream.Seek(5, TSeekOrigin::soBeginning); }),
            u"Invalid ZStream operation!");
  char c;
  EXPECT_THROW(stream.Read(&c, 1), EZCompressionError);
  // Someone else moves the destination: the stream still writes at its own place.
  out.SetPosition(0);
  stream.Close();
  EXPECT_EQ(stream.TotalIn(), 100000u);
  // The four bytes of "head" were in the destination before the stream began, so they do not count
  // as its output.
  EXPECT_EQ(stream.TotalOut(), static_cast<uint64_t>(out.GetSize() - 4));
  EXPECT_GT(stream.CompressionRate(), 0);
  TReadOnlyMemoryStream source(out.Memory() + 4, static_cast<size_t>(out.GetSize() - 4));
  EXPECT_EQ(Inflate(source, false, data.size()), data);
}

TEST(Deflate, SourceStopsExactlyBehindTheCompressedData) {
  const auto data = SampleBytes(200000);
  auto bytes = Deflate(data, true);
  const auto compressed = static_cast<int64_t>(bytes.size());
  // The tail tempts the decompressor to read ahead. Input taken beyond the end of the deflate data
  // has to be handed back, or the source position checked below would lie past the compressed
  // size.
  bytes.insert(bytes.end(), 70000, 'T');
  TReadOnlyMemoryStream source(bytes.data(), bytes.size());
  EXPECT_EQ(Inflate(source, true, data.size()), data);
  EXPECT_EQ(source.GetPosition(), compressed);
}

TEST(Deflate, BadInputRaises) {
  TTempDir dir;
  Python("import zlib\nc=zlib.compressobj(zdict=b'dictionary text')\n"
         "open('" + dir.File("fdict") + "','wb').write(c.compress(b'dictionary text twice')+c.flush())\n");
  auto good = Deflate(SampleBytes(50000), false);
  auto truncated = good;
  truncated.resize(truncated.size() / 2);
  auto corrupt = good;
  // Starts behind the two header bytes, so that the header stays valid and the damage lies in the
  // deflate data.
  for (size_t i = 2; i < 40; ++i) corrupt[i] ^= 0x5A;
  // A zlib header read as a big-endian number must divide by 31; 0x1234 is 4660 and leaves 10.
  const std::vector<uint8_t> badHeader = {0x12, 0x34, 0x56};
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::u16string Message;
  } cases[] = {
      {"preset dictionary", ReadBytes(dir.File("fdict")), u"Need dictionary"},
      {"truncated", truncated, u"Data error"},
      {"corrupt", corrupt, u"Data error"},
      {"bad header", badHeader, u"Data error"},
      {"empty", {}, u"Data error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MessageOf<EZDecompressionError>([&] { Inflate(c.Bytes, false, 50000); }), c.Message);
  }
}

TEST(Deflate, DecompressionSeeksRewindSkipAndRefuse) {
  const auto data = SampleBytes(30000);
  const auto bytes = Deflate(data, false);
  TReadOnlyMemoryStream source(bytes.data(), bytes.size());
  TZDecompressionStream stream(source);
  std::vector<uint8_t> part(100);
  stream.ReadBuffer(part.data(), 100);
  EXPECT_EQ(stream.Seek(1000, TSeekOrigin::soCurrent), 1100);
  EXPECT_EQ(stream.Seek(500, TSeekOrigin::soBeginning), 1100);  // behind: nothing happens
  // A target equal to the current position, 1100, raises, unlike the smaller one before it.
  EXPECT_THROW(stream.Seek(1100, TSeekOrigin::soBeginning), EZDecompressionError);
  EXPECT_THROW(stream.Seek(-1, TSeekOrigin::soCurrent), EZDecompressionError);
  EXPECT_EQ(stream.Seek(2000, TSeekOrigin::soBeginning), 2000);
  stream.ReadBuffer(part.data(), 100);
  EXPECT_EQ(std::vector<uint8_t>(data.begin() + 2000, data.begin() + 2100), part);
  EXPECT_EQ(stream.Seek(0, TSeekOrigin::soEnd), 30000);
  EXPECT_THROW(stream.Seek(10, TSeekOrigin::soCurrent), EReadError);
  EXPECT_EQ(stream.Seek(0, TSeekOrigin::soBeginning), 0);
  stream.ReadBuffer(part.data(), 100);
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 100), part);
  EXPECT_THROW(stream.Write("x", 1), EZDecompressionError);
}

TEST(Deflate, ShortWriteOfTheDestinationRaises) {
  TTempDir dir;
  TFileFaultScope faults;
  const auto data = SampleBytes(1 << 20, 7);
  {
    TFileStream file(dir.File16("out"), TFileMode::fmCreate);
    // Without compression the output is no smaller than the input, so 1 MiB is sure to exceed the
    // limit.
    TZCompressionStream stream(file, TZCompressionLevel::zcNone);
    FileFaults::LimitWrites(100000);
    EXPECT_THROW(stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size())), EWriteError);
  }
  {
    TFileStream file(dir.File16("out2"), TFileMode::fmCreate);
    TZCompressionStream stream(file, TZCompressionLevel::zcNone);
    FileFaults::LimitWrites(-1);
    stream.WriteBuffer(data.data(), 1000);
    // Lowered only after the 1000 bytes were accepted, so that the failure falls to Close, which
    // has to report it and not swallow it.
    FileFaults::LimitWrites(10);
    EXPECT_THROW(stream.Close(), EWriteError);
  }
}
