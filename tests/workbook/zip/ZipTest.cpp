/*
 * Exercises the zip archive writer and lets outside readers judge its output: Python's zipfile
 * module and the unzip tool. A typical test opens a TWbZipArchive on a temporary file or a memory
 * stream, adds entries, closes it and compares what a Python program prints with literal text. The
 * close comes before the check, because the reader is another process that sees just what has
 * reached the disk. Two small streams replace real storage: one that swallows gigabytes and one
 * that breaks off while being read. Other tests cover duplicates, deletion, failed saves and calls
 * made in the wrong state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/Format.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/zip/ZipTestSupport.h"
#include "workbook/zip/WbZip.h"

using rktest::MessageOf;
using rktest::ReadBytes;
using rktest::TTempDir;
using ziptest::Python;
using ziptest::SampleBytes;

namespace {

// Checks an archive file with Python: the central directory against every local header
// (versions, flags, CRC, sizes and name equal; bit 3 clear), testzip(), and prints
// "name:size:crc" per entry.
std::string CheckArchive(const std::string& aFile) {
  // A failed assert ends Python with a non-zero status, which Python() turns into a test failure,
  // so callers may ignore the returned text. Each printed line holds the name, the uncompressed
  // size, the method number and the flag bits: "big.bin:300000:8:0" is a deflated entry with no
  // flags, and 2048 (0x800) marks a UTF-8 name.
  return Python(R"(import struct, sys, zipfile
data = open(')" + aFile + R"(', 'rb').read()
z = zipfile.ZipFile(')" + aFile + R"(')
assert z.testzip() is None
for i in z.infolist():
    o = i.header_offset
    assert data[o:o+4] == b'PK\x03\x04', (i.filename, o)
    (ver, flag, method, t, d, crc, csize, usize, n, m) = struct.unpack('<HHHHHIIIHH', data[o+4:o+30])
    assert (i.create_version, i.extract_version) == (ver, ver) and ver in (10, 45), (i.create_version, ver)
    assert flag & 8 == 0 and flag == i.flag_bits
    assert (method, crc, csize, usize) == (i.compress_type, i.CRC, i.compress_size, i.file_size)
    assert (d, t) == ((i.date_time[0] - 1980) << 9 | i.date_time[1] << 5 | i.date_time[2], i.date_time[3] << 11 | i.date_time[4] << 5 | i.date_time[5] // 2)
    raw = data[o+30:o+30+n]
    assert raw.decode('utf-8' if flag & 0x800 else 'ascii') == i.filename
    assert z.read(i) is not None
    print('%s:%d:%d:%d' % (i.filename, i.file_size, i.compress_type, flag))
)");
}

// The text is stored byte for byte without a terminator, so "stored data" gives an entry of 11
// bytes.
void AddText(TWbZipArchive& aArchive, const std::u16string& aName, const std::string& aText,
             TWbZipCompression aCompression = TWbZipCompression::zcDeflate) {
  aArchive.AddFromBuffer(aName, std::vector<uint8_t>(aText.begin(), aText.end()), aCompression);
}

// sys.stdout.write adds no newline, so the answer is exactly the entry's text and can be compared
// without trimming.
std::string EntryText(const std::string& aFile, const std::string& aName) {
  return Python("import zipfile,sys\nsys.stdout.write(zipfile.ZipFile('" + aFile + "').read('" + aName +
                "').decode())\n");
}


// A seekable stream that keeps no data: only its size and position.
class TSinkStream : public TStream {
public:
  int64_t Read(void*, int64_t) override { return 0; }
  // The data pointer is ignored and the full count reported as written, so the caller believes
  // that everything was stored.
  int64_t Write(const void*, int64_t aCount) override {
    thePosition += aCount;
    // The size grows only when a write passes the old end. Going back to rewrite earlier bytes
    // leaves it alone, as with a real file.
    theSize = std::max(theSize, thePosition);
    return aCount;
  }
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override {
    // The offset is added to zero, to the current position or to the size, so an offset from the
    // end is normally zero or negative. The result is not limited to the size.
    thePosition = (aOrigin == TSeekOrigin::soBeginning ? 0 : aOrigin == TSeekOrigin::soCurrent ? thePosition : theSize) + aOffset;
    return thePosition;
  }
  // This is the one way the size can shrink; the position stays where it was. The 4 GiB test
  // relies on it to see that a refused entry was cut off.
  void SetSize(int64_t aSize) override { theSize = aSize; }
  int64_t GetSize() override { return theSize; }

private:
  int64_t thePosition = 0, theSize = 0;
};

// A source that fails after some bytes.
class TFailingStream : public TStream {
public:
  // Delivers 40000 bytes of 'x' in as many calls as the reader likes, the last one possibly
  // shorter than asked, and throws on the next call. The copy therefore breaks in the middle of an
  // entry, after real data has gone through.
  int64_t Read(void* aBuffer, int64_t aCount) override {
    if (theLeft <= 0) throw EReadError(u"Stream read error");
    const int64_t count = std::min(aCount, theLeft);
    std::memset(aBuffer, 'x', static_cast<size_t>(count));
    theLeft -= count;
    return count;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, TSeekOrigin) override { return 0; }

private:
  int64_t theLeft = 40000;
};

}  // namespace

// One archive mixes stored and deflated, empty and large, ASCII and non-ASCII entries, added from
// memory and from files, so the readers meet these variants side by side.
TEST(ZipArchive, EntriesOfEveryKindPassExternalReaders) {
  TTempDir dir;
  const auto big = SampleBytes(300000);
  rktest::WriteBytes(dir.File("source.bin"), big);
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("a.zip"), TWbZipMode::zmWrite);
    AddText(archive, u"stored.txt", "stored data", TWbZipCompression::zcStored);
    // The backslash must come out as a slash: the expected listing has xl/styles.xml.
    AddText(archive, u"xl\\styles.xml", "<styleSheet/>");
    AddText(archive, u"empty.xml", "");
    AddText(archive, u"empty-stored", "", TWbZipCompression::zcStored);
    AddText(archive, u"d\xE9j\xE0/\x65e5\x672c.txt", "non-ASCII name");
    archive.AddFromBuffer(u"big.bin", big, TWbZipCompression::zcDeflate);
    // With an empty name the entry takes the file's own name without its folder, here source.bin.
    archive.AddFromFile(dir.File16("source.bin"), u"", TWbZipCompression::zcStored);
    archive.AddFromFile(dir.File16("source.bin"), u"\u00FCber.bin", TWbZipCompression::zcDeflate);
    // The euro sign checks that the archive comment is written as UTF-8, which the Python program
    // below decodes.
    archive.SetComment(u"archive comment \x20AC");
    archive.SetFileComment(0, u"first");
    archive.Close();
  }
  // The entries are listed in the order they were added. The last name is split into two literals
  // because a hex escape takes every hex digit that follows, and the "be" of "ber" would be read
  // as part of it.
  EXPECT_EQ(CheckArchive(dir.File("a.zip")),
            "stored.txt:11:0:0\nxl/styles.xml:13:8:0\nempty.xml:0:8:0\nempty-stored:0:0:0\n"
            "d\xC3\xA9j\xC3\xA0/\xE6\x97\xA5\xE6\x9C\xAC.txt:14:8:2048\nbig.bin:300000:8:0\nsource.bin:300000:0:0\n"
            "\xC3\xBC" "ber.bin:300000:8:2048\n");
  std::string output;
  EXPECT_EQ(rktest::RunCommand("unzip -t " + dir.File("a.zip") + " 2>&1", &output), 0) << output;
  EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
  EXPECT_EQ(EntryText(dir.File("a.zip"), "xl/styles.xml"), "<styleSheet/>");
  // Comparing big.bin with the source file inside Python avoids passing 300000 binary bytes
  // through the text output.
  EXPECT_EQ(Python("import zipfile\nz=zipfile.ZipFile('" + dir.File("a.zip") +
                   "')\nprint(z.comment.decode('utf-8'), z.infolist()[0].comment.decode())\n"
                   "print(z.read('big.bin')==open('" + dir.File("source.bin") + "','rb').read())\n"),
            "archive comment \xE2\x82\xAC first\nTrue\n");
}

// An empty deflated entry still needs a valid deflate stream. The shortest is a final block with
// fixed codes: three header bits and a seven-bit end code, ten bits in all, which fill two bytes.
TEST(ZipArchive, DeflatedEmptyEntryIsTheFinalBlockAlone) {
  TMemoryStream stream;
  {
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmWrite);
    AddText(archive, u"e", "");
    EXPECT_EQ(archive.GetFileInfo(0).CompressedSize(), 2);
    EXPECT_EQ(archive.GetFileInfo(0).UncompressedSize(), 0);
    EXPECT_EQ(archive.GetFileInfo(0).CRC32(), 0u);
    EXPECT_EQ(archive.GetFileInfo(0).RequiredVersion(), 10);
  }
  // The local header takes 30 bytes and the name "e" one more, so the data starts at index 31. The
  // low three bits of 0x03 say "final block, fixed codes"; the end code is all zeros.
  EXPECT_EQ(stream.Bytes()[31], 0x03);
  EXPECT_EQ(stream.Bytes()[32], 0x00);
}

// Each case adds a.xml and b, then a second name under one rule and one case setting. A replaced
// entry loses its place: with adReplaceOld and case ignored, a.xml, b, A.XML leaves b and then
// A.XML, the new one at the end with its own spelling.
TEST(ZipArchive, DuplicatesFollowTheRuleAndTheLetterCase) {
  using enum TWbZipAddDuplicates;
  const struct {
    TWbZipAddDuplicates Rule;
    bool CaseSensitive;
    const char16_t* Second;
    std::string Entries;  // names and contents in directory order
    bool Raises;
  } cases[] = {
      {adReplaceOld, false, u"a.xml", "b=b a.xml=2 ", false},
      {adReplaceOld, false, u"A.XML", "b=b A.XML=2 ", false},
      {adReplaceOld, true, u"A.XML", "a.xml=1 b=b A.XML=2 ", false},
      {adReplaceOld, true, u"a.xml", "b=b a.xml=2 ", false},
      {adAdd, false, u"A.xml", "a.xml=1 b=b A.xml=2 ", false},
      {adAdd, true, u"a.xml", "a.xml=1 b=b a.xml=2 ", false},
      {adDontAdd, false, u"A.xml", "a.xml=1 b=b ", false},
      {adDontAdd, true, u"A.xml", "a.xml=1 b=b A.xml=2 ", false},
      {adException, false, u"a.XML", "a.xml=1 b=b ", true},
      {adException, true, u"a.XML", "a.xml=1 b=b a.XML=2 ", false},
  };
  TTempDir dir;
  // The cases share one file name, so every round also replaces the archive of the round before.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Rule) << " " << c.CaseSensitive << " "
                                    << StringToUtf8(c.Second));
    {
      TWbZipArchive archive;
      archive.SetAddDuplicates(c.Rule);
      archive.OpenFile(dir.File16("d.zip"), TWbZipMode::zmWrite);
      archive.SetCaseSensitive(c.CaseSensitive);
      AddText(archive, u"a.xml", "1");
      AddText(archive, u"b", "b");
      if (c.Raises) {
        // The message carries the spelling of the refused name, not that of the entry already
        // there.
        EXPECT_EQ(MessageOf<EWbZipException>([&] { AddText(archive, c.Second, "2"); }),
                  u"The file a.XML already exists in the archive.");
      } else if (c.Rule == adDontAdd && !c.CaseSensitive) {
        // Under adDontAdd a duplicate is no error: preparing the entry answers null, and a caller
        // must test for that before writing.
        EXPECT_EQ(archive.AddFromExternalStreamPrepare(c.Second, TWbZipCompression::zcDeflate), nullptr);
      } else {
        AddText(archive, c.Second, "2");
      }
      // Closing must also work after the refused add, and the archive then holds the first two
      // entries unharmed.
      archive.Close();
    }
    CheckArchive(dir.File("d.zip"));
    EXPECT_EQ(Python("import zipfile\nz=zipfile.ZipFile('" + dir.File("d.zip") +
                     "')\nprint(''.join('%s=%s ' % (i.filename, z.read(i).decode()) for i in z.infolist()))\n"),
              c.Entries + "\n");
  }
}

// Deletes entries at the start, in the middle and at the end while the archive is still being
// written, then adds one more so that new data lands behind the compacted part. CheckArchive would
// find an offset that no longer points at a local header.
TEST(ZipArchive, DeleteCompactsTheDataAndKeepsEveryOffsetOnALocalHeader) {
  TTempDir dir;
  const struct {
    std::vector<std::u16string> Deleted;
    std::string Left;
  } cases[] = {
      {{u"two"}, "four one three"},
      {{u"one"}, "four three two"},
      {{u"four"}, "four one three two"},
      {{u"three", u"ONE"}, "four two"},
  };
  for (const auto& c : cases) {
    TMemoryStream stream;
    {
      TWbZipArchive archive;
      archive.OpenStream(stream, TWbZipMode::zmWrite);
      // The sizes depend on the name length (8000 bytes for "one", 10000 for "three"), so data
      // moved by a wrong distance is unlikely to go unnoticed.
      for (const char16_t* name : {u"one", u"two", u"three", u"four"})
        archive.AddFromBuffer(name, SampleBytes(5000 + 1000 * std::u16string_view(name).size()), TWbZipCompression::zcDeflate);
      // Read before the deletions, since they change both the indexes and the offsets.
      const int64_t offsetFour = archive.GetFileInfo(3).LocalHeaderOffset();
      for (const auto& name : c.Deleted) EXPECT_TRUE(archive.Delete(name));
      EXPECT_FALSE(archive.Delete(u"missing"));
      // Nothing follows the last entry, so deleting it moves no data and simply shortens the
      // stream.
      if (c.Deleted.size() == 1 && c.Deleted[0] == u"four") {
        EXPECT_EQ(stream.GetSize(), offsetFour);  // cut at its local header
      }
      // Where "four" still exists, this add replaces it under the default rule, so each expected
      // list names it once. "ONE" in the last case shows that names match without regard to case
      // by default.
      archive.AddFromBuffer(u"four", SampleBytes(100), TWbZipCompression::zcStored);
      archive.Close();
    }
    rktest::WriteBytes(dir.File("del.zip"), stream.Bytes());
    CheckArchive(dir.File("del.zip"));
    EXPECT_EQ(Python("import zipfile\nprint(' '.join(sorted(zipfile.ZipFile('" + dir.File("del.zip") + "').namelist())))\n"),
              c.Left + "\n");
  }
}

// The distance between the headers of b and c is the full length of b, header and data. After b is
// deleted, c must start where b did and move from index 2 to 1.
TEST(ZipArchive, DeleteShiftsLaterOffsetsByTheRemovedLength) {
  TMemoryStream stream;
  TWbZipArchive archive;
  archive.OpenStream(stream, TWbZipMode::zmWrite);
  for (const char16_t* name : {u"a", u"b", u"c"}) AddText(archive, name, std::string(777, 'q'));
  const int64_t removed = archive.GetFileInfo(2).LocalHeaderOffset() - archive.GetFileInfo(1).LocalHeaderOffset();
  const int64_t before = archive.GetFileInfo(2).LocalHeaderOffset();
  archive.Delete(1);
  EXPECT_EQ(archive.GetFileInfo(1).LocalHeaderOffset(), before - removed);
  EXPECT_EQ(archive.FindFile(u"c"), 1);
  EXPECT_EQ(archive.FindFile(u"b"), -1);
}

// With adAdd, x and X are twins when case is ignored. Deleting "x" takes the first, so y moves to
// index 0 and X to 1; the name lookup must then lead to X instead of forgetting the name.
TEST(ZipArchive, DeletingOneOfTwinsKeepsTheOtherFindable) {
  TMemoryStream stream;
  TWbZipArchive archive;
  archive.SetAddDuplicates(TWbZipAddDuplicates::adAdd);
  archive.OpenStream(stream, TWbZipMode::zmWrite);
  AddText(archive, u"x", "1");
  AddText(archive, u"y", "y");
  AddText(archive, u"X", "2");
  EXPECT_TRUE(archive.Delete(u"x"));
  EXPECT_EQ(archive.FindFile(u"x"), 1);
  EXPECT_EQ(archive.FindFile(u"y"), 0);
  EXPECT_TRUE(archive.Delete(u"x"));
  EXPECT_EQ(archive.FileCount(), 1);
}

// 65535 is the smallest count that needs zip64, because 0xFFFF in the 16-bit count field means
// "look in the zip64 record". The program walks back from the end: 22 bytes of end record, 20
// bytes of locator, then the record the locator points to, which holds the true count.
TEST(ZipArchive, ManyEntriesGetZip64EndRecords) {
  TTempDir dir;
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("many.zip"), TWbZipMode::zmWrite);
    for (int i = 0; i < 65535; ++i) AddText(archive, u"f" + IntToStr(i), "", TWbZipCompression::zcStored);
    archive.Close();
  }
  EXPECT_EQ(Python(R"(import struct, zipfile
data = open(')" + dir.File("many.zip") + R"(', 'rb').read()
end = data[-22:]
assert end[:4] == b'PK\x05\x06' and struct.unpack('<HH', end[8:12]) == (0xFFFF, 0xFFFF)
loc = data[-42:-22]
assert loc[:4] == b'PK\x06\x07'
at = struct.unpack('<Q', loc[8:16])[0]
assert data[at:at+4] == b'PK\x06\x06' and struct.unpack('<QHHIIQQ', data[at+4:at+40])[0:2] == (44, 45)
assert struct.unpack('<QQ', data[at+24:at+40]) == (65535, 65535)
z = zipfile.ZipFile(')" + dir.File("many.zip") + R"(')
print(len(z.namelist()), z.namelist()[-1])
)"),
            "65535 f65534\n");
}

// Closing an archive without entries writes not even an end record. On a file this still counts as
// a save: the old contents are replaced by an empty file.
TEST(ZipArchive, EmptyArchiveWritesNothing) {
  TMemoryStream stream;
  {
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmWrite);
    archive.Close();
  }
  EXPECT_EQ(stream.GetSize(), 0);
  TTempDir dir;
  rktest::WriteText(dir.File("old.zip"), "old");
  TWbZipArchive::CreateFromFile(dir.File16("old.zip"), TWbZipMode::zmWrite)->Close();
  EXPECT_EQ(ReadBytes(dir.File("old.zip")).size(), 0u);
}

// Tries three ways to lose a save: a write error, an archive destroyed without Close, and a failed
// rename. After all of them the old file must be intact.
TEST(ZipArchive, FailedSaveKeepsTheOldFile) {
  TTempDir dir;
  rktest::WriteText(dir.File("keep.zip"), "old");
  {
    TFileFaultScope faults;
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("keep.zip"), TWbZipMode::zmWrite);
    AddText(archive, u"a", std::string(5000, 'a'));
    // Set after the entry was added, so the error comes up in Close. The archive must count as
    // closed even though Close threw.
    FileFaults::LimitWrites(10);
    EXPECT_THROW(archive.Close(), Exception);
    EXPECT_EQ(archive.Status(), TWbZipStatus::zsClosed);
  }
  try {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("keep.zip"), TWbZipMode::zmWrite);
    AddText(archive, u"a", "a");
    // Unwinding destroys the archive without a Close. The destructor must not save the
    // half-finished work over the old file.
    throw EArgumentException(u"caller failed");
  } catch (const EArgumentException&) {
  }
  {
    TFileFaultScope faults;
    FileFaults::FailRenames(1);
    auto archive = TWbZipArchive::CreateFromFile(dir.File16("keep.zip"), TWbZipMode::zmWrite);
    AddText(*archive, u"a", "a");
    EXPECT_THROW(archive->Close(), EWriteError);
  }
  EXPECT_EQ(rktest::ReadText(dir.File("keep.zip")), "old");
  // The folder listing shows that no temporary file is left behind either.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.zip"});
}

// The source breaks after 40000 bytes, when the entry has already been started. The add must pass
// the error on, drop the entry and leave the archive ready for the next one.
TEST(ZipArchive, FailedCopyLeavesNoEntry) {
  TTempDir dir;
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("copy.zip"), TWbZipMode::zmWrite);
    AddText(archive, u"first", "1");
    TFailingStream source;
    EXPECT_THROW(archive.AddFromStream(u"broken", source, TWbZipCompression::zcDeflate), EReadError);
    EXPECT_EQ(archive.FileCount(), 1);
    EXPECT_FALSE(archive.IsWritingFile());
    AddText(archive, u"last", "3");
    archive.Close();
  }
  EXPECT_EQ(CheckArchive(dir.File("copy.zip")), "first:1:8:0\nlast:1:8:0\n");
}

// One archive object goes through all the refused calls in turn, so each step also shows that the
// refusal before it left the object usable. The order matters: closed first, then open for
// writing, then with an entry in progress.
TEST(ZipArchive, StateAndArgumentErrors) {
  TMemoryStream stream;
  TWbZipArchive archive;
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.FileCount(); }), u"File must be open");
  EXPECT_EQ(MessageOf<EWbZipException>([&] { AddText(archive, u"a", "a"); }), u"File must be open for writing");
  // The stream is empty, so there is no directory to read. The two reading modes report this with
  // different exceptions.
  EXPECT_EQ(MessageOf<EStreamError>([&] { archive.OpenStream(stream, TWbZipMode::zmRead); }), u"Stream read error");
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.OpenStream(stream, TWbZipMode::zmReadWrite); }),
            u"Error reading zip file");
  EXPECT_EQ(archive.Status(), TWbZipStatus::zsClosed);
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.OpenStream(stream, static_cast<TWbZipMode>(7)); }),
            u"Invalid argument");
  std::vector<uint8_t> buffer;
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.ExtractToBuffer(0, buffer); }), u"File must be open for reading");
  archive.OpenStream(stream, TWbZipMode::zmWrite);
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.ExtractAll(u"x"); }), u"File must be open for reading");
  EXPECT_EQ(MessageOf<EWbZipException>([&] { AddText(archive, u"", "a"); }), u"File name must not be empty");
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.AddFromExternalStreamFinish(); }),
            u"Wrong state: you are not writing a file.");
  // Index 0 does not exist, which also shows that the add with the empty name left no entry.
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.GetFileInfo(0); }), u"The specified file was not found");
  // A zip name length is a 16-bit field, so 70000 characters cannot fit. Just the 31 characters of
  // the fixed beginning are compared.
  EXPECT_EQ(MessageOf<EWbZipException>([&] { AddText(archive, std::u16string(70000, u'n'), "a"); }).substr(0, 31),
            u"Text too long for a zip field: ");
  auto* entry = archive.AddFromExternalStreamPrepare(u"open", TWbZipCompression::zcDeflate);
  ASSERT_NE(entry, nullptr);
  entry->WriteBuffer("abc", 3);
  // Position and size count the bytes handed in, not the compressed ones.
  EXPECT_EQ(entry->GetPosition(), 3);
  EXPECT_EQ(entry->GetSize(), 3);
  EXPECT_EQ(MessageOf<EZCompressionError>([&] { entry->SetPosition(1); }),
            u"TWbZipExtCompressionStream.Seek: not available.");
  // While an entry is open, no other entry can be added and the archive cannot be closed properly:
  // Close throws, yet leaves the status closed.
  EXPECT_EQ(MessageOf<EWbZipException>([&] { AddText(archive, u"b", "b"); }),
            u"Wrong state: the archive ist blocked for writing.");
  EXPECT_EQ(MessageOf<EWbZipException>([&] { archive.Close(); }), u"Wrong state: the archive ist blocked for writing.");
  EXPECT_EQ(archive.Status(), TWbZipStatus::zsClosed);
}

// Sizes are 32-bit fields, so 4294967295 bytes is the most an entry can record. 4096 chunks of 1
// MiB make 4294967296, one too many, and the loop offers one chunk more. Storing without
// compression makes the written size follow the input.
TEST(ZipArchive, EntryOf4GiBIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "4 GiB of data is a plain-build test";
#endif
  TSinkStream sink;
  TWbZipArchive archive;
  archive.OpenStream(sink, TWbZipMode::zmWrite);
  AddText(archive, u"small", "s", TWbZipCompression::zcStored);
  const int64_t end = sink.GetSize();
  auto* entry = archive.AddFromExternalStreamPrepare(u"huge", TWbZipCompression::zcStored);
  const std::vector<uint8_t> chunk(1 << 20, 'h');
  EXPECT_EQ(MessageOf<EWbZipException>([&] {
              for (int i = 0; i < 4097; ++i) entry->WriteBuffer(chunk.data(), static_cast<int64_t>(chunk.size()));
            }),
            u"Zip entry too large: huge");
  // After the refusal, finishing must succeed quietly: the entry is gone and the sink is back at
  // the size it had after "small".
  archive.AddFromExternalStreamFinish();
  EXPECT_EQ(archive.FileCount(), 1);
  EXPECT_EQ(sink.GetSize(), end);
  archive.Close();
}
