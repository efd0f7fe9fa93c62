/*
 * Deflates pieces of an archive entry into raw members, on the calling thread or on a pool of
 * workers. A job carries either plain bytes or a function that writes them; Run sends both through
 * a TWbDeflateMemberWriter, which updates checksum, size and output together, and stores the
 * result in the job's target. Submitter and workers share the queue, the running count and the
 * first failure under theLock.
 */
#include "workbook/zip/WbDeflateMembers.h"

#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "workbook/zip/WbZLibEx.h"

int WbDeflateWorkers = 0;

namespace {

// Counts down to the member that fails; 0 when no fault is set.
std::atomic<int> theFaultCountdown{0};

// The call that takes the countdown from 1 to 0 fails: with 2 set, the first member passes and the
// second fails. A failed exchange reloads left, so members started on several workers at once are
// each counted.
bool InjectedFault() {
  int left = theFaultCountdown.load();
  while (left > 0) {
    if (theFaultCountdown.compare_exchange_weak(left, left - 1)) return left == 1;
  }
  return false;
}

constexpr size_t kQueuedPerWorker = 2;

// zlib counts in 32 bits: large members go through in slices.
constexpr size_t kSlice = std::numeric_limits<uInt>::max() / 2;

}  // namespace

TWbDeflateMember DeflateMember(const uint8_t* aPlain, size_t aSize) {
  TWbDeflateMemberWriter writer(aSize);
  writer.WriteBuffer(aPlain, static_cast<int64_t>(aSize));
  return writer.Finish();
}

// ---- TWbDeflateMemberWriter ----

struct TWbDeflateMemberWriter::TState {
  z_stream Z{};
  bool Open = false;
};

TWbDeflateMemberWriter::TWbDeflateMemberWriter(size_t aPlainSize) : theState(std::make_unique<TState>()) {
  if (InjectedFault()) ZCompressCheck(Z_MEM_ERROR);
  z_stream& z = theState->Z;
  // Negative window bits give raw deflate without the zlib header and trailer, which would break
  // up the joined members.
  ZCompressCheck(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
  theState->Open = true;
  if (aPlainSize > 0) theMember.Data.resize(deflateBound(&z, aPlainSize) + 16);
}

TWbDeflateMemberWriter::~TWbDeflateMemberWriter() {
  if (theState->Open) deflateEnd(&theState->Z);
}

int64_t TWbDeflateMemberWriter::Write(const void* aBuffer, int64_t aCount) {
  if (aCount <= 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(aBuffer);
  const size_t size = static_cast<size_t>(aCount);
  theMember.Crc32 = static_cast<uint32_t>(crc32_z(theMember.Crc32, bytes, size));
  theMember.PlainSize += aCount;
  z_stream& z = theState->Z;
  for (size_t fed = 0; fed < size;) {
    const size_t slice = std::min(size - fed, kSlice);
    z.next_in = const_cast<Bytef*>(bytes + fed);
    z.avail_in = static_cast<uInt>(slice);
    fed += slice;
    while (z.avail_in > 0) Deflate(Z_NO_FLUSH);
  }
  return aCount;
}

int64_t TWbDeflateMemberWriter::Read(void*, int64_t) { return 0; }

int64_t TWbDeflateMemberWriter::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  // After 10 plain bytes, offset 0 from the current place or the end answers 10, as does offset 10
  // from the beginning; other seeks raise.
  if (aOffset == 0 && aOrigin != TSeekOrigin::soBeginning) return theMember.PlainSize;
  if (aOrigin == TSeekOrigin::soBeginning && aOffset == theMember.PlainSize) return aOffset;
  throw EStreamError(u"TWbDeflateMemberWriter cannot seek.");
}

// One call of deflate into the output, grown when full.
void TWbDeflateMemberWriter::Deflate(int aFlush) {
  z_stream& z = theState->Z;
  std::vector<uint8_t>& out = theMember.Data;
  // An empty output grows to 4096 bytes, then to 10240. Growing may move the data, so next_out is
  // derived again from total_out on each call.
  if (out.size() == z.total_out) out.resize(out.size() + out.size() / 2 + 4096);
  z.next_out = out.data() + z.total_out;
  z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - z.total_out, kSlice));
  ZCompressCheck(deflate(&z, aFlush));
}

// The flush is complete once deflate leaves output space unused.
TWbDeflateMember TWbDeflateMemberWriter::Finish() {
  z_stream& z = theState->Z;
  do {
    Deflate(Z_SYNC_FLUSH);
  } while (z.avail_out == 0);
  theMember.Data.resize(z.total_out);
  deflateEnd(&z);
  // Keeps the destructor from ending the stream a second time.
  theState->Open = false;
  // The output may be sized for the worst case; finished members are what the save holds.
  theMember.Data.shrink_to_fit();
  return std::move(theMember);
}

