#include "platform/win/DebugOutput.h"

namespace win {

namespace {

std::deque<std::u16string>& Texts() {
  static std::deque<std::u16string> texts;
  return texts;
}

}  // namespace

void OutputDebugStringW(const std::u16string& aText) {
  Texts().push_back(aText);
  if (Texts().size() > kDebugOutputLimit) Texts().pop_front();
}

const std::deque<std::u16string>& DebugOutput() { return Texts(); }

void ClearDebugOutput() { Texts().clear(); }

}  // namespace win
