#pragma once
// Fault injection for tests: makes the file layer fail the way a full disk or a failing
// rename does, so that tests running as root can still prove that a failed save loses nothing.
// Every hook is off until a test sets it; TFileFaultScope turns them off again.

#include <cstdint>

namespace FileFaults {

// From now on, file writes together take at most aBytes more bytes; a write beyond that is
// short. -1 lifts the limit.
void LimitWrites(int64_t aBytes);
// The next aCount renames of a finished file over its target fail.
void FailRenames(int aCount);
// The next aCount file creations fail.
void FailCreates(int aCount);
void Reset();

// Used by the file layer: how many of aWanted bytes a write may take now.
int64_t AllowWrite(int64_t aWanted);
bool RenameFails();
bool CreateFails();

}  // namespace FileFaults

class TFileFaultScope {
public:
  TFileFaultScope() { FileFaults::Reset(); }
  ~TFileFaultScope() { FileFaults::Reset(); }
  TFileFaultScope(const TFileFaultScope&) = delete;
  TFileFaultScope& operator=(const TFileFaultScope&) = delete;
};
