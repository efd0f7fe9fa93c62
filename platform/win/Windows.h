#pragma once
// Stand-in for the system's windows: headless windows that keep a style, a parent, a
// rectangle in screen coordinates, a minimized flag and the thread that owns them; the
// foreground window with the system's rule on who may change it; a queue of posted messages;
// mouse-tracking requests; and the system version.
//
// The foreground rule: a thread may make a window the foreground window when there is none,
// when it owns the foreground window or is attached to the input of the thread that does, or
// when the foreground lock timeout is 0.

#include <cstdint>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr int GWL_STYLE = -16;

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MAXIMIZE = 0xF030;
constexpr uint32_t SC_RESTORE = 0xF120;

constexpr uint32_t SPI_GETFOREGROUNDLOCKTIMEOUT = 0x2000;
constexpr uint32_t SPI_SETFOREGROUNDLOCKTIMEOUT = 0x2001;
constexpr uint32_t SPIF_SENDCHANGE = 0x0002;

constexpr uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;

// Creates a window owned by aThreadId (0: the calling thread). aBounds is in screen
// coordinates for top-level windows, in the parent's client coordinates for child windows.
HWND CreateFakeWindow(uint32_t aStyle, HWND aParent, const RECT& aBounds, uint32_t aThreadId = 0);
bool DestroyWindow(HWND aWindow);
bool IsWindow(HWND aWindow);

int32_t GetWindowLong(HWND aWindow, int aIndex);
int32_t SetWindowLong(HWND aWindow, int aIndex, int32_t aValue);
HWND GetParent(HWND aWindow);
HWND SetParent(HWND aWindow, HWND aNewParent);
// The window's rectangle in screen coordinates.
bool GetWindowRect(HWND aWindow, RECT* aRect);
// Moves the window; aBounds as for CreateFakeWindow.
bool MoveWindow(HWND aWindow, const RECT& aBounds);
// The client area is the whole window.
bool ClientToScreen(HWND aWindow, POINT* aPoint);
bool ScreenToClient(HWND aWindow, POINT* aPoint);

bool IsIconic(HWND aWindow);
bool IsZoomed(HWND aWindow);
// Answers whether the window was visible before (here: whether it exists).
bool ShowWindow(HWND aWindow, int aCmdShow);

uint32_t GetCurrentThreadId();
uint32_t GetWindowThreadProcessId(HWND aWindow, uint32_t* aProcessId);
bool AttachThreadInput(uint32_t aAttach, uint32_t aAttachTo, bool aDoAttach);
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND aWindow);
// Puts the window at the top of the z-order; the topmost window is the first of ZOrder().
bool BringWindowToTop(HWND aWindow);
std::vector<HWND> ZOrder();
// The foreground lock timeout: aParam points to a uint32_t for the get action and carries
// the value itself for the set action. Each set with SPIF_SENDCHANGE counts as a broadcast.
bool SystemParametersInfo(uint32_t aAction, uint32_t aUiParam, void* aParam, uint32_t aWinIni);
int SettingChangeBroadcasts();

struct MSG {
  HWND hwnd = nullptr;
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
constexpr uint32_t PM_NOREMOVE = 0;
constexpr uint32_t PM_REMOVE = 1;
// Queues a message for aWindow; nothing handles it until someone peeks it.
bool PostMessage(HWND aWindow, uint32_t aMsg, WPARAM aWParam, LPARAM aLParam);
// The oldest posted message for aWindow (any window when null).
bool PeekMessage(MSG* aMsg, HWND aWindow, uint32_t aRemove);

constexpr uint32_t TME_HOVER = 0x00000001;
constexpr uint32_t TME_LEAVE = 0x00000002;
constexpr uint32_t TME_QUERY = 0x40000000;
constexpr uint32_t TME_CANCEL = 0x80000000;
constexpr uint32_t HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
  uint32_t cbSize = sizeof(TRACKMOUSEEVENT);
  uint32_t dwFlags = 0;
  HWND hwndTrack = nullptr;
  uint32_t dwHoverTime = HOVER_DEFAULT;
};
// Records (or with TME_CANCEL drops) the tracking request of a window; TME_QUERY fills in
// the request in force. A wrong cbSize or a window that does not exist fails.
bool TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack);

constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
};
// The wide record with the service-pack text.
struct OSVERSIONINFOEXW {
  uint32_t dwOSVersionInfoSize = 0;
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
  char16_t szCSDVersion[128] = {};
};
// A current system of the NT line: version 10.0, build 0, no service pack.
bool GetVersionEx(OSVERSIONINFO* aInfo);
bool GetVersionExW(OSVERSIONINFOEXW* aInfo);

// Test control: forget every window, message and setting.
void ResetFakeWindows();

}  // namespace win
