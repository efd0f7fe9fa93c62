#pragma once
// Stand-in for the shell's open operation. Nothing is started: each call is recorded, so
// that a caller's request can be checked.

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

struct TShellExecuteCall {
  std::u16string Operation;
  std::u16string File;
  std::u16string Parameters;
  std::u16string Directory;
  int ShowCommand;
};

// Records the call and answers 42, a success value (above 32).
intptr_t ShellExecuteW(HWND aWindow, const std::u16string& aOperation, const std::u16string& aFile,
                       const std::u16string& aParameters, const std::u16string& aDirectory, int aShowCommand);
// The calls so far, the first first.
std::vector<TShellExecuteCall>& ShellExecuteCalls();

}  // namespace win
