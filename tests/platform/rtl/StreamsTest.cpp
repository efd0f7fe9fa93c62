/*
 * Checks the memory and file streams, the safe file stream that replaces its target only on
 * Commit, and the helpers for file names. Read and Write may move fewer bytes than asked and say
 * how many; ReadBuffer and WriteBuffer raise in that case. FileFaults makes writes and renames
 * fail on demand, so that the failure paths can be tested as well.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "tests/support/TestSupport.h"

using rktest::ReadText;
using rktest::TTempDir;
using rktest::WriteText;

TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
  TMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  stream.SetPosition(2);
  char buffer[8] = {};
  // Four of the six bytes remain after position 2; the zeroed buffer supplies the NUL that the
  // text comparison needs.
  EXPECT_EQ(stream.Read(buffer, 8), 4);
  EXPECT_STREQ(buffer, "cdef");
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
  stream.Seek(-1, TSeekOrigin::soEnd);
  // Starts at the last byte, so X replaces f and Y makes the stream longer.
  stream.WriteBuffer("XY", 2);
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), "abcdeXY");
  EXPECT_THROW(stream.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
}

TEST(Streams, ReadOnlyMemoryStreamTakesNoWrites) {
  const char data[] = "xyz";
  TReadOnlyMemoryStream stream(data, 3);
  EXPECT_EQ(stream.Write("a", 1), 0);
  EXPECT_THROW(stream.WriteBuffer("a", 1), EWriteError);
  char c;
  stream.ReadBuffer(&c, 1);
  EXPECT_EQ(c, 'x');
}

TEST(Streams, FileStreamNamesTheFileWhenItCannotOpen) {
  TTempDir dir;
  WriteText(dir.File("plain"), "x");
  try {
    TFileStream stream(dir.File16("plain/below"), TFileMode::fmCreate);
    FAIL() << "created a file below a regular file";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find(dir.File16("plain/below")), std::u16string::npos);
  }
  EXPECT_THROW(TFileStream(dir.File16("missing"), TFileMode::fmOpenRead), EFOpenError);
  // Opening a directory for reading succeeds on POSIX systems, so the stream has to refuse it
  // itself.
  EXPECT_THROW(TFileStream(Utf8ToString(dir.Path()), TFileMode::fmOpenRead), EFOpenError);
}

TEST(Streams, InjectedWriteLimitMakesWritesShort) {
  TTempDir dir;
  TFileFaultScope faults;
  TFileStream stream(dir.File16("f"), TFileMode::fmCreate);
  FileFaults::LimitWrites(3);
  EXPECT_EQ(stream.Write("abcdef", 6), 3);
  // The limit is a total and not one per call: three bytes are used up, so even a single one
  // fails.
  EXPECT_THROW(stream.WriteBuffer("g", 1), EWriteError);
}

TEST(SafeFileStream, CommitReplacesTheTarget) {
  TTempDir dir;
  WriteText(dir.File("out.txt"), "old");
  {
    TSafeFileStream stream(dir.File16("out.txt"));
    stream.WriteBuffer("new", 3);
    // Before Commit the target still has its old content, even though the new text was already
    // written to the stream.
    EXPECT_EQ(ReadText(dir.File("out.txt")), "old");
    stream.Commit();
  }
  EXPECT_EQ(ReadText(dir.File("out.txt")), "new");
  // No temporary file may remain beside the target.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(SafeFileStream, FailuresKeepTheOldFileAndLeaveNoTemporary) {
  enum class Fault { None, ShortWrite, Rename, Abandon };
  for (Fault fault : {Fault::ShortWrite, Fault::Rename, Fault::Abandon}) {
    TTempDir dir;
    TFileFaultScope faults;
    WriteText(dir.File("out.txt"), "good");
    try {
      // The stream lives inside the try block, so its destructor has run before the directory is
      // inspected. In the Abandon case that destructor alone has to clean up, as Commit is never
      // reached.
      TSafeFileStream stream(dir.File16("out.txt"));
      if (fault == Fault::ShortWrite) FileFaults::LimitWrites(2);
      if (fault == Fault::Rename) FileFaults::FailRenames(1);
      stream.WriteBuffer("replacement", 11);
      if (fault != Fault::Abandon) stream.Commit();
      else throw EWriteError(u"caller gave up");
      FAIL() << "the save did not fail";
    } catch (const EWriteError&) {
    }
    EXPECT_EQ(ReadText(dir.File("out.txt")), "good");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
  }
}

TEST(SafeFileStream, RefusesTargetsItCannotCreate) {
  TTempDir dir;
  WriteText(dir.File("plain"), "x");
  // A lone low surrogate has no valid UTF-8 form, so this name cannot become a proper path.
  const std::u16string lone{u'/', u't', u'm', u'p', u'/', char16_t(0xDC00)};
  for (const auto& target : {dir.File16("plain/below"), dir.File16("missing/out"),
                             Utf8ToString(dir.Path()), lone}) {
    // The variable needs a name: TSafeFileStream(target) as a statement would declare a new
    // variable called target.
    EXPECT_THROW(TSafeFileStream stream(target), EFCreateError);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
}

TEST(FileUtils, SplitsNames) {
  EXPECT_EQ(ExtractFilePath(u"/a/b/c.txt"), u"/a/b/");
  EXPECT_EQ(ExtractFileDir(u"/a/b/c.txt"), u"/a/b");
  // The root keeps its slash, as the result would otherwise be empty.
  EXPECT_EQ(ExtractFileDir(u"/c.txt"), u"/");
  EXPECT_EQ(ExtractFileName(u"/a/b/c.txt"), u"c.txt");
  // A dot in a directory name does not start an extension.
  EXPECT_EQ(ExtractFileExt(u"/a.b/c"), u"");
  EXPECT_EQ(ExtractFileExt(u"c.tar.gz"), u".gz");
  EXPECT_EQ(ChangeFileExt(u"/a/lib.so", u".mld"), u"/a/lib.mld");
  TTempDir dir;
  EXPECT_TRUE(ForceDirectories(dir.File16("x/y/z")));
  EXPECT_TRUE(DirectoryExists(dir.File16("x/y/z")));
  EXPECT_FALSE(FileExists(dir.File16("x/y/z")));
}
