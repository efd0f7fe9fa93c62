#include "platform/win/DebugOutput.h"

#include <mutex>

namespace win {

namespace {

std::deque<std::u16string>& Texts() {
  static std::deque<std::u16string> texts;
  return texts;
}

// Any thread may send a text, as to the system's debugger output.
std::mutex gLock;

}  // namespace

void OutputDebugStringW(const std::u16string& aText) {
  std::lock_guard guard(gLock);
  Texts().push_back(aText);
  if (Texts().size() > kDebugOutputLimit) Texts().pop_front();
}

const std::deque<std::u16string>& DebugOutput() { return Texts(); }

void ClearDebugOutput() {
  std::lock_guard guard(gLock);
  Texts().clear();
}

}  // namespace win
