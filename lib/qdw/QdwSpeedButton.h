#pragma once
// The language-aware speed button: the glyph button made a member of the family (see
// QdwFamily.h). Its hot key, without OnHotKey, focuses and clicks it; it takes its glyph
// from the action's images when the action list announces new ones.

#include "lib/qdw/QdGlyphButton.h"
#include "lib/qdw/QdwFamily.h"

using TQdwSpeedButtonActionLink = TQdwActionLinkOf<TQdGlyphButtonActionLink>;

class TQdwSpeedButton : public TQdwWindowedFamily<TQdGlyphButton, TQdGlyphButtonActionLink> {
public:
  using TQdwWindowedFamily::TQdwWindowedFamily;
  // The window goes while the button is whole, so that the panel hears of it.
  ~TQdwSpeedButton() override { DestroyHandle(); }

  // An empty glyph becomes the action's image, when the action's list has it.
  void RefreshImage() override;

protected:
  void DoHotKey() override;
};
