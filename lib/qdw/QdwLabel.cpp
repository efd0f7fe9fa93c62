#include "lib/qdw/QdwLabel.h"

bool TQdwLabel::HotKeyActive() const {
  return Enabled() && Visible() && HotKeyStyle() != TQdwHotKeyStyle::hksActiveWhenFocused;
}

bool TQdwLabel::HotKeyMessageActive() const { return Enabled() && Visible(); }

void TQdwLabel::DoHotKey() {
  if (OnHotKey)
    OnHotKey(this);
  else if (FocusControl())
    FocusControl()->SetFocus();
}
