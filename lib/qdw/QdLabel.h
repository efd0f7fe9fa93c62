#pragma once
// The pack's plain label: opaque unless visual styles are in use.

#include "platform/vcl/Controls.h"

class TQdLabel : public TCustomLabel {
public:
  explicit TQdLabel(TComponent* aOwner);
};
