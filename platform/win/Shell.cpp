#include "platform/win/Shell.h"

namespace win {

std::vector<TShellExecuteCall>& ShellExecuteCalls() {
  static std::vector<TShellExecuteCall> theCalls;
  return theCalls;
}

intptr_t ShellExecuteW(HWND, const std::u16string& aOperation, const std::u16string& aFile,
                       const std::u16string& aParameters, const std::u16string& aDirectory, int aShowCommand) {
  ShellExecuteCalls().push_back({aOperation, aFile, aParameters, aDirectory, aShowCommand});
  return 42;
}

}  // namespace win
