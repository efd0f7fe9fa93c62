#include "platform/rtl/FileFaults.h"

#include <algorithm>
#include <atomic>

namespace FileFaults {
namespace {
std::atomic<int64_t> gWriteBudget{-1};
std::atomic<int> gRenameFailures{0};
std::atomic<int> gCreateFailures{0};

bool TakeOne(std::atomic<int>& aCounter) {
  int current = aCounter.load();
  while (current > 0) {
    if (aCounter.compare_exchange_weak(current, current - 1)) return true;
  }
  return false;
}
}  // namespace

void LimitWrites(int64_t aBytes) { gWriteBudget = aBytes; }
void FailRenames(int aCount) { gRenameFailures = aCount; }
void FailCreates(int aCount) { gCreateFailures = aCount; }

void Reset() {
  gWriteBudget = -1;
  gRenameFailures = 0;
  gCreateFailures = 0;
}

int64_t AllowWrite(int64_t aWanted) {
  int64_t budget = gWriteBudget.load();
  while (budget >= 0) {
    const int64_t granted = std::min(budget, aWanted);
    if (gWriteBudget.compare_exchange_weak(budget, budget - granted)) return granted;
  }
  return aWanted;
}

bool RenameFails() { return TakeOne(gRenameFailures); }
bool CreateFails() { return TakeOne(gCreateFailures); }

}  // namespace FileFaults
