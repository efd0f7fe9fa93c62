/*
 * Tests the zip archive class as a reader and as an editor of existing files. A script writes the
 * fixture archives once for the suite; other archives are produced in the tests by the class
 * itself. Contents, names and sizes are compared with what Python's zipfile and the unzip command
 * report, so both tools must be installed. Damaged input, odd names and simulated write failures
 * then check that errors come out with the right message and that existing files keep their
 * contents. Archives opened from a stream begin at the stream's current position, so the tests set
 * that position before opening.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <memory>

#include "platform/rtl/FileFaults.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/zip/ZipTestSupport.h"
#include "workbook/zip/WbZip.h"

using rktest::ReadBytes;
using rktest::RunCommand;
using rktest::TTempDir;
using ziptest::Python;
using ziptest::SampleBytes;
namespace fs = std::filesystem;

namespace {

// The archives of tests/oracle/make_zips.py, written once for every test here.
class ZipReader : public testing::Test {
protected:
  // Runs once before the first test of the suite. The source folder is a string literal that the
  // preprocessor joins with its neighbours, and the script gets the temporary folder as its
  // argument. A result other than 0 is reported here, before a test trips over absent fixtures.
  static void SetUpTestSuite() {
    theFixtures = new TTempDir;
    ASSERT_EQ(RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/make_zips.py " + theFixtures->Path()), 0);
  }
  static void TearDownTestSuite() {
    delete theFixtures;
    theFixtures = nullptr;
  }
  // The name may contain a folder, as in "good/folders", which becomes "good/folders.zip" below
  // the fixture folder. Valid only between the suite's set-up and tear-down, since the pointer is
  // null outside them.
  static std::string Fixture(const std::string& aName) { return theFixtures->File(aName + ".zip"); }
  static std::u16string Fixture16(const std::string& aName) { return Utf8ToString(Fixture(aName)); }

  // Shared by the tests of the suite and owned by the two functions above. The tests must not
  // write into it; those that edit an archive copy it to a folder of their own first.
  static TTempDir* theFixtures;
};
TTempDir* ZipReader::theFixtures = nullptr;

// The message of whatever the action raises, "no exception" when it raises nothing.
std::u16string FailureOf(const std::function<void()>& aAction) {
  // Catches just the library's own exception base by reference, so the message of a derived class
  // is kept. An exception of another kind passes through and fails the test.
  try {
    aAction();
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"no exception";
}

// Every entry's bytes, in list order.
std::vector<std::vector<uint8_t>> ReadAll(TWbZipArchive& aArchive) {
  // Sized up front, so the result has one element per entry even when an extraction returns false;
  // that is recorded as a failure and the loop goes on. Exceptions are left to the caller, which
  // ExpectErrorOrCorrectRead relies on.
  std::vector<std::vector<uint8_t>> entries(static_cast<size_t>(aArchive.FileCount()));
  for (int32_t i = 0; i < aArchive.FileCount(); ++i) EXPECT_TRUE(aArchive.ExtractToBuffer(i, entries[size_t(i)]));
  return entries;
}

std::string Joined(const std::vector<std::vector<uint8_t>>& aEntries) {
  // Plain concatenation in list order without separators, the form in which "unzip -p" prints the
  // contents of an archive.
  std::string all;
  for (const auto& entry : aEntries) all += ziptest::ToString(entry);
  return all;
}

// "compress_size:file_size:compress_type:comment:filename" per entry, as Python reads them.
std::string PythonInfos(const std::string& aFile) {
  // Python lists the entries in the order of the central directory. The format must stay in step
  // with OurInfos, because the two texts are compared as a whole.
  return Python("import zipfile\nfor i in zipfile.ZipFile('" + aFile +
                "').infolist(): print('%d:%d:%d:%s:%s' % (i.compress_size, i.file_size, i.compress_type, "
                "i.comment.decode('utf-8'), i.filename))\n");
}

std::string OurInfos(TWbZipArchive& aArchive) {
  std::string lines;
  for (int32_t i = 0; i < aArchive.FileCount(); ++i) {
    std::unique_ptr<TCustomZipStream> stream;
    TWbZipHeaderInfo info;
    // The header info is filled as a side result of opening the entry's stream. The stream itself
    // is not read; it is dropped at the end of the loop body, before the next entry is opened.
    aArchive.ReadDecompressionStream(i, stream, info);
    lines += std::to_string(info.CompressedSize) + ":" + std::to_string(info.UncompressedSize) + ":" +
             std::to_string(info.CompressionMethod) + ":" + StringToUtf8(info.FileComment) + ":" +
             StringToUtf8(info.FileName) + "\n";
  }
  return lines;
}

// Writes from the stream's current position and does not rewind afterwards, so a caller can put
// other bytes in front and must set the position itself before reading. The four entries cover a
// backslash in the name, stored data, a name outside ASCII and empty content.
void WriteSample(TStream& aStream) {
  TWbZipArchive archive;
  archive.OpenStream(aStream, TWbZipMode::zmWrite);
  archive.AddFromBuffer(u"xl\\big.xml", SampleBytes(200000), TWbZipCompression::zcDeflate);
  archive.AddFromBuffer(u"stored.bin", SampleBytes(3000, 2), TWbZipCompression::zcStored);
  archive.AddFromBuffer(u"d\u00E9j\u00E0/\u65E5.txt", SampleBytes(10, 3), TWbZipCompression::zcDeflate);
  archive.AddFromBuffer(u"empty", {}, TWbZipCompression::zcDeflate);
  // Index 2 is the third entry added, so the order of the calls above matters.
  archive.SetFileComment(2, u"third \u20AC");
  archive.SetComment(u"archive \u20AC");
  archive.Close();
}

TEST_F(ZipReader, WriterArchivesReadBackTheSameAlsoBehindAPrefix) {
  TTempDir dir;
  const std::vector<std::vector<uint8_t>> expected = {SampleBytes(200000), SampleBytes(3000, 2), SampleBytes(10, 3), {}};
  const TStringArray names = {u"xl/big.xml", u"stored.bin", u"d\u00E9j\u00E0/\u65E5.txt", u"empty"};
  // With 100 the archive does not begin at the start of the file. Its offsets must then be taken
  // relative to where it begins, both when writing and when reading.
  for (int64_t start : {0, 100}) {
    SCOPED_TRACE(start);
    const std::string file = dir.File("start" + std::to_string(start) + ".zip");
    {
      TFileStream stream(Utf8ToString(file), TFileMode::fmCreate);
      // For a start of 0 this is an empty vector and the write below adds nothing, so both rounds
      // share one path.
      const auto prefix = SampleBytes(static_cast<size_t>(start), 9);
      stream.WriteBuffer(prefix.data(), start);
      WriteSample(stream);
    }
    TFileStream stream(Utf8ToString(file), TFileMode::fmOpenRead);
    // Tells the reader where the archive begins; opening at 0 would make the offsets count from
    // the prefix.
    stream.SetPosition(start);
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmRead);
    EXPECT_EQ(archive.Status(), TWbZipStatus::zsRead);
    EXPECT_EQ(archive.FileNames(), names);
    EXPECT_EQ(archive.Comment(), u"archive \u20AC");
    EXPECT_EQ(archive.GetFileComment(2), u"third \u20AC");
    EXPECT_EQ(ReadAll(archive), expected);
    // Python finds an archive behind a prefix by itself.
    EXPECT_EQ(OurInfos(archive), PythonInfos(file));
    // unzip returns 1 when it succeeded with a warning, which it gives for extra bytes in front of
    // the archive, and 0 when there was nothing to report.
    EXPECT_EQ(RunCommand("unzip -tqq " + file + " >/dev/null 2>&1"), start == 0 ? 0 : 1);
  }
}

TEST_F(ZipReader, ForeignArchivesReadAsPythonAndUnzipReadThem) {
  struct TCase {
    std::string name;
    int64_t start;
  };
  // The number is the position at which the archive begins in its file, which differs from 0 just
  // for the fixture with a prefix.
  for (const TCase& c : std::vector<TCase>{{"good/data_descriptor", 0}, {"good/info_zip_fz", 0},
                                           {"good/zip64_records", 0}, {"good/backslash_names", 0},
                                           {"good/ascii_name", 0}, {"good/comment_65513", 0},
                                           {"good/comment_65535", 0}, {"good/many_65535", 0},
                                           {"good/prefix_100", 100}, {"good/folders", 0}}) {
    SCOPED_TRACE(c.name);
    TFileStream stream(Fixture16(c.name), TFileMode::fmOpenRead);
    stream.SetPosition(c.start);
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmRead);
    const auto entries = ReadAll(archive);
    std::string ours;
    // One "size:crc" line per entry keeps the comparison short for large archives and still shows
    // which entry differs.
    for (const auto& entry : entries)
      ours += std::to_string(entry.size()) + ":" +
              std::to_string(crc32_z(0, entry.data(), entry.size())) + "\n";
    EXPECT_EQ(ours, Python("import zipfile,zlib\nz=zipfile.ZipFile('" + Fixture(c.name) +
                           "')\nfor i in z.infolist(): d=z.read(i); print('%d:%d' % (len(d), zlib.crc32(d)))\n"));
    std::string unzipped;
    // The exit status is ignored on purpose: a mere warning, as for the prefix, also gives a
    // nonzero one. The output is what counts.
    RunCommand("unzip -p " + Fixture(c.name) + " 2>/dev/null", &unzipped);
    EXPECT_EQ(Joined(entries), unzipped);
  }
}

TEST_F(ZipReader, ForeignNamesSizesAndCommentsReadAsStored) {
  // Returns an owning pointer. Where it is used directly, as in open(...)->Comment(), the archive
  // lives until the end of that full expression, which covers the comparison.
  auto open = [&](const std::string& aName) { return TWbZipArchive::CreateFromFile(Fixture16(aName), TWbZipMode::zmRead); };
  auto descriptors = open("good/data_descriptor");
  EXPECT_TRUE(descriptors->GetFileInfo(0).CRCAndSizeAfterData());
  auto zip64 = open("good/zip64_records");
  EXPECT_EQ(zip64->GetFileInfo(1).UncompressedSize(), 80);
  // The first entry's local header is at 0 and takes 30 fixed bytes plus 11 for the name
  // "z64/one.txt"; its data follows, and the second header comes right after that.
  EXPECT_EQ(zip64->GetFileInfo(1).LocalHeaderOffset(), zip64->GetFileInfo(0).CompressedSize() + 30 + 11);
  auto backslashes = open("good/backslash_names");
  EXPECT_EQ(backslashes->GetFileName(0), u"folder/inner/file.txt");
  // The lookup accepts backslashes for the slashes that GetFileName returns, and the next check
  // shows that it ignores case.
  EXPECT_EQ(backslashes->FindFile(u"folder\\inner\\file.txt"), 0);
  EXPECT_EQ(backslashes->FindFile(u"FOLDER/inner/file.txt"), 0);
  EXPECT_EQ(open("good/ascii_name")->GetFileName(0), u"caf?.txt");
  EXPECT_EQ(open("good/comment_65513")->Comment(), std::u16string(65513, u'm'));
  // 65535 is the most that the 16-bit length field can hold. The end record has 22 fixed bytes, so
  // the reader has to find it 65557 bytes before the end of the file.
  EXPECT_EQ(open("good/comment_65535")->Comment(), std::u16string(65535, u'n'));
  auto many = open("good/many_65535");
  // The highest count a 16-bit field can express. The same value, 0xFFFF, also serves as the ZIP64
  // marker, so the reader must not insist on ZIP64 records when it meets it.
  EXPECT_EQ(many->FileCount(), 65535);
  EXPECT_EQ(many->FindFile(u"65534"), 65534);
  // The edit fixture's comment is not UTF-8.
  EXPECT_EQ(open("small/edit")->Comment(), u"archive ?");
}

TEST_F(ZipReader, UnsupportedEntriesAndInvalidFiles) {
  // The action covers both opening and extracting, so the check does not depend on which of the
  // two raises.
  EXPECT_EQ(FailureOf([&] {
              std::vector<uint8_t> buffer;
              TWbZipArchive::CreateFromFile(Fixture16("small/encrypted"), TWbZipMode::zmRead)->ExtractToBuffer(0, buffer);
            }),
            u"Encrypted zip entries are not supported: secret.txt");
  EXPECT_EQ(FailureOf([&] {
              std::vector<uint8_t> buffer;
              // Method 12 is bzip2 in the zip format.
              TWbZipArchive::CreateFromFile(Fixture16("small/bzip2"), TWbZipMode::zmRead)->ExtractToBuffer(0, buffer);
            }),
            u"Support for compression method not supported: 12");
  TTempDir dir;
  rktest::WriteBytes(dir.File("empty"), {});
  // Longer than the 65557 bytes in which an end record can lie, so the search has to give up
  // inside the data and not merely at its start.
  rktest::WriteBytes(dir.File("random"), SampleBytes(100000, 7));
  // A file that does not exist gives false here, not an exception.
  EXPECT_FALSE(TWbZipArchive::IsValid(dir.File16("missing")));
  EXPECT_FALSE(TWbZipArchive::IsValid(dir.File16("empty")));
  EXPECT_FALSE(TWbZipArchive::IsValid(dir.File16("random")));
  EXPECT_TRUE(TWbZipArchive::IsValid(Fixture16("good/folders")));
}

TEST_F(ZipReader, EntryStreamsAndMissingEntries) {
  auto archive = TWbZipArchive::CreateFromFile(Fixture16("good/zip64_records"), TWbZipMode::zmRead);
  std::unique_ptr<TCustomZipStream> stream;
  // Starts at a value the call cannot leave by chance: a failed lookup has to set the size to 0.
  int64_t size = -1;
  EXPECT_FALSE(archive->ReadDecompressionStream(u"missing", stream, size));
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(size, 0);
  ASSERT_TRUE(archive->ReadDecompressionStream(u"z64/two.bin", stream, size));
  EXPECT_EQ(size, 80);
  // The stored stream seeks within the entry and ends at its size.
  uint8_t bytes[100];
  // Three bytes before the end of 80 is 77, and the read of 100 then yields just the 3 that are
  // left.
  EXPECT_EQ(stream->Seek(-3, TSeekOrigin::soEnd), 77);
  EXPECT_EQ(stream->Read(bytes, 100), 3);
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(stream->Seek(5, TSeekOrigin::soBeginning), 5);
  EXPECT_EQ(stream->Seek(2, TSeekOrigin::soCurrent), 7);
  // From position 7, 80 - 7 = 73 bytes remain.
  EXPECT_EQ(stream->Read(bytes, 100), 73);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(stream->GetSize(), 80);
  stream.reset();
  TWbZipHeaderInfo info;
  // The overloads that fill a header info raise for an unknown entry, while the one with a size
  // returned false.
  EXPECT_EQ(FailureOf([&] { archive->ReadDecompressionStream(u"missing", stream, info); }),
            u"The specified file was not found");
  // The archive has the entries 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(FailureOf([&] { archive->ReadDecompressionStream(2, stream, info); }), u"The specified file was not found");
  // Filled beforehand to show that a failed extraction empties the buffer instead of leaving old
  // bytes in it.
  std::vector<uint8_t> buffer = {1};
  EXPECT_FALSE(archive->ExtractToBuffer(u"missing", buffer));
  EXPECT_TRUE(buffer.empty());
  TTempDir dir;
  TMemoryStream sink;
  EXPECT_FALSE(archive->ExtractToStream(-1, sink));
  EXPECT_FALSE(archive->ExtractToFile(u"missing", dir.File16("x")));
  EXPECT_FALSE(archive->Extract(u"missing", dir.File16("")));
  // The refused extractions must not have created a file or a folder before they noticed that
  // there was no entry.
  EXPECT_TRUE(dir.Entries().empty());
  ASSERT_TRUE(archive->ExtractToStream(u"z64/one.txt", sink));
  EXPECT_EQ(sink.GetSize(), archive->GetFileInfo(0).UncompressedSize());
}

TEST_F(ZipReader, FoldersAndEmptyEntries) {
  auto archive = TWbZipArchive::CreateFromFile(Fixture16("good/folders"), TWbZipMode::zmRead);
  std::vector<uint8_t> buffer = {1};
  // An empty entry is found and counts as success, so the result alone tells it apart from an
  // unknown name, which leaves the buffer empty too.
  EXPECT_TRUE(archive->ExtractToBuffer(u"top/empty.txt", buffer));
  EXPECT_TRUE(buffer.empty());
  TTempDir with, without;
  // The last argument decides whether the folders in the entry's name are recreated below the
  // target; without them just the last part, "deep.txt", is used.
  EXPECT_TRUE(archive->Extract(u"top/mid/deep.txt", Utf8ToString(with.Path()), true));
  EXPECT_EQ(rktest::ReadText(with.File("top/mid/deep.txt")), "deep");
  EXPECT_TRUE(archive->Extract(u"top/mid/deep.txt", Utf8ToString(without.Path()), false));
  EXPECT_EQ(without.Entries(), std::vector<std::string>{"deep.txt"});
  TTempDir all;
  // Neither "new" nor "inner" exists yet, so the extraction has to create the target folder
  // itself.
  archive->ExtractAll(Utf8ToString(all.File("new/inner")));
  EXPECT_EQ(rktest::ReadText(all.File("new/inner/top/mid/deep.txt")), "deep");
  // Folder entries and the empty file write nothing.
  EXPECT_FALSE(fs::exists(all.File("new/inner/top/empty.txt")));
  EXPECT_EQ(fs::directory_entry(all.File("new/inner/top")).is_directory(), true);
}

// Every file below aFolder, with "@" marking a link, sorted.
std::vector<std::string> Tree(const std::string& aFolder) {
  std::vector<std::string> paths;
  // By default this iterator does not descend into linked folders, so a link appears as a single
  // path. The substr removes the folder and one slash, which means aFolder must not end in a
  // slash.
  for (auto it = fs::recursive_directory_iterator(aFolder); it != fs::recursive_directory_iterator(); ++it)
    paths.push_back(it->path().string().substr(aFolder.size() + 1) + (it->is_symlink() ? "@" : ""));
  // The order of directory iteration is unspecified, so the comparison needs the sort.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST_F(ZipReader, UnsafeNamesAndLinksWriteNothingOutside) {
  TTempDir root;
  // The target lies two levels below the root, so an entry that climbs one or two folders up would
  // still land inside the temporary folder, where the checks can see it. The link inside the
  // target leads to a folder next to "parent".
  fs::create_directories(root.File("parent/target"));
  fs::create_directories(root.File("outside"));
  fs::create_symlink(root.File("outside"), root.File("parent/target/link"));
  auto archive = TWbZipArchive::CreateFromFile(Fixture16("traversal/traversal"), TWbZipMode::zmRead);
  archive->ExtractAll(Utf8ToString(root.File("parent/target")));
  EXPECT_TRUE(fs::is_empty(root.File("outside")));
  // The bytes EF BF BD are the UTF-8 form of U+FFFD. Invalid bytes in a name become this
  // character, so what might have been read as two dots is an ordinary folder name here.
  EXPECT_EQ(Tree(root.File("parent")),
            (std::vector<std::string>{"target", "target/d", "target/d/safe.txt", "target/link@", "target/safe.txt",
                                      "target/\xEF\xBF\xBD\xEF\xBF\xBD", "target/\xEF\xBF\xBD\xEF\xBF\xBD/x"}));
  // The root holds "parent" and "outside" besides the seven paths below "parent", so 9 in total;
  // one more would be a file that escaped.
  EXPECT_EQ(Tree(root.Path()).size(), Tree(root.File("parent")).size() + 2);
  EXPECT_EQ(rktest::ReadText(root.File("parent/target/d/safe.txt")), "inner safe");
  // Without folders the unsafe names stay out as well; the others land by their last part.
  TTempDir flat;
  for (int32_t i = 0; i < archive->FileCount(); ++i) archive->Extract(i, Utf8ToString(flat.Path()), false);
  // Several entries can end in the same last part and then share one file, which is why "safe.txt"
  // appears once here but twice in the tree above.
  EXPECT_EQ(flat.Entries(), (std::vector<std::string>{"safe.txt", "x"}));
  EXPECT_EQ(rktest::ReadText(flat.File("x")), "overlong dots");
}

TEST_F(ZipReader, BadInputGetsItsError) {
  struct TCase {
    std::string name;
    std::u16string message;
  };
  for (const TCase& c : std::vector<TCase>{
           {"no_end_record", u"Error reading zip file"},
           {"comment_past_end", u"Error reading zip file"},
           {"stored_size_beyond_data", u"Error reading zip file"},
           {"entries_over_one", u"Error reading zip file"},
           {"broken_central_signature", u"Invalid Zip Central Header signature"},
           {"broken_local_signature", u"Invalid Zip Local Header signature"},
           {"wrong_crc", u"CRC error in zip file: a.txt"},
           {"corrupt_deflate", u"Data error"},
           {"negative_zip64_size", u"Error reading zip file"},
           {"short_zip64_block", u"Error reading zip file"},
           {"overlap", u"Error reading zip file"},
           {"claim_2000_to_1", u"Error reading zip file"},
           {"locator_aimed_at_nothing", u"Stream read error"},
       }) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    // Serves as the target of the extractions below, so a reader that opened it for writing before
    // it had checked the data would destroy it.
    rktest::WriteText(dir.File("old"), "old file");
    TWbZipArchive archive;
    // Opening and extracting share one action, since some damage is noticed in the directory and
    // some not until an entry is read.
    EXPECT_EQ(FailureOf([&] {
                archive.OpenFile(Fixture16("bad/" + c.name), TWbZipMode::zmRead);
                for (int32_t i = 0; i < archive.FileCount(); ++i) archive.ExtractToFile(i, dir.File16("old"));
              }),
              c.message);
    // Also rules out a temporary file left behind by the failed extraction.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old"});
    EXPECT_EQ(rktest::ReadText(dir.File("old")), "old file");
  }
  EXPECT_NE(RunCommand("unzip -tqq " + Fixture("bad/overlap") + " >/dev/null 2>&1"), 0);
}

// Byte ranges of the records of an archive written here: local headers, directory, end.
std::vector<std::pair<size_t, size_t>> HeaderRanges(const std::vector<uint8_t>& aBytes, TWbZipArchive& aArchive) {
  std::vector<std::pair<size_t, size_t>> ranges;
  for (int32_t i = 0; i < aArchive.FileCount(); ++i) {
    const auto offset = static_cast<size_t>(aArchive.GetFileInfo(i).LocalHeaderOffset());
    // A local header has 30 fixed bytes and then the name. The length is counted in UTF-16 units,
    // which equals the bytes in the file just for ASCII names, and no extra field is expected:
    // "a.bin" at offset 0 gives the range 0 to 35.
    ranges.emplace_back(offset, offset + 30 + aArchive.GetFileName(i).size());
  }
  const auto& last = aArchive.GetFileInfo(aArchive.FileCount() - 1);
  // The directory begins where the last entry's data ends. The 5 is the length of "b.bin", so this
  // fits the archive of the test below, and the archive must have at least one entry.
  ranges.emplace_back(static_cast<size_t>(last.LocalHeaderOffset() + 30 + 5 + last.CompressedSize()), aBytes.size());
  return ranges;
}

// Reads the whole archive: a correct read or one of the reader's errors, nothing else.
void ExpectErrorOrCorrectRead(const std::vector<uint8_t>& aBytes, const std::vector<std::vector<uint8_t>>& aExpected) {
  TReadOnlyMemoryStream stream(aBytes.data(), aBytes.size());
  TWbZipArchive archive;
  try {
    archive.OpenStream(stream, TWbZipMode::zmRead);
    const auto entries = ReadAll(archive);
    // A mismatch ends just this helper, not the calling test, which goes on with its next variant.
    // An exception that is none of the three types caught below leaves the function and fails the
    // test.
    ASSERT_EQ(entries.size(), aExpected.size());
    EXPECT_EQ(entries, aExpected);
  } catch (const EWbZipException&) {
  } catch (const EStreamError&) {
  } catch (const EZLibError&) {
  }
}

TEST_F(ZipReader, CutAndFlippedArchivesFailOrReadCorrectly) {
  TMemoryStream stream;
  {
    TWbZipArchive archive;
    archive.OpenStream(stream, TWbZipMode::zmWrite);
    archive.AddFromBuffer(u"a.bin", SampleBytes(5000), TWbZipCompression::zcDeflate);
    archive.AddFromBuffer(u"b.bin", SampleBytes(700, 2), TWbZipCompression::zcStored);
    archive.SetComment(u"c");
    archive.Close();
  }
  const std::vector<uint8_t> bytes = stream.Bytes();
  const std::vector<std::vector<uint8_t>> expected = {SampleBytes(5000), SampleBytes(700, 2)};
  // Steps of 97 keep the number of rounds small and begin with 0, the empty file. Since the cut
  // stays below the full size, some of the end record or its comment is lost in each round.
  for (size_t cut = 0; cut < bytes.size(); cut += 97) {
    SCOPED_TRACE(cut);
    ExpectErrorOrCorrectRead(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut)), expected);
  }
  stream.SetPosition(0);
  auto archive = TWbZipArchive::CreateFromStream(stream, TWbZipMode::zmRead);
  // Entry data is left out of the ranges. Only contents are compared afterwards, not names, so a
  // changed byte that does not affect reading may pass as a correct read.
  for (const auto& [from, to] : HeaderRanges(bytes, *archive))
    for (size_t at = from; at < to; ++at) {
      SCOPED_TRACE(at);
      std::vector<uint8_t> flipped = bytes;
      // Inverts the eight bits of one byte; the copy is made anew each time, so damage does not
      // add up.
      flipped[at] ^= 0xFF;
      ExpectErrorOrCorrectRead(flipped, expected);
    }
}

TEST_F(ZipReader, FailedExtractionKeepsTheOldFile) {
  TTempDir dir;
  rktest::WriteText(dir.File("old"), "old file");
  auto archive = TWbZipArchive::CreateFromFile(Fixture16("good/info_zip_fz"), TWbZipMode::zmRead);
  {
    TFileFaultScope faults;
    FileFaults::LimitWrites(1000);
    EXPECT_EQ(FailureOf([&] { archive->ExtractToFile(u"fz/a.txt", dir.File16("old")); }), u"Stream write error");
    // Unlike the call before, this one would create a new file, "a.txt", and must leave nothing of
    // it behind.
    EXPECT_EQ(FailureOf([&] { archive->Extract(u"fz/a.txt", dir.File16(""), false); }), u"Stream write error");
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old"});
  EXPECT_EQ(rktest::ReadText(dir.File("old")), "old file");
  // The fault scope has ended, so the same extraction on the same archive object now succeeds: the
  // earlier failures have not spoilt it.
  EXPECT_TRUE(archive->ExtractToFile(u"fz/a.txt", dir.File16("old")));
  EXPECT_EQ(static_cast<int64_t>(ReadBytes(dir.File("old")).size()), archive->GetFileInfo(0).UncompressedSize());
}

TEST_F(ZipReader, EditingAForeignArchiveKeepsWhatItDoesNotTouch) {
  TTempDir dir;
  fs::copy_file(Fixture("small/edit"), dir.File("edit.zip"));
  // Stays untouched as the reference for the comparison at the end.
  fs::copy_file(Fixture("small/edit"), dir.File("original.zip"));
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("edit.zip"), TWbZipMode::zmReadWrite);
    EXPECT_EQ(archive.Status(), TWbZipStatus::zsReadWrite);
    EXPECT_TRUE(archive.Delete(u"gone.txt"));
    archive.AddFromBuffer(u"new.txt", SampleBytes(5000), TWbZipCompression::zcDeflate);
    archive.Close();
  }
  // The script below takes the first central signature in the file as the start of the directory,
  // so entry data must not contain those bytes. Of a central record it keeps bytes 0 to 41 and
  // those from 46 on, which drops the four-byte offset that moves when "gone.txt" goes. The last
  // line checks that the Unix mode in the upper 16 bits of the external attributes survives.
  std::string output;
  EXPECT_EQ(RunCommand("unzip -tqq " + dir.File("edit.zip") + " 2>&1", &output), 0) << output;
  // The untouched entries keep their local records and data, and their central records but
  // for the offset; the archive comment stays as it was.
  EXPECT_EQ(Python(R"(import struct, zipfile
def records(path):
    data = open(path, 'rb').read()
    z = zipfile.ZipFile(path)
    assert z.testzip() is None
    at = data.index(b'PK\x01\x02')
    found = {}
    while data[at:at+4] == b'PK\x01\x02':
        n, m, k = struct.unpack_from('<HHH', data, at + 28)
        offset, = struct.unpack_from('<I', data, at + 42)
        name = data[at+46:at+46+n]
        local = data[offset:offset+30+n+struct.unpack_from('<I', data, offset + 18)[0]]
        found[name] = (data[at:at+42] + data[at+46:at+46+n+m+k], local)
        at += 46 + n + m + k
    return found, z.comment
old, old_comment = records(')" + dir.File("original.zip") + R"(')
new, new_comment = records(')" + dir.File("edit.zip") + R"(')
print(sorted(new), new_comment == old_comment)
print(all(new[name] == old[name] for name in (b'k\xf6ln.txt', b'kept.bin')))
print(zipfile.ZipFile(')" + dir.File("edit.zip") + R"(').getinfo('kept.bin').external_attr >> 16 == 0o100755)
)"),
            "[b'kept.bin', b'k\\xf6ln.txt', b'new.txt'] True\nTrue\nTrue\n");
}

TEST_F(ZipReader, AnEditThatFailsOrChangesNothingLeavesTheFile) {
  TTempDir dir;
  fs::copy_file(Fixture("small/edit"), dir.File("edit.zip"));
  const auto original = ReadBytes(dir.File("edit.zip"));
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("edit.zip"), TWbZipMode::zmReadWrite);
    // Declared after the archive and therefore destroyed before it, so the archive is torn down
    // without the write limit. Close is not called: the abandoned edit must not reach the file.
    TFileFaultScope faults;
    FileFaults::LimitWrites(100);
    EXPECT_EQ(FailureOf([&] { archive.AddFromBuffer(u"new.txt", SampleBytes(50000), TWbZipCompression::zcStored); }),
              u"Stream write error");
  }
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("edit.zip"), TWbZipMode::zmReadWrite);
    archive.AddFromBuffer(u"new.txt", SampleBytes(5000), TWbZipCompression::zcDeflate);
    TFileFaultScope faults;
    FileFaults::LimitWrites(100);
    // The addition before this succeeded, and Close runs without a limit, yet the file has to stay
    // as it was: a failed step gives up the whole edit, including the changes made before it.
    EXPECT_EQ(FailureOf([&] { archive.Delete(0); }), u"Stream write error");
    FileFaults::Reset();
    archive.Close();
  }
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("edit.zip"), TWbZipMode::zmReadWrite);
    EXPECT_TRUE(archive.Delete(u"gone.txt"));
    TFileFaultScope faults;
    FileFaults::LimitWrites(10);
    // Here the edit itself went through and the failure comes while Close writes the result, which
    // has a message of its own.
    EXPECT_EQ(FailureOf([&] { archive.Close(); }), u"Error writing zip file");
  }
  {
    TWbZipArchive archive;
    archive.OpenFile(dir.File16("edit.zip"), TWbZipMode::zmReadWrite);
    archive.Close();
  }
  // The four blocks above worked on the same file one after another, so a single comparison at the
  // end covers them all. The directory check shows that no temporary file remained.
  EXPECT_EQ(ReadBytes(dir.File("edit.zip")), original);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"edit.zip"});
  TMemoryStream stream;
  const std::vector<uint8_t> prefix(100);
  stream.WriteBuffer(prefix.data(), 100);
  WriteSample(stream);
  // The same position would do for reading, as the prefix test shows; for editing, an archive that
  // does not begin at 0 is refused.
  stream.SetPosition(100);
  TWbZipArchive archive;
  EXPECT_EQ(FailureOf([&] { archive.OpenStream(stream, TWbZipMode::zmReadWrite); }), u"Invalid argument");
}

}  // namespace
