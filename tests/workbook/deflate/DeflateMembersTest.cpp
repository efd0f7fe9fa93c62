/*
 * Checks that pieces of data deflated separately can be joined into one raw deflate stream, and
 * that the worker pool yields the same members as a single worker. The plain data comes from a
 * seeded generator, so runs with different worker counts compress equal input and can be compared
 * byte for byte. The joined stream is inflated by Python's zlib, an independent reader. Further
 * tests make a member fail on purpose and limit the process to one CPU to see how the pool reacts.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "workbook/zip/WbDeflateMembers.h"
#include "workbook/zip/WbZLibEx.h"

namespace {

// Sheet-like text with some noise, so that members are neither trivial nor incompressible.
std::vector<uint8_t> Rows(size_t aSize, uint32_t aSeed) {
  // The same size and seed give the same bytes, since the generator is plain 32-bit arithmetic
  // that wraps around. The last row is cut to reach the exact size, and size 0 gives an empty
  // result.
  std::vector<uint8_t> bytes;
  uint32_t x = aSeed * 2654435761u + 1;
  while (bytes.size() < aSize) {
    x = x * 1103515245u + 12345u;
    const std::string row = "<row r=\"" + std::to_string(x % 99991) + "\"><c t=\"s\"><v>" +
                            std::to_string(x >> 12) + "</v></c></row>";
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  bytes.resize(aSize);
  return bytes;
}

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<uint8_t>& aBytes) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(aBytes.data(), static_cast<int64_t>(aBytes.size()));
  return stream;
}

std::vector<std::vector<uint8_t>> Chunks(int aCount) {
  std::vector<std::vector<uint8_t>> chunks;
  // Sizes go up and down and include an empty chunk: 0 bytes for i = 0, 9001 for i = 1, 54006 for
  // i = 6 and 7 for i = 7.
  for (int i = 0; i < aCount; ++i) chunks.push_back(Rows(static_cast<size_t>(i % 7) * 9000 + i, i));
  return chunks;
}

std::vector<TWbDeflateMember> DeflateOnPool(const std::vector<std::vector<uint8_t>>& aChunks, int aWorkers) {
  // The vector has its full size before the first Submit, because the pool fills the elements in
  // place and a reallocation would move them. It is declared before the pool, so it also outlives
  // the pool when an exception is thrown.
  std::vector<TWbDeflateMember> members(aChunks.size());
  TWbDeflatePool pool(aWorkers);
  for (size_t i = 0; i < aChunks.size(); ++i) pool.Submit(StreamOf(aChunks[i]), members[i]);
  pool.Wait();
  return members;
}

// A member written in pieces of growing sizes, as an XML writer hands its text on.
TWbDeflateMember WrittenInPieces(const std::vector<uint8_t>& aPlain) {
  // The pieces are 1, 4, 13, 40, 121 bytes and so on; the last is cut to what is left. Empty input
  // writes nothing and goes straight to Finish.
  TWbDeflateMemberWriter writer;
  for (size_t at = 0, piece = 1; at < aPlain.size(); at += piece, piece = piece * 3 + 1)
    writer.WriteBuffer(aPlain.data() + at, static_cast<int64_t>(std::min(piece, aPlain.size() - at)));
  return writer.Finish();
}

// Members deflated whole and members written in pieces alike.
TEST(DeflateMembers, JoinedMembersAreOneStreamWithTheCombinedCrc) {
  const std::vector<size_t> sizes = {0, 1, 5, 70000, 0, 300000, 17, 131072, 0, 2, 250000};
  rktest::TTempDir dir;
  std::vector<uint8_t> plain, joined;
  uint32_t crc = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::vector<uint8_t> piece = Rows(sizes[i], static_cast<uint32_t>(i));
    const TWbDeflateMember member = i % 2 == 0 ? DeflateMember(piece.data(), piece.size()) : WrittenInPieces(piece);
    EXPECT_EQ(member.PlainSize, static_cast<int64_t>(piece.size()));
    plain.insert(plain.end(), piece.begin(), piece.end());
    joined.insert(joined.end(), member.Data.begin(), member.Data.end());
    // The running CRC starts at 0, the CRC-32 of no bytes. Combining needs the plain size of the
    // member that is appended, not its deflated size.
    crc = CombineCrc32(crc, member.Crc32, member.PlainSize);
  }
  // The members do not end the stream themselves, so the end mark is added once, after the last
  // one. Without it the reader below would not reach d.eof.
  joined.insert(joined.end(), std::begin(WbDeflateStreamEnd), std::end(WbDeflateStreamEnd));
  rktest::WriteBytes(dir.File("plain"), plain);
  rktest::WriteBytes(dir.File("joined"), joined);
  // Python's zlib inflates the joined bytes as one raw stream that ends where they end.
  const std::string program =
      "import sys, zlib\n"
      "d = zlib.decompressobj(-15)\n"
      "out = d.decompress(open(sys.argv[1] + '/joined', 'rb').read())\n"
      "assert d.eof and not d.unused_data, 'stream does not end with the bytes'\n"
      "assert out == open(sys.argv[1] + '/plain', 'rb').read(), 'inflated bytes differ'\n"
      "print(zlib.crc32(out))\n";
  rktest::WriteText(dir.File("check.py"), program);
  std::string output;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py") + " " + dir.Path(), &output), 0);
  // Python computes this CRC over the whole inflated text, so it checks the combined value without
  // using the code under test.
  EXPECT_EQ(std::stoul(output), crc);
}

TEST(DeflatePool, MembersAreTheSameForAnyNumberOfWorkers) {
  const auto chunks = Chunks(40);
  const std::vector<TWbDeflateMember> inline_ = DeflateOnPool(chunks, 1);
  for (int workers : {2, 8}) {
    const std::vector<TWbDeflateMember> pooled = DeflateOnPool(chunks, workers);
    for (size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(pooled[i].Data, inline_[i].Data) << workers << " workers, member " << i;
      EXPECT_EQ(pooled[i].Crc32, inline_[i].Crc32);
    }
  }
}

TEST(DeflatePool, AFailingMemberReachesTheWriterAsTheCompressionError) {
  const auto chunks = Chunks(40);
  std::u16string expected;
  // The expected message is taken from the check function itself, so the test does not depend on
  // its wording.
  try {
    ZCompressCheck(Z_MEM_ERROR);
  } catch (const EZCompressionError& e) {
    expected = e.Message();
  }
  for (int workers : {1, 4}) {
    // The fifth of the 40 members fails. The scope is made anew for each worker count, so both
    // runs meet the fault.
    TWbDeflateFaultScope fault(5);
    bool raised = false;
    try {
      DeflateOnPool(chunks, workers);
    } catch (const EZCompressionError& e) {
      raised = true;
      EXPECT_EQ(e.Message(), expected);
    }
    EXPECT_TRUE(raised) << workers << " workers";
  }
}

TEST(DeflatePool, OneAvailableCpuDeflatesInline) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first CPU the process may already use; CPU 0 need not be among them.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const int workers = TWbDeflatePool().Workers();
  // The mask is restored before the check, so that the tests that follow have all their CPUs again
  // whatever the result.
  sched_setaffinity(0, sizeof(saved), &saved);
  EXPECT_EQ(workers, 0);
}

}  // namespace
