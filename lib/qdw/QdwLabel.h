#pragma once
// The language-aware label: a label of the family (see QdwFamily.h) without a window of its
// own. Its hot key counts while it is enabled and visible and not limited to the focus
// (a label never has it); without OnHotKey it focuses its FocusControl.

#include "lib/qdw/QdLabel.h"
#include "lib/qdw/QdwFamily.h"

using TQdwLabelActionLink = TQdwActionLinkOf<TControlActionLink>;

class TQdwLabel : public TQdwFamily<TQdLabel, TControlActionLink> {
public:
  using TQdwFamily::TQdwFamily;

protected:
  bool HotKeyActive() const override;
  bool HotKeyMessageActive() const override;
  void DoHotKey() override;
};
