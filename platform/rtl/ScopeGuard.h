#pragma once
// Cleanups bound to a scope, in place of try/finally and of "catch (...) { cleanup; throw; }".
// A cleanup runs from a destructor, so it must not throw.

#include <exception>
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

// Runs aCleanup only when the scope is left by an exception.
template <typename TCleanup>
class TScopeFailure {
public:
  explicit TScopeFailure(TCleanup aCleanup)
      : theCleanup(std::move(aCleanup)), theUncaught(std::uncaught_exceptions()) {}
  ~TScopeFailure() {
    if (std::uncaught_exceptions() > theUncaught) theCleanup();
  }
  TScopeFailure(const TScopeFailure&) = delete;
  TScopeFailure& operator=(const TScopeFailure&) = delete;

private:
  TCleanup theCleanup;
  int theUncaught;
};
