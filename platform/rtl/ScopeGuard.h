#pragma once
// Cleanups bound to a scope, in place of try/finally and of "catch (...) { cleanup; throw; }".
// A cleanup runs from a destructor, so it must not throw.

#include <utility>

// Runs aCleanup whenever the scope is left.
template <typename TCleanup>
class TScopeExit {
public:
  explicit TScopeExit(TCleanup aCleanup) : theCleanup(std::move(aCleanup)) {}
  ~TScopeExit() { theCleanup(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

private:
  TCleanup theCleanup;
};

// Runs aCleanup when the scope is left before Dismiss: the scope dismisses it as its last
// step, once nothing more can fail. Cheaper than asking whether an exception is in flight,
// which matters where every cell of a workbook passes through one.
template <typename TCleanup>
class TScopeFailure {
public:
  explicit TScopeFailure(TCleanup aCleanup) : theCleanup(std::move(aCleanup)) {}
  ~TScopeFailure() {
    if (!theDismissed) theCleanup();
  }
  TScopeFailure(const TScopeFailure&) = delete;
  TScopeFailure& operator=(const TScopeFailure&) = delete;

  void Dismiss() noexcept { theDismissed = true; }

private:
  TCleanup theCleanup;
  bool theDismissed = false;
};
