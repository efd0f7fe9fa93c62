#pragma once
// Members of one raw deflate stream: pieces of an archive entry, each deflated on its own
// and ended on a sync flush, so that joined in order and followed by the stream's end they
// form the entry's deflated data without being inflated again. A small pool of workers
// deflates them while the writer goes on, from plain bytes handed over or as a function
// writes them on the worker.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/rtl/Classes.h"

struct TWbDeflateMember {
  std::vector<uint8_t> Data;  // raw deflate, ends on a sync flush, never final
  uint32_t Crc32 = 0;         // of the plain bytes
  int64_t PlainSize = 0;
};

// Deflates aPlain as the archive deflates an entry (default level, raw, 15 window bits).
// Raises EZCompressionError as the compression stream does.
TWbDeflateMember DeflateMember(const uint8_t* aPlain, size_t aSize);

// A member deflated as its plain bytes are written, so that they never exist whole. Raises
// as DeflateMember does.
class TWbDeflateMemberWriter : public TStream {
public:
  // aPlainSize, when known, sizes the output once for the worst case.
  explicit TWbDeflateMemberWriter(size_t aPlainSize = 0);
  ~TWbDeflateMemberWriter() override;

  int64_t Write(const void* aBuffer, int64_t aCount) override;
  // Reading takes nothing; seeking only asks for the place or the end.
  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  // Ends the member on a sync flush and hands it over; nothing may be written after.
  TWbDeflateMember Finish();

private:
  struct TState;
  void Deflate(int aFlush);

  std::unique_ptr<TState> theState;
  TWbDeflateMember theMember;
};

// An empty final block: after the members it ends the stream.
inline constexpr uint8_t WbDeflateStreamEnd[2] = {0x03, 0x00};

// The CRC-32 of two pieces joined, from theirs.
uint32_t CombineCrc32(uint32_t aFirst, uint32_t aSecond, int64_t aSecondSize);

// The CPUs this process may run on.
int WbAvailableCpuCount();

// Workers of a new pool; 0 takes one per CPU the process may run on.
extern int WbDeflateWorkers;

// For tests: from now on, the aCount-th member to be deflated (1 = the next) fails as zlib
// fails when it runs out of memory. Undone when the scope ends.
class TWbDeflateFaultScope {
public:
  explicit TWbDeflateFaultScope(int aCount);
  ~TWbDeflateFaultScope();
  TWbDeflateFaultScope(const TWbDeflateFaultScope&) = delete;
  TWbDeflateFaultScope& operator=(const TWbDeflateFaultScope&) = delete;
};

// A stream whose bytes may be held as deflate members: an archive then writes the members
// as the entry's deflate data instead of reading the plain bytes and deflating them again.
class TWbDeflateMemberSource {
public:
  virtual bool HoldsDeflateMembers() = 0;
  // Writes every member in order (without the stream's end) and answers the plain bytes'
  // CRC-32 and size; raises the failure of any member.
  virtual void WriteDeflateMembers(TStream& aDest, uint32_t& aCrc32, int64_t& aPlainSize) = 0;

protected:
  ~TWbDeflateMemberSource() = default;
};

// Deflates members on worker threads; with one worker or less it deflates them inline.
// A worker is started only when a member finds every started one busy, so that a small
// part costs no more threads than it has members. The bytes of a member never depend on
// the number of workers.
class TWbDeflatePool {
public:
  // aWorkers 0 takes WbDeflateWorkers, and that 0 takes one per available CPU.
  explicit TWbDeflatePool(int aWorkers = 0);
  // Drops the jobs not started, waits for the running ones and joins every worker.
  ~TWbDeflatePool();
  TWbDeflatePool(const TWbDeflatePool&) = delete;
  TWbDeflatePool& operator=(const TWbDeflatePool&) = delete;

  // Writes a member's plain bytes, on the worker that deflates them as they come.
  using TWrite = std::function<void(TStream& aPlain)>;

  // Deflates aPlain into aTarget, which must stay in place until Wait. Raises first the
  // failure of an earlier member, if any; waits while a few members per worker are queued.
  void Submit(std::unique_ptr<TMemoryStream> aPlain, TWbDeflateMember& aTarget);
  // The same for the bytes that aWrite writes, on the worker (or inline); what it raises is
  // the member's failure.
  void Submit(TWrite aWrite, TWbDeflateMember& aTarget);
  // Waits until every member is done; raises the first failure of any.
  void Wait();
  // The workers it may start.
  int Workers() const { return theWorkers; }

private:
  struct TJob {
    std::unique_ptr<TMemoryStream> Plain;
    TWrite Write;  // when set, in place of Plain
    TWbDeflateMember* Target;
  };

  static void Run(TJob& aJob);
  void Queue(TJob aJob);
  void Work();
  void StartWorkerIfAllBusy();
  void RaiseFailure();
  void StopAndJoin();

  int theWorkers = 0;
  std::vector<std::thread> theThreads;
  std::mutex theLock;
  std::condition_variable theJobReady;
  std::condition_variable theJobDone;
  std::deque<TJob> theQueue;
  size_t theRunning = 0;
  bool theStopping = false;
  std::exception_ptr theFailure;
};
