/*
 * Checks a stream that joins plain or compressed member streams into one sequential read, and the
 * chunk emitter that fills it. Small helpers build the members and drain the list; the tests then
 * read, rewind and read again in pieces of several sizes. Further tests cover refused seeks, a
 * truncated member, progress reports and the deflated form of emitted chunks. The last one hands
 * the list to a zip archive and compares the archived entry with the chunks inflated one by one.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/xlsx/ExporterXLSX_MemoryStreamList.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbZip.h"

namespace {

// The stream is not rewound after the write, so the list has to read a member from its start by
// itself.
std::unique_ptr<TMemoryStream> Plain(const std::string& aText) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(aText.data(), static_cast<int64_t>(aText.size()));
  return stream;
}

// zlib's own compress, independent of the deflate stream under test.
std::unique_ptr<TMemoryStream> Compressed(const std::string& aText) {
  // compressBound gives the worst case; compress then overwrites size with the real length, which
  // is why the write below uses size and not bytes.size().
  uLongf size = compressBound(aText.size());
  std::vector<Bytef> bytes(size);
  EXPECT_EQ(compress(bytes.data(), &size, reinterpret_cast<const Bytef*>(aText.data()), aText.size()), Z_OK);
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(bytes.data(), static_cast<int64_t>(size));
  return stream;
}

// zlib's own inflate reads a chunk back: a raw deflate member that ends on a sync flush.
std::string InflateMember(const TWbDeflateMember& aMember) {
  // The spare byte keeps avail_out above zero, so inflate can also consume the closing flush
  // marker, even when PlainSize is 0.
  std::string out(static_cast<size_t>(aMember.PlainSize) + 1, '\0');
  z_stream z{};
  // Negative window bits select raw deflate without the zlib header and checksum.
  EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
  z.next_in = const_cast<Bytef*>(aMember.Data.data());
  z.avail_in = static_cast<uInt>(aMember.Data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // Z_OK and not Z_STREAM_END: a member has no final block, so others can follow it.
  EXPECT_EQ(inflate(&z, Z_SYNC_FLUSH), Z_OK);
  EXPECT_EQ(z.avail_in, 0u);
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

std::string ReadAll(TStream& aStream, int64_t aPiece) {
  std::string text;
  std::vector<char> buffer(static_cast<size_t>(aPiece));
  for (int64_t got; (got = aStream.Read(buffer.data(), aPiece)) > 0;) text.append(buffer.data(), static_cast<size_t>(got));
  return text;
}

// Index -1 appends and 0 inserts in front, so the list holds "<", "", "hello", " world!": 1 + 0 +
// 5 + 7 = 13 bytes. A piece of 3 reads "<he" across the empty member, which must not be taken for
// the end.
TEST(MemoryStreamList, ReadsItsMembersInOrderAgainAfterRewinding) {
  for (bool compressed : {false, true}) {
    TExporterXLSX_MemoryStreamList list;
    const auto add = [&](const std::string& aText, int aIndex) {
      if (compressed) list.AddCompressedStream(Compressed(aText), aIndex);
      else list.AddStream(Plain(aText), aIndex);
    };
    add("", -1);
    add("hello", -1);
    add(" world!", -1);
    add("<", 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetSize(), 13);
    for (int64_t piece : {1, 3, 5, 64}) {
      EXPECT_EQ(list.Seek(0, TSeekOrigin::soBeginning), 0);
      EXPECT_EQ(ReadAll(list, piece), "<hello world!") << compressed << " " << piece;
      EXPECT_EQ(list.Read(nullptr, 1), 0);
    }
  }
}

TEST(MemoryStreamList, SeeksOnlyToTheStartOrWhereItIs) {
  TExporterXLSX_MemoryStreamList list;
  list.AddStream(Plain("abcdef"));
  char two[2];
  ASSERT_EQ(list.Read(two, 2), 2);
  // These three calls are the usual way to measure a stream: note the position, go to the end,
  // return. The list has to accept them although it cannot really seek.
  EXPECT_EQ(list.Seek(0, TSeekOrigin::soCurrent), 2);
  EXPECT_EQ(list.Seek(0, TSeekOrigin::soEnd), 6);
  EXPECT_EQ(list.Seek(2, TSeekOrigin::soBeginning), 2);
  EXPECT_EQ(list.GetSize(), 6);
  EXPECT_EQ(list.GetPosition(), 2);
  for (auto [offset, origin] : {std::pair{1, TSeekOrigin::soBeginning}, std::pair{1, TSeekOrigin::soCurrent},
                                std::pair{-1, TSeekOrigin::soEnd}}) {
    try {
      list.Seek(offset, origin);
      ADD_FAILURE() << offset;
    } catch (const EStreamError& e) {
      EXPECT_EQ(e.Message(), u"TExporterXLSX_MemoryStreamList supports seeking only to 0.");
    }
  }
  EXPECT_EQ(list.Write("x", 1), 0);
  // The rest of the text shows that neither the refused seeks nor the ignored write moved the
  // position.
  EXPECT_EQ(ReadAll(list, 4), "cdef");
}

TEST(MemoryStreamList, ACompressedMemberThatEndsEarlyFailsTheRead) {
  TExporterXLSX_MemoryStreamList list;
  std::unique_ptr<TMemoryStream> chunk = Compressed(std::string(1000, 'x'));
  list.AddCompressedStream(std::move(chunk));
  // Damage the member after its size was measured.
  TMemoryStream& stored = *list.GetM(0).CompressedStream;
  // Half of the compressed bytes cannot yield 1000 characters; the read must throw and not return
  // a short count.
  stored.SetSize(stored.GetSize() / 2);
  std::vector<char> buffer(1000);
  EXPECT_THROW(list.Read(buffer.data(), 1000), Exception);
}

// Three full mebibytes and a 4-byte tail give a count of 3, and the tail adds no report. Four
// reads of 262144 bytes make up one mebibyte.
TEST(MemoryStreamList, ReportsProgressOncePerMebibyte) {
  std::vector<std::pair<int, int>> reports;
  TExporterXLSX_MemoryStreamList list([&](int aPosition, int aCount) { reports.emplace_back(aPosition, aCount); });
  const std::string mebibyte(1048576, 'm');
  for (int i = 0; i < 3; ++i) list.AddStream(Plain(mebibyte));
  list.AddStream(Plain("tail"));
  std::vector<char> buffer(262144);
  while (list.Read(buffer.data(), static_cast<int64_t>(buffer.size())) > 0) {
  }
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(MemoryStreamList, ChunksWrittenThroughEmittersAreDeflatedWhenAsked) {
  for (bool compress : {false, true}) {
    TExporterXLSX_MemoryStreamList list;
    TExporterXLSX_Chunks chunks(list, compress);
    std::string expected;
    for (int i = 0; i < 3; ++i) {
      chunks.Open();
      const std::u16string text = u"chunk \u00e4 " + IntToStr(i) + u";";
      chunks.Xml().Raw(StringToUtf8(text));
      expected += StringToUtf8(text);
    }
    chunks.Close();
    // A second Close must not add an empty fourth chunk.
    chunks.Close();
    ASSERT_EQ(list.Count(), 3);
    std::string joined;
    for (int i = 0; i < 3; ++i) {
      TExporterXLSX_MemoryStreamList_Item& item = list.GetM(i);
      EXPECT_EQ(item.DataStream == nullptr, compress);
      if (!compress) continue;
      ASSERT_TRUE(item.Member);
      // Each member is inflated with a fresh state, so it may not refer back to data of an earlier
      // chunk.
      joined += InflateMember(*item.Member);
    }
    if (compress) {
      EXPECT_EQ(joined, expected);
    }
    EXPECT_EQ(ReadAll(list, 7), expected);
  }
}

TEST(MemoryStreamList, TheArchivedPartIsTheJoinedChunks) {
  TExporterXLSX_MemoryStreamList list;
  TExporterXLSX_Chunks chunks(list, true);
  for (int i = 0; i < 5; ++i) {
    chunks.Open();
    // Row numbers run on across the chunks (the third starts at 6000), so a swapped or lost chunk
    // changes the text.
    for (int j = 0; j < 3000; ++j) chunks.Xml().Start("row").Attribute("r", i * 3000 + j).Close();
  }
  chunks.Close();
  std::string joined;
  for (int i = 0; i < list.Count(); ++i) {
    ASSERT_TRUE(list.GetM(i).Member);
    joined += InflateMember(*list.GetM(i).Member);
  }
  rktest::TTempDir dir;
  {
    // The inner block ends the archive object before the file is opened for reading.
    TWbZipArchive zip;
    zip.OpenFile(dir.File16("part.zip"), TWbZipMode::zmWrite);
    list.Seek(0, TSeekOrigin::soBeginning);
    zip.AddFromStream(u"xl/part.xml", list, TWbZipCompression::zcDeflate);
    zip.Close();
  }
  EXPECT_EQ(xlsxtest::Entry(dir.File("part.zip"), "xl/part.xml"), joined);
}

}  // namespace
