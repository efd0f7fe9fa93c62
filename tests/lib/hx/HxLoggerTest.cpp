/*
 * Tests a logger that filters messages by level, formats them and hands them to its outputs,
 * together with the debugger and file outputs. Recorders show what the logger passes on, and the
 * file tests read back the bytes written in a temporary folder. Those cover moving a full log to
 * its old name, a failed rename, a missing folder and several threads writing at once.
 */
#include "lib/hx/HxLogger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/DebugOutput.h"
#include "tests/lib/hx/LogRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

using TRecorded = rktest::TLogLine;

// The recorder fills the caller's vector, so the vector has to be declared before the logger and
// outlive it.
std::unique_ptr<THxLogOutput> Recorder(bool aFormatted, std::vector<TRecorded>& aLines) {
  return std::make_unique<rktest::TLogRecorder>(aLines, aFormatted);
}

class TRaisingOutput : public THxLogOutput {
public:
  TRaisingOutput() : THxLogOutput(true) {}
  void Print(const std::u16string&, THxLogLevel) override { throw Exception(u"output failed"); }
};

// Gives the calling thread's id as eight hex digits in brackets: id 4660 becomes [00001234]. That
// is ten characters and a terminator, which fit the buffer.
std::string ThreadTag() {
  char tag[16];
  std::snprintf(tag, sizeof tag, "[%08X]", static_cast<unsigned>(::gettid()));
  return tag;
}

}  // namespace

TEST(HxLogger, LevelsPassUpToTheLoggersLevel) {
  using L = THxLogLevel;
  const struct {
    L logLevel;
    int lines;  // of the five methods, in the order FatalError .. Debug
  } cases[] = {{L::llFatalError, 1}, {L::llError, 2}, {L::llWarning, 3}, {L::llInfo, 4}, {L::llDebug, 5}};
  for (const auto& c : cases) {
    std::vector<TRecorded> lines;
    THxLogger log;
    log.AddOutput(Recorder(false, lines));
    log.SetLogLevel(c.logLevel);
    log.FatalError(u"f");
    log.Error(u"e");
    log.Warning(u"w");
    log.Info(u"i");
    log.Debug(u"d");
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << static_cast<int>(c.logLevel);
    // Levels count up from llFatalError at 0, in the order of the calls above. At llWarning three
    // lines arrive, with levels 0, 1 and 2.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].Level, static_cast<L>(i));
  }
  // A new logger therefore drops Info and Debug until its level is raised.
  EXPECT_EQ(THxLogger().LogLevel(), L::llWarning);
}

TEST(HxLogger, AFormattedOutputGetsTheWholeLineADebugOutputTheText) {
  std::vector<TRecorded> full, text;
  THxLogger log;
  log.AddOutput(Recorder(true, full));
  log.AddOutput(Recorder(false, text));
  log.Warning(u"Low memory.");
  // Without an argument list the text is not a format string, so a lone percent sign is kept.
  log.Error(u"50% done");
  log.Error(u"%d of %s", {3, u"five"});
  // An empty argument list also leaves the text alone: both percent signs arrive.
  log.FatalError(u"%d%%", {});
  ASSERT_EQ(full.size(), 4u);
  // The brackets of the thread tag would form a character class in the pattern, so each gets a
  // backslash in front.
  const std::regex line("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d WARNING" + std::regex_replace(ThreadTag(), std::regex("[\\[\\]]"), "\\$&") +
                        ": Low memory\\.");
  EXPECT_TRUE(std::regex_match(StringToUtf8(full[0].Message), line)) << StringToUtf8(full[0].Message);
  // The first 19 characters are the date and time, which differ from run to run.
  EXPECT_EQ(full[1].Message.substr(19), u" ERROR" + Utf8ToString(ThreadTag()) + u": 50% done");
  EXPECT_EQ(full[3].Message.substr(19, 13), u" FATAL ERROR[");
  const std::u16string expected[] = {u"Low memory.", u"50% done", u"3 of five", u"%d%%"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text[i].Message, expected[i]);
}

TEST(HxLogger, PrintPassesTheMessageToEveryOutputWhateverTheLevel) {
  std::vector<TRecorded> full, text;
  THxLogger log;
  // The strictest level, to show that Print() does not filter.
  log.SetLogLevel(THxLogLevel::llFatalError);
  log.AddOutput(Recorder(true, full));
  log.AddOutput(Recorder(false, text));
  log.Print(u"raw %s", THxLogLevel::llDebug);
  log.Print(u"n=%d", {7}, THxLogLevel::llInfo);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0].Message, u"raw %s");
  EXPECT_EQ(full[1].Message, u"n=7");
  EXPECT_EQ(full[1].Level, THxLogLevel::llInfo);
  EXPECT_EQ(text.size(), 2u);
  // A logger without outputs accepts messages and does nothing.
  THxLogger silent;
  silent.Error(u"nowhere");
  silent.Print(u"nowhere", THxLogLevel::llError);
}

TEST(HxLogger, ARaisingOutputReachesTheCallerAndFreesTheLock) {
  THxLogger log;
  log.AddOutput(std::make_unique<TRaisingOutput>());
  EXPECT_THROW(log.Error(u"x"), Exception);
  // The second call comes from another thread because a lock still held by the first would block
  // it, and join() would not return.
  std::thread other([&] { EXPECT_THROW(log.Error(u"y"), Exception); });
  other.join();
}

