#include "lib/qdw/QdwSpeedButton.h"

void TQdwSpeedButton::RefreshImage() {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  if (action && Glyph().Empty()) TakeImage(action->ImageIndex());
}

void TQdwSpeedButton::DoHotKey() {
  if (OnHotKey) {
    OnHotKey(this);
    return;
  }
  SetFocus();
  Click();
}
