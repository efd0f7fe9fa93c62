#pragma once
// Stand-in for the class library's controls: messages are delivered synchronously to the
// control's handler, as Perform does.

#include <cstdint>

#include "platform/vcl/Components.h"
#include "platform/win/WinTypes.h"

constexpr uint32_t WM_USER = 0x0400;

struct TMessage {
  uint32_t Msg;
  win::WPARAM WParam;
  win::LPARAM LParam;
  win::LRESULT Result;
};

class TControl : public TComponent {
public:
  using TComponent::TComponent;
  // Runs the control's message handler at once and answers its result.
  win::LRESULT Perform(uint32_t aMsg, win::WPARAM aWParam, win::LPARAM aLParam);

  // Position and outer size in pixels, relative to the parent's client area (the screen
  // for a top-level form).
  int32_t Left() const { return theLeft; }
  int32_t Top() const { return theTop; }
  int32_t Width() const { return theWidth; }
  int32_t Height() const { return theHeight; }
  void SetLeft(int32_t aLeft) { SetBounds(aLeft, theTop, theWidth, theHeight); }
  void SetTop(int32_t aTop) { SetBounds(theLeft, aTop, theWidth, theHeight); }
  void SetWidth(int32_t aWidth) { SetBounds(theLeft, theTop, aWidth, theHeight); }
  void SetHeight(int32_t aHeight) { SetBounds(theLeft, theTop, theWidth, aHeight); }
  virtual void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);

protected:
  // Answers 0 to every message; controls override it for the messages they know.
  virtual void WndProc(TMessage& aMessage);

private:
  int32_t theLeft = 0;
  int32_t theTop = 0;
  int32_t theWidth = 0;
  int32_t theHeight = 0;
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
  using TControl::TControl;
  ~TWinControl() override;

  // The control's window, created on first use with the control's bounds: a child window
  // of ParentWindow when that is set.
  win::HWND Handle();
  bool HandleAllocated() const { return theHandle != nullptr; }
  win::HWND ParentWindow() const { return theParentWindow; }
  void SetParentWindow(win::HWND aParentWindow);
  void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;

private:
  win::HWND theHandle = nullptr;
  win::HWND theParentWindow = nullptr;
};
