/*
 * Drives an error object through sequences of setters and checks what it reports: the library
 * code, the system code, whether it counts as an error, and the description. A table runs each
 * sequence on a fresh object, while a second test keeps one object through several codes to show
 * that no text outlives the code it belongs to.
 */
#include "lib/hx/HxError.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/WinError.h"

TEST(HxError, OutcomesAndDescriptions) {
  struct {
    const char* what;
    std::function<void(THxError&)> steps;
    THxErrorCode code;
    // Survives later library codes: after SetWindowsError(5) and SetOK() it is still 5, although
    // the object no longer counts as an error.
    uint32_t winCode;
    // Under hxeWindows the system code decides: 0 is success and 5 an error, although both have
    // the same library code.
    bool isError;
    std::u16string description;
  } cases[] = {
      {"new", [](THxError&) {}, THxErrorCode::hxeOK, 0, false, u""},
      {"system code 0", [](THxError& e) { e.SetWindowsError(0); }, THxErrorCode::hxeWindows, 0, false,
       u"The operation completed successfully.\r\n"},
      {"access denied", [](THxError& e) { e.SetWindowsError(5); }, THxErrorCode::hxeWindows, 5, true,
       u"Access is denied.\r\n"},
      {"library code", [](THxError& e) { e.SetWindowsError(5), e.SetError(THxErrorCode::hxeCannotConnect); },
       THxErrorCode::hxeCannotConnect, 5, true, u""},
      {"OK after a system error", [](THxError& e) { e.SetWindowsError(5), e.SetOK(); }, THxErrorCode::hxeOK, 5, false,
       u""},
      {"unknown system code", [](THxError& e) { e.SetWindowsError(0xDEADBEEF); }, THxErrorCode::hxeWindows,
       0xDEADBEEF, true, u""},
      {"last error", [](THxError& e) { win::SetLastError(2), e.SetWindowsLastError(); }, THxErrorCode::hxeWindows, 2,
       true, u"The system cannot find the file specified.\r\n"},
      {"failed", [](THxError& e) { e.SetError(THxErrorCode::hxeFailed); }, THxErrorCode::hxeFailed, 0, true, u""},
  };
  for (const auto& c : cases) {
    THxError error;
    c.steps(error);
    EXPECT_EQ(error.ErrCode(), c.code) << c.what;
    EXPECT_EQ(error.WinErrCode(), c.winCode) << c.what;
    EXPECT_EQ(error.IsError(), c.isError) << c.what;
    EXPECT_EQ(error.Description(), c.description) << c.what;
  }
}

TEST(HxError, TheDescriptionFollowsTheCurrentCode) {
  THxError error;
  error.SetWindowsError(5);
  EXPECT_EQ(error.Description(), u"Access is denied.\r\n");
  error.SetWindowsError(2);
  EXPECT_EQ(error.Description(), u"The system cannot find the file specified.\r\n");
  error.SetError(THxErrorCode::hxeCannotRead);
  EXPECT_EQ(error.Description(), u"");
}
