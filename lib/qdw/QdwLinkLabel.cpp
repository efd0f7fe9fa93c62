#include "lib/qdw/QdwLinkLabel.h"

void TQdwLinkLabel::DoHotKey() {
  if (OnHotKey)
    OnHotKey(this);
  else
    SetFocus();
}
