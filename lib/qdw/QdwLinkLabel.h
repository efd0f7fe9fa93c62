#pragma once
// The language-aware link label: the link label made a member of the family (see
// QdwFamily.h). Its hot key, without OnHotKey, only moves the focus to it.

#include "lib/qdw/QdLinkLabel.h"
#include "lib/qdw/QdwFamily.h"

using TQdwLinkLabelActionLink = TQdwActionLinkOf<TControlActionLink>;

class TQdwLinkLabel : public TQdwWindowedFamily<TQdLinkLabel, TControlActionLink> {
public:
  using TQdwWindowedFamily::TQdwWindowedFamily;
  // The window goes while the control is whole, so that the panel hears of it.
  ~TQdwLinkLabel() override { DestroyHandle(); }

protected:
  void DoHotKey() override;
};
