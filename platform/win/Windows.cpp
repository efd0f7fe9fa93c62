#include "platform/win/Windows.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/win/WinError.h"

namespace win {

namespace {

struct TWindow {
  uint32_t style = 0;
  HWND parent = nullptr;
  RECT bounds;  // as given: screen or parent-client coordinates
  uint32_t thread = 0;
  bool iconic = false;
  bool zoomed = false;
  bool tracking = false;
  TRACKMOUSEEVENT track;
};

struct TDesktop {
  std::map<HWND, std::unique_ptr<TWindow>> windows;
  std::vector<HWND> zOrder;  // topmost first
  HWND foreground = nullptr;
  std::set<std::pair<uint32_t, uint32_t>> attached;  // input of first attached to second
  uint32_t lockTimeout = 200000;
  int broadcasts = 0;
  std::deque<MSG> posted;
};

std::recursive_mutex gLock;

TDesktop& Desktop() {
  static TDesktop desktop;
  return desktop;
}

TWindow* Find(HWND aWindow) {
  auto& windows = Desktop().windows;
  const auto found = windows.find(aWindow);
  if (found != windows.end()) return found->second.get();
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

// Top-left of the window's client area in screen coordinates. A chain of parents that loops
// back on itself ends after as many windows as there are.
POINT ClientOrigin(const TWindow& aWindow) {
  POINT origin{aWindow.bounds.left, aWindow.bounds.top};
  const TWindow* window = &aWindow;
  for (size_t steps = Desktop().windows.size(); steps > 0 && (window->style & WS_CHILD) && window->parent; --steps) {
    window = Find(window->parent);
    if (!window) break;
    origin.x += window->bounds.left;
    origin.y += window->bounds.top;
  }
  return origin;
}

bool MayTakeForeground(const TDesktop& aDesktop) {
  if (!aDesktop.foreground || aDesktop.lockTimeout == 0) return true;
  const auto owner = aDesktop.windows.find(aDesktop.foreground);
  if (owner == aDesktop.windows.end()) return true;
  const uint32_t self = GetCurrentThreadId();
  const uint32_t other = owner->second->thread;
  return self == other || aDesktop.attached.count({self, other}) || aDesktop.attached.count({other, self});
}

}  // namespace

HWND CreateFakeWindow(uint32_t aStyle, HWND aParent, const RECT& aBounds, uint32_t aThreadId) {
  std::lock_guard lock(gLock);
  auto window = std::make_unique<TWindow>();
  window->style = aStyle;
  window->parent = aParent;
  window->bounds = aBounds;
  window->thread = aThreadId ? aThreadId : GetCurrentThreadId();
  HWND handle = window.get();
  Desktop().windows[handle] = std::move(window);
  Desktop().zOrder.push_back(handle);
  return handle;
}

bool DestroyWindow(HWND aWindow) {
  std::lock_guard lock(gLock);
  auto& desktop = Desktop();
  if (!Find(aWindow)) return false;
  desktop.windows.erase(aWindow);
  std::erase(desktop.zOrder, aWindow);
  if (desktop.foreground == aWindow) desktop.foreground = nullptr;
  std::erase_if(desktop.posted, [&](const MSG& m) { return m.hwnd == aWindow; });
  return true;
}

bool IsWindow(HWND aWindow) {
  std::lock_guard lock(gLock);
  return Desktop().windows.count(aWindow) == 1;
}

int32_t GetWindowLong(HWND aWindow, int aIndex) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  if (!window || aIndex != GWL_STYLE) return 0;
  return static_cast<int32_t>(window->style);
}

int32_t SetWindowLong(HWND aWindow, int aIndex, int32_t aValue) {
  std::lock_guard lock(gLock);
  TWindow* window = Find(aWindow);
  if (!window || aIndex != GWL_STYLE) return 0;
  const auto old = static_cast<int32_t>(window->style);
  window->style = static_cast<uint32_t>(aValue);
  return old;
}

HWND GetParent(HWND aWindow) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  return window ? window->parent : nullptr;
}

HWND SetParent(HWND aWindow, HWND aNewParent) {
  std::lock_guard lock(gLock);
  TWindow* window = Find(aWindow);
  if (!window) return nullptr;
  HWND old = window->parent;
  window->parent = aNewParent;
  return old;
}

bool GetWindowRect(HWND aWindow, RECT* aRect) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  if (!window || !aRect) return false;
  const POINT origin = ClientOrigin(*window);
  *aRect = RECT{origin.x, origin.y, origin.x + (window->bounds.right - window->bounds.left),
                origin.y + (window->bounds.bottom - window->bounds.top)};
  return true;
}

bool MoveWindow(HWND aWindow, const RECT& aBounds) {
  std::lock_guard lock(gLock);
  TWindow* window = Find(aWindow);
  if (!window) return false;
  window->bounds = aBounds;
  return true;
}

bool ClientToScreen(HWND aWindow, POINT* aPoint) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  if (!window || !aPoint) return false;
  const POINT origin = ClientOrigin(*window);
  aPoint->x += origin.x;
  aPoint->y += origin.y;
  return true;
}

bool ScreenToClient(HWND aWindow, POINT* aPoint) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  if (!window || !aPoint) return false;
  const POINT origin = ClientOrigin(*window);
  aPoint->x -= origin.x;
  aPoint->y -= origin.y;
  return true;
}

