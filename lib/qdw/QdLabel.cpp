#include "lib/qdw/QdLabel.h"

#include "platform/vcl/Themes.h"

TQdLabel::TQdLabel(TComponent* aOwner) : TCustomLabel(aOwner) {
  if (themes::StyleServicesEnabled())
    SetControlStyle(ControlStyle() & ~csOpaque);
  else
    SetControlStyle(ControlStyle() | csOpaque);
}
