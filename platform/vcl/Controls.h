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

protected:
  // Answers 0 to every message; controls override it for the messages they know.
  virtual void WndProc(TMessage& aMessage);
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
  using TControl::TControl;
};