bool IsIconic(HWND aWindow) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  return window && window->iconic;
}

bool IsZoomed(HWND aWindow) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  return window && window->zoomed;
}

bool ShowWindow(HWND aWindow, int aCmdShow) {
  std::lock_guard lock(gLock);
  TWindow* window = Find(aWindow);
  if (!window) return false;
  switch (aCmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: window->iconic = true; break;
    case SW_MAXIMIZE: window->iconic = false, window->zoomed = true; break;
    case SW_RESTORE:
      if (window->iconic)
        window->iconic = false;
      else
        window->zoomed = false;
      break;
    case SW_SHOWNORMAL: window->iconic = false, window->zoomed = false; break;
    default: break;
  }
  return true;
}

uint32_t GetCurrentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

uint32_t GetWindowThreadProcessId(HWND aWindow, uint32_t* aProcessId) {
  std::lock_guard lock(gLock);
  const TWindow* window = Find(aWindow);
  if (!window) return 0;
  if (aProcessId) *aProcessId = static_cast<uint32_t>(::getpid());
  return window->thread;
}

bool AttachThreadInput(uint32_t aAttach, uint32_t aAttachTo, bool aDoAttach) {
  std::lock_guard lock(gLock);
  if (aAttach == 0 || aAttachTo == 0 || aAttach == aAttachTo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  auto& attached = Desktop().attached;
  if (aDoAttach) {
    attached.insert({aAttach, aAttachTo});
    return true;
  }
  return attached.erase({aAttach, aAttachTo}) == 1;
}

HWND GetForegroundWindow() {
  std::lock_guard lock(gLock);
  return Desktop().foreground;
}

bool SetForegroundWindow(HWND aWindow) {
  std::lock_guard lock(gLock);
  auto& desktop = Desktop();
  if (!Find(aWindow) || !MayTakeForeground(desktop)) return false;
  desktop.foreground = aWindow;
  return true;
}

bool BringWindowToTop(HWND aWindow) {
  std::lock_guard lock(gLock);
  auto& order = Desktop().zOrder;
  if (!Find(aWindow)) return false;
  std::erase(order, aWindow);
  order.insert(order.begin(), aWindow);
  return true;
}

std::vector<HWND> ZOrder() {
  std::lock_guard lock(gLock);
  return Desktop().zOrder;
}

bool SystemParametersInfo(uint32_t aAction, uint32_t /*aUiParam*/, void* aParam, uint32_t aWinIni) {
  std::lock_guard lock(gLock);
  auto& desktop = Desktop();
  switch (aAction) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (!aParam) return false;
      *static_cast<uint32_t*>(aParam) = desktop.lockTimeout;
      return true;
    case SPI_SETFOREGROUNDLOCKTIMEOUT:
      desktop.lockTimeout = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(aParam));
      if (aWinIni & SPIF_SENDCHANGE) ++desktop.broadcasts;
      return true;
    default: SetLastError(ERROR_INVALID_PARAMETER); return false;
  }
}

int SettingChangeBroadcasts() {
  std::lock_guard lock(gLock);
  return Desktop().broadcasts;
}

bool PostMessage(HWND aWindow, uint32_t aMsg, WPARAM aWParam, LPARAM aLParam) {
  std::lock_guard lock(gLock);
  if (!Find(aWindow)) return false;
  Desktop().posted.push_back(MSG{aWindow, aMsg, aWParam, aLParam});
  return true;
}

bool PeekMessage(MSG* aMsg, HWND aWindow, uint32_t aRemove) {
  std::lock_guard lock(gLock);
  auto& posted = Desktop().posted;
  const auto found =
      std::find_if(posted.begin(), posted.end(), [&](const MSG& m) { return !aWindow || m.hwnd == aWindow; });
  if (found == posted.end()) return false;
  if (aMsg) *aMsg = *found;
  if (aRemove & PM_REMOVE) posted.erase(found);
  return true;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack) {
  std::lock_guard lock(gLock);
  if (!aEventTrack || aEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (aEventTrack->dwFlags & TME_QUERY) {
    for (const auto& [handle, window] : Desktop().windows) {
      if (window->tracking) {
        *aEventTrack = window->track;
        return true;
      }
    }
    *aEventTrack = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), 0, nullptr, 0};
    return true;
  }
  TWindow* window = Find(aEventTrack->hwndTrack);
  if (!window) return false;
  window->tracking = (aEventTrack->dwFlags & TME_CANCEL) == 0;
  window->track = *aEventTrack;
  return true;
}

bool GetVersionEx(OSVERSIONINFO* aInfo) {
  if (!aInfo) return false;
  *aInfo = OSVERSIONINFO{10, 0, 0, VER_PLATFORM_WIN32_NT};
  return true;
}

bool GetVersionExW(OSVERSIONINFOEXW* aInfo) {
  OSVERSIONINFO info;
  if (!aInfo || !GetVersionEx(&info)) return false;
  aInfo->dwMajorVersion = info.dwMajorVersion;
  aInfo->dwMinorVersion = info.dwMinorVersion;
  aInfo->dwBuildNumber = info.dwBuildNumber;
  aInfo->dwPlatformId = info.dwPlatformId;
  aInfo->szCSDVersion[0] = 0;
  return true;
}

void ResetFakeWindows() {
  std::lock_guard lock(gLock);
  Desktop() = TDesktop();
}

}  // namespace win
