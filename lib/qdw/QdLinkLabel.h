#pragma once
// The pack's hyperlink: a focusable control that paints its caption underlined in blue,
// shows the hand cursor over the text, turns to PressedColor while held by mouse or space
// bar, and on a click opens its Link with the shell according to LinkType.

#include <cstdint>
#include <string>

#include "platform/vcl/Controls.h"

enum class TQdLinkType : uint8_t { ltHTML, ltEMAIL, ltFILE, ltOTHER, ltStandard };

class TQdLinkLabel : public TCustomControl {
public:
  explicit TQdLinkLabel(TComponent* aOwner);

  const std::u16string& Link() const { return theLink; }
  void SetLink(const std::u16string& aValue) { theLink = aValue; }
  TQdLinkType LinkType() const { return theLinkType; }
  void SetLinkType(TQdLinkType aValue) { theLinkType = aValue; }
  TAlignment Alignment() const { return theAlignment; }
  void SetAlignment(TAlignment aValue);
  TTextLayout Layout() const { return theLayout; }
  void SetLayout(TTextLayout aValue);
  TColor PressedColor() const { return thePressedColor; }
  void SetPressedColor(TColor aValue);
  int32_t Margin() const { return theMargin; }
  void SetMargin(int32_t aValue);
  // The text's rectangle with the margin, as last painted.
  const win::RECT& TextRect() const { return theTextRect; }

  // Opens the link by LinkType; ltStandard is the plain click. Raises "Unknown link type!"
  // for any other value.
  void Click() override;
  void Loaded() override;

  void MouseDown(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) override;
  void MouseMove(TShiftState aShift, int32_t aX, int32_t aY) override;
  void MouseUp(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) override;
  void KeyDown(uint16_t& aKey, TShiftState aShift) override;
  void KeyUp(uint16_t& aKey, TShiftState aShift) override;

protected:
  void Paint() override;
  void AdjustSize() override;
  void WndProc(TMessage& aMessage) override;

private:
  bool InText(int32_t aX, int32_t aY) const;
  // The target the shell opens for Link, by LinkType.
  std::u16string Target() const;

  std::u16string theLink;
  TAlignment theAlignment = TAlignment::taLeftJustify;
  TTextLayout theLayout = TTextLayout::tlTop;
  TQdLinkType theLinkType = TQdLinkType::ltStandard;
  TColor thePressedColor = clRed;
  int32_t theMargin = 2;
  bool theMouseBtnDown = false;
  bool theSpaceDown = false;
  bool theMouseIn = false;
  win::RECT theTextRect;
};
