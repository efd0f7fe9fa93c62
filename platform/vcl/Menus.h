#pragma once
// Stand-in for the class library's menus: menu items that show an action, and the texts of
// keyboard shortcuts.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/Actions.h"
#include "platform/vcl/Controls.h"

// A shortcut: the key code in the low byte, scShift, scCtrl and scAlt above it.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(uint16_t aKey, TShiftState aShift);
void ShortCutToKey(TShortCut aShortCut, uint16_t& aKey, TShiftState& aShift);
// The text a menu shows for the shortcut: "Shift+Ctrl+A", "Esc", "F5"; empty for 0.
std::u16string ShortCutToText(TShortCut aShortCut);

class TMenuItem : public TComponent {
public:
  using TComponent::TComponent;
  ~TMenuItem() override;

  const std::u16string& Caption() const { return theCaption; }
  void SetCaption(const std::u16string& aCaption) { theCaption = aCaption; }
  TBasicAction* Action() const { return theLink ? theLink->Action() : nullptr; }
  void SetAction(TBasicAction* aAction);

private:
  std::u16string theCaption;
  std::unique_ptr<TActionLink> theLink;
};

// The link of a menu item: it sets the item's caption.
class TMenuActionLink : public TActionLink {
public:
  explicit TMenuActionLink(TMenuItem* aClient) : TActionLink(aClient), theClient(aClient) {}
  bool IsCaptionLinked() const override;
  void SetCaption(const std::u16string& aValue) override;

private:
  TMenuItem* theClient;
};
