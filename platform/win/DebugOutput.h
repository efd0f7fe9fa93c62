#pragma once
// Stand-in for the debugger output: the texts are kept in a bounded list, newest last.

#include <cstddef>
#include <deque>
#include <string>

namespace win {

constexpr size_t kDebugOutputLimit = 1000;

void OutputDebugStringW(const std::u16string& aText);
// The last kDebugOutputLimit texts, for a test to read while no thread sends.
const std::deque<std::u16string>& DebugOutput();
void ClearDebugOutput();

}  // namespace win
