#include "workbook/zip/WbDeflateMembers.h"

#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/rtl/ScopeGuard.h"
#include "workbook/zip/WbZLibEx.h"

int WbDeflateWorkers = 0;

namespace {

// Counts down to the member that fails; 0 when no fault is set.
std::atomic<int> theFaultCountdown{0};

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

// Deflates the plain bytes and ends on a sync flush; the flush is complete once deflate
// leaves output space unused.
void Deflate(z_stream& aZ, const uint8_t* aPlain, size_t aSize, std::vector<uint8_t>& aOut) {
  size_t fed = 0;
  for (;;) {
    if (aZ.avail_in == 0 && fed < aSize) {
      const size_t slice = std::min(aSize - fed, kSlice);
      aZ.next_in = const_cast<Bytef*>(aPlain + fed);
      aZ.avail_in = static_cast<uInt>(slice);
      fed += slice;
    }
    if (aOut.size() == aZ.total_out) aOut.resize(aOut.size() + aOut.size() / 2 + 4096);
    aZ.next_out = aOut.data() + aZ.total_out;
    aZ.avail_out = static_cast<uInt>(std::min<size_t>(aOut.size() - aZ.total_out, kSlice));
    const bool last = fed == aSize;
    ZCompressCheck(deflate(&aZ, last ? Z_SYNC_FLUSH : Z_NO_FLUSH));
    if (last && aZ.avail_in == 0 && aZ.avail_out > 0) break;
  }
  aOut.resize(aZ.total_out);
}

}  // namespace

TWbDeflateMember DeflateMember(const uint8_t* aPlain, size_t aSize) {
  if (InjectedFault()) ZCompressCheck(Z_MEM_ERROR);
  TWbDeflateMember member;
  member.PlainSize = static_cast<int64_t>(aSize);
  member.Crc32 = static_cast<uint32_t>(crc32_z(0, aPlain, aSize));
  z_stream z{};
  ZCompressCheck(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
  {
    const TScopeExit end([&z] { deflateEnd(&z); });
    member.Data.resize(deflateBound(&z, aSize) + 16);
    Deflate(z, aPlain, aSize, member.Data);
  }
  // The output was sized for the worst case; finished members are what the save holds.
  member.Data.shrink_to_fit();
  return member;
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
  if (workers > 1) theWorkers = workers;
  theThreads.reserve(static_cast<size_t>(theWorkers));
}

TWbDeflatePool::~TWbDeflatePool() { StopAndJoin(); }

void TWbDeflatePool::StopAndJoin() {
  {
    std::lock_guard<std::mutex> lock(theLock);
    theStopping = true;
    theQueue.clear();
  }
  theJobReady.notify_all();
  for (std::thread& thread : theThreads) {
    if (thread.joinable()) thread.join();
  }
}

void TWbDeflatePool::RaiseFailure() {
  if (theFailure) std::rethrow_exception(theFailure);
}

void TWbDeflatePool::Submit(std::unique_ptr<TMemoryStream> aPlain, TWbDeflateMember& aTarget) {
  Queue({std::move(aPlain), {}, &aTarget});
}

void TWbDeflatePool::Submit(TWrite aWrite, TWbDeflateMember& aTarget) {
  Queue({nullptr, std::move(aWrite), &aTarget});
}

void TWbDeflatePool::Run(TJob& aJob) {
  if (aJob.Write) {
    aJob.Plain = std::make_unique<TMemoryStream>();
    aJob.Write(*aJob.Plain);
  }
  *aJob.Target = DeflateMember(aJob.Plain->Memory(), static_cast<size_t>(aJob.Plain->GetSize()));
}

void TWbDeflatePool::Queue(TJob aJob) {
  if (theWorkers == 0) return Run(aJob);
  std::unique_lock<std::mutex> lock(theLock);
  const size_t queueLimit = kQueuedPerWorker * static_cast<size_t>(theWorkers);
  theJobDone.wait(lock, [this, queueLimit] { return theFailure || theQueue.size() < queueLimit; });
  RaiseFailure();
  StartWorkerIfAllBusy();
  theQueue.push_back(std::move(aJob));
  lock.unlock();
  theJobReady.notify_one();
}

// Called with the lock held.
void TWbDeflatePool::StartWorkerIfAllBusy() {
  const bool allBusy = theRunning + theQueue.size() >= theThreads.size();
  if (allBusy && theThreads.size() < static_cast<size_t>(theWorkers)) theThreads.emplace_back([this] { Work(); });
}

void TWbDeflatePool::Wait() {
  std::unique_lock<std::mutex> lock(theLock);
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
    job = {};
    lock.lock();
    --theRunning;
    if (failure && !theFailure) theFailure = failure;
    // After a failure the members still queued are of no use.
    if (theFailure) theQueue.clear();
    theJobDone.notify_all();
  }
}
