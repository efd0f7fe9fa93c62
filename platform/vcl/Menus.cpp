/*
 * Packs a key and its modifiers into one shortcut value, unpacks it again and spells it as text,
 * and ties menu items to actions. SetAction copies the caption of a TCustomAction into the item.
 * From then on TMenuActionLink passes on a new caption only while the two captions still match, so
 * an item given a different caption keeps it.
 */
#include "platform/vcl/Menus.h"

#include <string>

TShortCut ShortCut(uint16_t aKey, TShiftState aShift) {
  TShortCut result = aKey & 0xFF;
  if (aShift & ssShift) result |= scShift;
  if (aShift & ssCtrl) result |= scCtrl;
  if (aShift & ssAlt) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut aShortCut, uint16_t& aKey, TShiftState& aShift) {
  aKey = aShortCut & 0xFF;
  aShift = 0;
  if (aShortCut & scShift) aShift |= ssShift;
  if (aShortCut & scCtrl) aShift |= ssCtrl;
  if (aShortCut & scAlt) aShift |= ssAlt;
}

namespace {

std::u16string KeyName(uint16_t aKey) {
  switch (aKey) {
    case VK_BACK: return u"BkSp";
    case VK_TAB: return u"Tab";
    case VK_RETURN: return u"Enter";
    case VK_ESCAPE: return u"Esc";
    case VK_SPACE: return u"Space";
    case 0x21: return u"PgUp";
    case 0x22: return u"PgDn";
    case 0x23: return u"End";
    case 0x24: return u"Home";
    case 0x25: return u"Left";
    case 0x26: return u"Up";
    case 0x27: return u"Right";
    case 0x28: return u"Down";
    case 0x2D: return u"Ins";
    case 0x2E: return u"Del";
    default: break;
  }
  if ((aKey >= '0' && aKey <= '9') || (aKey >= 'A' && aKey <= 'Z')) return std::u16string(1, static_cast<char16_t>(aKey));
  if (aKey >= 0x70 && aKey <= 0x87) {
    // 0x70 - 0x6F gives F1, and 0x87 gives F24.
    const std::string name = "F" + std::to_string(aKey - 0x6F);
    return std::u16string(name.begin(), name.end());
  }
  return {};
}

}  // namespace

std::u16string ShortCutToText(TShortCut aShortCut) {
  const std::u16string name = KeyName(aShortCut & 0xFF);
  // A key without a name yields empty text, even with modifiers set.
  if (name.empty()) return {};
  std::u16string text;
  if (aShortCut & scShift) text += u"Shift+";
  if (aShortCut & scCtrl) text += u"Ctrl+";
  if (aShortCut & scAlt) text += u"Alt+";
  return text + name;
}

// The link holds a pointer to this item, so it goes first, while the other members still exist.
TMenuItem::~TMenuItem() { theLink.reset(); }

void TMenuItem::SetAction(TBasicAction* aAction) {
  if (!aAction) {
    theLink.reset();
    return;
  }
  if (!theLink) theLink = std::make_unique<TMenuActionLink>(this);
  theLink->SetAction(aAction);
  if (auto* action = dynamic_cast<TCustomAction*>(aAction)) theCaption = action->Caption();
}

bool TMenuActionLink::IsCaptionLinked() const {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  // Compares with the caption the action holds during the call, so SetCaption passes a new caption
  // on only if the action still has the old one then.
  return action && theClient->Caption() == action->Caption();
}

void TMenuActionLink::SetCaption(const std::u16string& aValue) {
  if (IsCaptionLinked()) theClient->SetCaption(aValue);
}
