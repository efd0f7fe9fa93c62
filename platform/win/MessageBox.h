#pragma once
// Stand-in for the system's message box. Nothing is shown and nothing waits: each box is
// recorded, printed as one line to standard error and answered at once, with the next queued
// answer or else the box's default button.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

// Buttons.
constexpr uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_CANCELTRYCONTINUE = 0x6;
// Icons.
constexpr uint32_t MB_ICONERROR = 0x10, MB_ICONSTOP = MB_ICONERROR, MB_ICONQUESTION = 0x20,
                   MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
// Default button.
constexpr uint32_t MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFBUTTON4 = 0x300;

// Answers.
constexpr int32_t IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
                  IDTRYAGAIN = 10, IDCONTINUE = 11;

struct TMessageBoxRecord {
  HWND Owner;
  std::u16string Text;
  std::u16string Caption;
  uint32_t Flags;
  int32_t Answer;
};

int32_t MessageBoxW(HWND aOwner, const std::u16string& aText, const std::u16string& aCaption, uint32_t aFlags);

// The boxes shown so far, oldest first, and the answers waiting for the next boxes.
const std::vector<TMessageBoxRecord>& MessageBoxes();
void QueueMessageBoxAnswer(int32_t aAnswer);
// Forgets the recorded boxes and the queued answers.
void ResetMessageBoxes();

}  // namespace win
