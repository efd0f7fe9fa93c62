#include "lib/hx/HxWindows.h"

#include <gtest/gtest.h>

#include "lib/hx/HxError.h"
#include "platform/win/WinError.h"
#include "platform/win/Windows.h"

TEST(HxWindows, LanguageIds) {
  struct {
    uint16_t primary, sub, langId;
  } cases[] = {{0, 1, 0x400}, {0x15, 1, 1045}, {0x09, 1, 1033}, {0x07, 2, 0x807}, {0x3FF, 0x3F, 0xFFFF}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(THxWindows::MAKELANGID(c.primary, c.sub), c.langId);
    EXPECT_EQ(THxWindows::PRIMARYLANGID(c.langId), c.primary);
    EXPECT_EQ(THxWindows::SUBLANGID(c.langId), c.sub);
  }
}

TEST(HxWindows, NamesReportThroughTheErrorHolder) {
  THxError error;
  error.SetError(THxErrorCode::hxeFailed);
  const std::u16string computer = THxWindows::GetComputerName(&error);
  EXPECT_FALSE(computer.empty());
  EXPECT_FALSE(error.IsError());
  EXPECT_LE(computer.size(), 15u);
  error.SetError(THxErrorCode::hxeFailed);
  EXPECT_EQ(THxWindows::GetUserName(&error).rfind(computer + u"\\", 0), 0u);
  EXPECT_FALSE(error.IsError());
  error.SetError(THxErrorCode::hxeFailed);
  const std::u16string guid = THxWindows::GetUserGUID(&error);
  EXPECT_EQ(guid.size(), 38u);
  EXPECT_FALSE(error.IsError());
  EXPECT_EQ(THxWindows::GetUserGUID(), guid);
  EXPECT_FALSE(THxWindows::SetLayeredWindowAttributes(nullptr, 0, 255, 2));
}

namespace {

// Thread ids of other programs that own windows.
constexpr uint32_t kOtherThread = 0x7FFF0001;
constexpr uint32_t kThirdThread = 0x7FFF0002;

class ForegroundWindow : public ::testing::Test {
protected:
  void SetUp() override { win::ResetFakeWindows(); }
  void TearDown() override { win::ResetFakeWindows(); }
};

TEST_F(ForegroundWindow, AWindowOfThisThreadComesForwardByAttachingInput) {
  const win::HWND other = win::CreateFakeWindow(0, nullptr, {0, 0, 10, 10}, kOtherThread);
  const win::HWND own = win::CreateFakeWindow(0, nullptr, {0, 0, 10, 10});
  // Another program holds the foreground: a plain request is refused.
  ASSERT_TRUE(win::SetForegroundWindow(other));
  EXPECT_FALSE(win::SetForegroundWindow(own));
  win::ShowWindow(own, win::SW_MINIMIZE);
  EXPECT_TRUE(THxWindows::ForceForegroundWindow(own));
  EXPECT_EQ(win::GetForegroundWindow(), own);
  EXPECT_FALSE(win::IsIconic(own));
  EXPECT_EQ(win::ZOrder().front(), own);
  EXPECT_EQ(win::SettingChangeBroadcasts(), 0);  // the lock was not touched
  EXPECT_FALSE(win::AttachThreadInput(win::GetCurrentThreadId(), kOtherThread, false));  // detached again
  EXPECT_TRUE(THxWindows::ForceForegroundWindow(own));  // already in front
}

TEST_F(ForegroundWindow, AnotherThreadsWindowComesForwardByLiftingTheLock) {
  const win::HWND other = win::CreateFakeWindow(0, nullptr, {0, 0, 10, 10}, kOtherThread);
  const win::HWND target = win::CreateFakeWindow(0, nullptr, {0, 0, 10, 10}, kThirdThread);
  ASSERT_TRUE(win::SetForegroundWindow(other));
  uint32_t before = 0;
  ASSERT_TRUE(win::SystemParametersInfo(win::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &before, 0));
  EXPECT_TRUE(THxWindows::ForceForegroundWindow(target));
  uint32_t after = 0;
  win::SystemParametersInfo(win::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &after, 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(win::SettingChangeBroadcasts(), 2);
  EXPECT_FALSE(THxWindows::ForceForegroundWindow(reinterpret_cast<win::HWND>(uintptr_t{1})));
}

TEST_F(ForegroundWindow, MouseTrackingIsRecordedPerWindow) {
  const win::HWND window = win::CreateFakeWindow(0, nullptr, {0, 0, 10, 10});
  win::TRACKMOUSEEVENT track{sizeof(win::TRACKMOUSEEVENT), win::TME_LEAVE, window, win::HOVER_DEFAULT};
  EXPECT_TRUE(THxWindows::TrackMouseEvent(track));
  win::TRACKMOUSEEVENT query{sizeof(win::TRACKMOUSEEVENT), win::TME_QUERY, nullptr, 0};
  ASSERT_TRUE(THxWindows::TrackMouseEvent(query));
  EXPECT_EQ(query.hwndTrack, window);
  EXPECT_EQ(query.dwFlags, win::TME_LEAVE);
  win::TRACKMOUSEEVENT bad = track;
  bad.cbSize = 4;
  EXPECT_FALSE(THxWindows::TrackMouseEvent(bad));
  bad = track;
  bad.hwndTrack = reinterpret_cast<win::HWND>(uintptr_t{1});
  EXPECT_FALSE(THxWindows::TrackMouseEvent(bad));
  EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_WINDOW_HANDLE);
}

}  // namespace

namespace {

TEST(FakeWindows, ChildWindowsAreRelativeToTheirParentsClientArea) {
  win::ResetFakeWindows();
  const win::HWND top = win::CreateFakeWindow(0, nullptr, {100, 50, 900, 650});
  const win::HWND child = win::CreateFakeWindow(win::WS_CHILD, top, {10, 20, 110, 70});
  const win::HWND grandchild = win::CreateFakeWindow(win::WS_CHILD, child, {1, 2, 11, 12});
  win::RECT rect;
  ASSERT_TRUE(win::GetWindowRect(grandchild, &rect));
  EXPECT_EQ(rect.left, 111);
  EXPECT_EQ(rect.top, 72);
  EXPECT_EQ(rect.right, 121);
  win::POINT point{5, 5};
  ASSERT_TRUE(win::ClientToScreen(child, &point));
  EXPECT_EQ(point.x, 115);
  ASSERT_TRUE(win::ScreenToClient(child, &point));
  EXPECT_EQ(point.x, 5);
  // A loop of parents neither hangs nor overflows.
  win::SetParent(top, grandchild);
  win::SetWindowLong(top, win::GWL_STYLE, static_cast<int32_t>(win::WS_CHILD));
  EXPECT_TRUE(win::GetWindowRect(child, &rect));
  EXPECT_TRUE(win::DestroyWindow(child));
  EXPECT_FALSE(win::IsWindow(child));
  EXPECT_FALSE(win::GetWindowRect(child, &rect));
  win::ResetFakeWindows();
}

}  // namespace
