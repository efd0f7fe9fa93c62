/*
 * Answers message boxes from a queue and logs them. The queue and the log are function-local
 * statics shared by the whole process, so answers must be queued before the call that is to take
 * them.
 */
#include "platform/win/MessageBox.h"

#include <cstdio>
#include <deque>

#include "platform/rtl/SysUtils.h"

namespace win {

namespace {

std::vector<TMessageBoxRecord>& Records() {
  static std::vector<TMessageBoxRecord> records;
  return records;
}

std::deque<int32_t>& Answers() {
  static std::deque<int32_t> answers;
  return answers;
}

// The low four bits pick the button set and bits 8 to 11 the button. Flags 0x104 give {IDYES,
// IDNO} and index 1, so IDNO; 0x304 gives index 3, past the end, so the first button, IDYES.
int32_t DefaultButton(uint32_t aFlags) {
  static const std::vector<int32_t> kButtons[] = {
      {IDOK},           {IDOK, IDCANCEL},       {IDABORT, IDRETRY, IDIGNORE},       {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO},    {IDRETRY, IDCANCEL},    {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
  };
  const uint32_t set = aFlags & 0xF;
  const auto& buttons = set < std::size(kButtons) ? kButtons[set] : kButtons[0];
  const size_t index = (aFlags >> 8) & 0xF;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

}  // namespace

int32_t MessageBoxW(HWND aOwner, const std::u16string& aText, const std::u16string& aCaption, uint32_t aFlags) {
  int32_t answer = DefaultButton(aFlags);
  if (!Answers().empty()) {
    answer = Answers().front();
    Answers().pop_front();
  }
  Records().push_back({aOwner, aText, aCaption, aFlags, answer});
  std::fprintf(stderr, "MessageBox [%s] flags 0x%08X: %s\n", StringToUtf8(aCaption).c_str(), aFlags,
               StringToUtf8(aText).c_str());
  return answer;
}

// The reference is to the live list, so it shows later boxes and is emptied by ResetMessageBoxes.
const std::vector<TMessageBoxRecord>& MessageBoxes() { return Records(); }

void QueueMessageBoxAnswer(int32_t aAnswer) { Answers().push_back(aAnswer); }

void ResetMessageBoxes() {
  Records().clear();
  Answers().clear();
}

}  // namespace win
