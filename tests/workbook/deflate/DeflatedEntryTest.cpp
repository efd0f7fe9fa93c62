/*
 * Checks how a list of memory streams, partly deflated beforehand, goes into a zip archive as one
 * entry. FillSheet builds the list and also answers the plain text it stands for, which the tests
 * compare with what comes back. The list must be rewound before it is handed to the archive or
 * read. The tests read an archive with unzip and Python, read the list itself as plain bytes, and
 * let a member fail in the middle of an entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "workbook/xlsx/ExporterXLSX_MemoryStreamList.h"
#include "workbook/zip/WbDeflateMembers.h"
#include "workbook/zip/WbZip.h"

namespace {

std::unique_ptr<TMemoryStream> StreamOf(const std::string& aText) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(aText.data(), static_cast<int64_t>(aText.size()));
  return stream;
}

// RowsText(5, 1) gives row 5 with cell A5 and the value 5 * 7 % 1013 = 35. A count of 0 gives an
// empty text.
std::string RowsText(int aFirst, int aCount) {
  std::string text;
  for (int r = aFirst; r < aFirst + aCount; ++r)
    text += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" +
            std::to_string(r * 7 % 1013) + "</v></c></row>";
  return text;
}

// A sheet as the worksheet writer hands it over: a plain head, deflated row chunks (some
// empty), a plain tail. Answers the whole plain text.
std::string FillSheet(TExporterXLSX_MemoryStreamList& aList, int aChunks) {
  std::string rows;
  for (int i = 0; i < aChunks; ++i) {
    // Chunks 3, 8, 13 and so on are empty; the others grow by a row each time, 100 rows for chunk
    // 0 and 101 for chunk 1. Row numbers overlap between chunks, which does not matter here, as
    // only the bytes are compared.
    const std::string chunk = RowsText(i * 100, i % 5 == 3 ? 0 : 100 + i);
    rows += chunk;
    aList.AddDeflatedStream(StreamOf(chunk));
  }
  const std::string head = "<?xml version=\"1.0\"?><worksheet><sheetData>";
  const std::string tail = "</sheetData></worksheet>";
  // The head is added after the rows but at position 0, so the order in the list matches the
  // returned text: head, rows, tail.
  aList.AddStream(StreamOf(head), 0);
  aList.AddStream(StreamOf(tail));
  return head + rows + tail;
}

std::string ReadAll(TStream& aStream) {
  std::string text;
  // The buffer is smaller than a filled chunk, so a chunk takes several reads and the reading has
  // to carry on across the borders between streams.
  char buffer[1000];
  for (int64_t got; (got = aStream.Read(buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<size_t>(got));
  return text;
}

TEST(DeflatedEntry, AnEntryJoinedFromManyMembersReadsBackInIndependentReaders) {
  rktest::TTempDir dir;
  std::string expected;
  {
    // The inner block closes and destroys the archive before other programs open the file.
    TWbZipArchive zip;
    zip.OpenFile(dir.File16("book.zip"), TWbZipMode::zmWrite);
    TExporterXLSX_MemoryStreamList list;
    expected = FillSheet(list, 120);
    list.Seek(0, TSeekOrigin::soBeginning);
    ASSERT_TRUE(list.HoldsDeflateMembers());
    zip.AddFromStream(u"xl/worksheets/sheet1.xml", list, TWbZipCompression::zcDeflate);
    // A second entry shows that the archive goes on at the right place after the joined one.
    zip.AddFromBuffer(u"after.txt", {'o', 'k'}, TWbZipCompression::zcDeflate);
    zip.Close();
  }
  rktest::WriteText(dir.File("expected.xml"), expected);
  std::string output;
  ASSERT_EQ(rktest::RunCommand("unzip -t " + dir.File("book.zip"), &output), 0) << output;
  // zipfile checks the CRC-32 of what it inflates; zlib inflates the entry's raw data alone.
  const std::string program =
      "import sys, struct, zipfile, zlib\n"
      "folder = sys.argv[1]\n"
      "book = zipfile.ZipFile(folder + '/book.zip')\n"
      "info = book.getinfo('xl/worksheets/sheet1.xml')\n"
      "data = book.read(info)\n"
      "assert data == open(folder + '/expected.xml', 'rb').read(), 'entry differs'\n"
      "assert book.read('after.txt') == b'ok'\n"
      "raw = open(folder + '/book.zip', 'rb').read()\n"
      "name, extra = struct.unpack('<HH', raw[info.header_offset + 26:info.header_offset + 30])\n"
      "start = info.header_offset + 30 + name + extra\n"
      "d = zlib.decompressobj(-15)\n"
      "plain = d.decompress(raw[start:start + info.compress_size])\n"
      "assert d.eof and plain == data, 'raw data is not one deflate stream'\n"
      "assert info.CRC == zlib.crc32(plain), 'CRC-32 differs'\n";
  // The script finds the raw data from the local header: 30 fixed bytes, then the name and the
  // extra field, whose lengths stand at offsets 26 and 28.
  rktest::WriteText(dir.File("check.py"), program);
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py") + " " + dir.Path(), &output), 0)
      << output;
}

TEST(DeflatedEntry, ADeflatedChunkListReadsAsThePlainBytesAgainAfterRewinding) {
  TExporterXLSX_MemoryStreamList list;
  const std::string expected = FillSheet(list, 9);
  // The second pass shows that reading does not use up the members.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(list.Seek(0, TSeekOrigin::soBeginning), 0);
    EXPECT_EQ(ReadAll(list), expected) << pass;
  }
  // Read from elsewhere than the start, the archive deflates the plain bytes itself.
  char first[3];
  list.Seek(0, TSeekOrigin::soBeginning);
  // Three bytes on, the list no longer stands at its start, so its ready members can't stand for
  // what is left to read.
  list.Read(first, 3);
  EXPECT_FALSE(list.HoldsDeflateMembers());
}

TEST(DeflatedEntry, AMemberFailingWhileTheArchiveCopiesLeavesNoEntry) {
  rktest::TTempDir dir;
  TWbZipArchive zip;
  zip.OpenFile(dir.File16("book.zip"), TWbZipMode::zmWrite);
  bool raised = false;
  try {
    // The 61st member is the head: the archive has it deflated while it copies.
    TWbDeflateFaultScope fault(61);
    TExporterXLSX_MemoryStreamList list;
    // The 60 row chunks are members 1 to 60, the empty ones included, so the fault passes them by
    // and strikes during AddFromStream.
    FillSheet(list, 60);
    list.Seek(0, TSeekOrigin::soBeginning);
    zip.AddFromStream(u"sheet.xml", list, TWbZipCompression::zcDeflate);
  } catch (const EZCompressionError&) {
    raised = true;
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(zip.FileCount(), 0);
  // The archive must still be usable after the failure: a further entry is added, and the closed
  // file has to pass unzip's test.
  zip.AddFromBuffer(u"after.txt", {'o', 'k'}, TWbZipCompression::zcDeflate);
  zip.Close();
  std::string output;
  EXPECT_EQ(rktest::RunCommand("unzip -t " + dir.File("book.zip"), &output), 0) << output;
}

}  // namespace
