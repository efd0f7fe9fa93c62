#include "platform/vcl/Controls.h"

win::LRESULT TControl::Perform(uint32_t aMsg, win::WPARAM aWParam, win::LPARAM aLParam) {
  TMessage message{aMsg, aWParam, aLParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& aMessage) { aMessage.Result = 0; }
