#include "platform/vcl/Controls.h"

#include "platform/win/Windows.h"

win::LRESULT TControl::Perform(uint32_t aMsg, win::WPARAM aWParam, win::LPARAM aLParam) {
  TMessage message{aMsg, aWParam, aLParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& aMessage) { aMessage.Result = 0; }

void TControl::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
  theLeft = aLeft;
  theTop = aTop;
  theWidth = aWidth;
  theHeight = aHeight;
}

TWinControl::~TWinControl() {
  if (theHandle) win::DestroyWindow(theHandle);
}

win::HWND TWinControl::Handle() {
  if (!theHandle)
    theHandle = win::CreateFakeWindow(theParentWindow ? win::WS_CHILD : 0, theParentWindow,
                                      win::RECT{Left(), Top(), Left() + Width(), Top() + Height()});
  return theHandle;
}

void TWinControl::SetParentWindow(win::HWND aParentWindow) {
  theParentWindow = aParentWindow;
  if (!theHandle) return;
  const int32_t style = win::GetWindowLong(theHandle, win::GWL_STYLE);
  win::SetWindowLong(theHandle, win::GWL_STYLE,
                     aParentWindow ? style | static_cast<int32_t>(win::WS_CHILD)
                                   : style & ~static_cast<int32_t>(win::WS_CHILD));
  win::SetParent(theHandle, aParentWindow);
}

void TWinControl::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
  TControl::SetBounds(aLeft, aTop, aWidth, aHeight);
  if (theHandle) win::MoveWindow(theHandle, win::RECT{aLeft, aTop, aLeft + aWidth, aTop + aHeight});
}