uint32_t CombineCrc32(uint32_t aFirst, uint32_t aSecond, int64_t aSecondSize) {
  return static_cast<uint32_t>(crc32_combine64(aFirst, aSecond, aSecondSize));
}

int WbAvailableCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

TWbDeflateFaultScope::TWbDeflateFaultScope(int aCount) { theFaultCountdown.store(aCount); }

TWbDeflateFaultScope::~TWbDeflateFaultScope() { theFaultCountdown.store(0); }

// ---- TWbDeflatePool ----

TWbDeflatePool::TWbDeflatePool(int aWorkers) {
  const int workers = aWorkers > 0 ? aWorkers : WbDeflateWorkers > 0 ? WbDeflateWorkers : WbAvailableCpuCount();
  // With one worker theWorkers stays 0, which makes Queue run each job inline.
  if (workers > 1) theWorkers = workers;
  theThreads.reserve(static_cast<size_t>(theWorkers));
}

TWbDeflatePool::~TWbDeflatePool() { StopAndJoin(); }

void TWbDeflatePool::StopAndJoin() {
  {
    std::lock_guard<std::mutex> lock(theLock);
    // Set under the lock, so that no worker can test the flag, miss the notify and then sleep for
    // good. The lock is released before joining because workers need it to leave.
    theStopping = true;
    theQueue.clear();
  }
  theJobReady.notify_all();
  for (std::thread& thread : theThreads) {
    if (thread.joinable()) thread.join();
  }
}

void TWbDeflatePool::RaiseFailure() {
  // theFailure is never reset, so later calls raise it again.
  if (theFailure) std::rethrow_exception(theFailure);
}

void TWbDeflatePool::Submit(std::unique_ptr<TMemoryStream> aPlain, TWbDeflateMember& aTarget) {
  Queue({std::move(aPlain), {}, &aTarget});
}

void TWbDeflatePool::Submit(TWrite aWrite, TWbDeflateMember& aTarget) {
  Queue({nullptr, std::move(aWrite), &aTarget});
}

void TWbDeflatePool::Run(TJob& aJob) {
  if (!aJob.Write) {
    *aJob.Target = DeflateMember(aJob.Plain->Memory(), static_cast<size_t>(aJob.Plain->GetSize()));
    return;
  }
  TWbDeflateMemberWriter member;
  aJob.Write(member);
  *aJob.Target = member.Finish();
}

void TWbDeflatePool::Queue(TJob aJob) {
  if (theWorkers == 0) return Run(aJob);
  std::unique_lock<std::mutex> lock(theLock);
  const size_t queueLimit = kQueuedPerWorker * static_cast<size_t>(theWorkers);
  // With 4 workers up to 8 jobs wait besides the running ones, which bounds the plain bytes held
  // in memory.
  theJobDone.wait(lock, [this, queueLimit] { return theFailure || theQueue.size() < queueLimit; });
  RaiseFailure();
  StartWorkerIfAllBusy();
  theQueue.push_back(std::move(aJob));
  lock.unlock();
  theJobReady.notify_one();
}

// Called with the lock held.
void TWbDeflatePool::StartWorkerIfAllBusy() {
  // Queued jobs count too, as each will occupy a worker. With one thread started, 1 + 0 >= 1
  // starts a second while it runs a job; once it is idle, 0 + 0 >= 1 is false and it is reused.
  const bool allBusy = theRunning + theQueue.size() >= theThreads.size();
  if (allBusy && theThreads.size() < static_cast<size_t>(theWorkers)) theThreads.emplace_back([this] { Work(); });
}

void TWbDeflatePool::Wait() {
  std::unique_lock<std::mutex> lock(theLock);
  // A job being run has already left the queue, so an empty queue alone does not mean that its
  // target is filled.
  theJobDone.wait(lock, [this] { return theQueue.empty() && theRunning == 0; });
  RaiseFailure();
}

void TWbDeflatePool::Work() {
  std::unique_lock<std::mutex> lock(theLock);
  for (;;) {
    theJobReady.wait(lock, [this] { return theStopping || !theQueue.empty(); });
    if (theStopping) return;
    TJob job = std::move(theQueue.front());
    theQueue.pop_front();
    ++theRunning;
    lock.unlock();
    std::exception_ptr failure;
    try {
      Run(job);
    } catch (...) {
      failure = std::current_exception();
    }
    // Frees the job's bytes or function outside the lock, and before the count drops, so that they
    // are gone when Wait returns.
    job = {};
    lock.lock();
    --theRunning;
    if (failure && !theFailure) theFailure = failure;
    // After a failure the members still queued are of no use.
    if (theFailure) theQueue.clear();
    theJobDone.notify_all();
  }
}