TEST(HxLogger, TheDebugOutputGetsTheTextWithCrLf) {
  // The captured debugger output is shared by the tests, so lines from earlier ones have to go
  // first.
  win::ClearDebugOutput();
  THxLogger log;
  log.AddOutput(std::make_unique<THxDebugLogOutput>());
  log.Warning(u"to the debugger");
  ASSERT_EQ(win::DebugOutput().size(), 1u);
  EXPECT_EQ(win::DebugOutput().back(), u"to the debugger\r\n");
}

TEST(HxFileLogOutput, AppendsLinesInTheAnsiCodePageWithCrLf) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("Log.txt"), "old\r\n");
  THxFileLogOutput output(dir.File16("Log.txt"));
  output.Print(u"Gr\u00F6\u00DFe \u20AC", THxLogLevel::llError);
  output.Print(u"\u4E2D", THxLogLevel::llError);
  // In code page 1252 the three special characters are F6, DF and 80. The Chinese character has no
  // place there and becomes a question mark, 3F.
  EXPECT_EQ(rktest::ToHex(rktest::ReadBytes(dir.File("Log.txt"))), "6f6c640d0a" "4772f6df652080" "0d0a" "3f0d0a");
}

TEST(HxFileLogOutput, ALineCarryingTheFilePast4MiBMovesItToTheOldName) {
  rktest::TTempDir dir;
  // Five bytes short of the limit, which is just what "abc" with its CR and LF adds.
  const std::string seed(4194304 - 5, 'x');
  rktest::WriteText(dir.File("Log.txt"), seed);
  rktest::WriteText(dir.File("Log.old.txt"), "older");
  THxFileLogOutput output(dir.File16("Log.txt"));
  output.Print(u"abc", THxLogLevel::llError);  // exactly 4 MiB: stays
  EXPECT_EQ(rktest::ReadText(dir.File("Log.old.txt")), "older");
  output.Print(u"d", THxLogLevel::llError);  // past it: moved, the older file replaced
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Log.old.txt"});
  // The line that crosses the limit is written before the move, so it ends the old file and the
  // next line starts a new one.
  EXPECT_EQ(rktest::ReadText(dir.File("Log.old.txt")), seed + "abc\r\nd\r\n");
  output.Print(u"fresh", THxLogLevel::llError);
  EXPECT_EQ(rktest::ReadText(dir.File("Log.txt")), "fresh\r\n");

  THxFileLogOutput plain(dir.File16("plain"));
  // Without an extension the suffix goes at the end, giving plain.old, where Log.txt gives
  // Log.old.txt.
  rktest::WriteText(dir.File("plain"), std::string(4194304, 'y'));
  plain.Print(u"z", THxLogLevel::llError);
  EXPECT_TRUE(FileExists(dir.File16("plain.old")));
}

TEST(HxFileLogOutput, AFailedRenameGoesToTheDebuggerAndLoggingGoesOn) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("Log.txt"), std::string(4194304, 'x'));
  win::ClearDebugOutput();
  TFileFaultScope faults;
  // Only the first rename fails. The file is still past the limit after the second line, so the
  // move is tried again and takes both lines along.
  FileFaults::FailRenames(1);
  THxFileLogOutput output(dir.File16("Log.txt"));
  output.Print(u"a", THxLogLevel::llError);
  ASSERT_EQ(win::DebugOutput().size(), 1u);
  EXPECT_EQ(win::DebugOutput().back(), u"Failed to rename log file from " + dir.File16("Log.txt") + u" to " +
                                           dir.File16("Log.old.txt") + u"!\r\n");
  output.Print(u"b", THxLogLevel::llError);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Log.old.txt"});
  EXPECT_EQ(rktest::ReadText(dir.File("Log.old.txt")).substr(4194304), "a\r\nb\r\n");
}

TEST(HxFileLogOutput, AMissingFolderRaisesAndTheNextLineRetries) {
  rktest::TTempDir dir;
  const std::u16string name = dir.File16("sub/Log.txt");
  THxLogger log;
  // Creating the output does not raise although the folder is missing; the error comes with the
  // first line, and that line is lost.
  log.AddOutput(std::make_unique<THxFileLogOutput>(name));
  EXPECT_EQ(rktest::MessageOf<EFCreateError>([&] { log.Error(u"lost"); }), u"Failed to create file \"" + name + u"\"!");
  ASSERT_TRUE(ForceDirectories(dir.File16("sub")));
  log.Error(u"kept");
  const std::string text = rktest::ReadText(dir.File("sub/Log.txt"));
  EXPECT_NE(text.find("ERROR"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 8), ": kept\r\n");
}

TEST(HxFileLogOutput, LinesOfEightThreadsNeverInterleave) {
  rktest::TTempDir dir;
  THxLogger log;
  log.AddOutput(std::make_unique<THxFileLogOutput>(dir.File16("Log.txt")));
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, t] {
      // Each thread repeats its own letter, so thread 3 writes 200 times d and a mixed line can be
      // recognised.
      for (int i = 0; i < kLines; ++i) log.Warning(u"thread %d line %d " + std::u16string(200, u'a' + t), {t, i});
    });
  for (auto& thread : threads) thread.join();
  const std::string text = rktest::ReadText(dir.File("Log.txt"));
  // The back reference demands 199 more of the captured letter. The pattern ends in CR because
  // getline() removes only the LF.
  const std::regex line("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d WARNING\\[[0-9A-F]{8}\\]: thread (\\d) line \\d+ ([a-h])\\2{199}\r");
  std::stringstream in(text);
  std::string one;
  int count = 0;
  while (std::getline(in, one)) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(one, match, line)) << one.substr(0, 80);
    EXPECT_EQ(match[2].str()[0], 'a' + std::stoi(match[1].str()));
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);
}
