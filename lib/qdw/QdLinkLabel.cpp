#include "lib/qdw/QdLinkLabel.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Shell.h"

namespace {

constexpr int SW_SHOWNORMAL = 1;

bool Holds(const std::u16string& aText, std::u16string_view aPart) { return aText.find(aPart) != std::u16string::npos; }

}  // namespace

TQdLinkLabel::TQdLinkLabel(TComponent* aOwner) : TCustomControl(aOwner) {
  SetControlStyle(csSetCaption);
  SetBounds(0, 0, 100, 20);
  Font().SetStyle({TFontStyle::fsUnderline});
  Font().SetColor(clBlue);
}

void TQdLinkLabel::SetAlignment(TAlignment aValue) {
  if (aValue == theAlignment) return;
  theAlignment = aValue;
  Invalidate();
}

void TQdLinkLabel::SetLayout(TTextLayout aValue) {
  if (aValue == theLayout) return;
  theLayout = aValue;
  Invalidate();
}

void TQdLinkLabel::SetPressedColor(TColor aValue) {
  if (aValue == thePressedColor) return;
  thePressedColor = aValue;
  Invalidate();
}

void TQdLinkLabel::SetMargin(int32_t aValue) {
  if (aValue == theMargin) return;
  theMargin = aValue;
  AdjustSize();
}

void TQdLinkLabel::Loaded() {
  TCustomControl::Loaded();
  AdjustSize();
}

// ---- Size and paint ----

void TQdLinkLabel::AdjustSize() {
  if (Loading() || !AutoSize() || !Parent()) return;
  Canvas().SetFont(Font());
  const int32_t width = Canvas().TextWidth(Caption()) + 2 * theMargin;
  const int32_t height = Canvas().TextHeight(Caption()) + 2 * theMargin;
  const int32_t left = theAlignment == TAlignment::taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

void TQdLinkLabel::Paint() {
  Canvas().SetFont(Font());
  Canvas().SetBrushColor(Color());
  if ((theMouseBtnDown && theMouseIn) || theSpaceDown) Canvas().Font().SetColor(thePressedColor);
  const int32_t textWidth = Canvas().TextWidth(Caption());
  const int32_t textHeight = Canvas().TextHeight(Caption());
  int32_t x = theMargin;
  if (theAlignment == TAlignment::taRightJustify) x = Width() - textWidth - theMargin;
  if (theAlignment == TAlignment::taCenter) x = (Width() - textWidth) / 2;
  int32_t y = theMargin;
  if (theLayout == TTextLayout::tlBottom) y = Height() - textHeight - theMargin;
  if (theLayout == TTextLayout::tlCenter) y = (Height() - textHeight) / 2;
  Canvas().TextOut(x, y, Caption());
  theTextRect = win::RECT{x - theMargin, y - theMargin, x + textWidth + theMargin, y + textHeight + theMargin};
  if (Focused()) Canvas().DrawFocusRect(theTextRect);
}

bool TQdLinkLabel::InText(int32_t aX, int32_t aY) const {
  return aX >= theTextRect.left && aX < theTextRect.right && aY >= theTextRect.top && aY < theTextRect.bottom;
}

// ---- Click ----

std::u16string TQdLinkLabel::Target() const {
  switch (theLinkType) {
    case TQdLinkType::ltHTML:
      return Holds(theLink, u"http:") || Holds(theLink, u"https:") ? theLink : u"http:\\\\" + theLink;
    case TQdLinkType::ltEMAIL: return Holds(theLink, u"mailto:") ? theLink : u"mailto:" + theLink;
    case TQdLinkType::ltFILE: return Holds(theLink, u"file:") ? theLink : u"file:\\\\" + theLink;
    case TQdLinkType::ltOTHER: return theLink;
    case TQdLinkType::ltStandard: break;
  }
  throw Exception(u"Unknown link type!");
}

void TQdLinkLabel::Click() {
  if (theLinkType == TQdLinkType::ltStandard) return TCustomControl::Click();
  win::ShellExecuteW(nullptr, u"", Target(), u"", u"", SW_SHOWNORMAL);
}

// ---- Mouse and keys ----

void TQdLinkLabel::MouseDown(TMouseButton, TShiftState, int32_t aX, int32_t aY) {
  if (theMouseBtnDown || theSpaceDown || !InText(aX, aY)) return;
  theMouseBtnDown = true;
  theMouseIn = true;
  if (Focused())
    Invalidate();
  else
    SetFocus();
  SetCaptureControl(this);
}

void TQdLinkLabel::MouseMove(TShiftState, int32_t aX, int32_t aY) {
  if (!theMouseBtnDown || theSpaceDown) return;
  const bool inside = InText(aX, aY);
  if (inside == theMouseIn) return;
  theMouseIn = inside;
  Invalidate();
}

void TQdLinkLabel::MouseUp(TMouseButton, TShiftState, int32_t aX, int32_t aY) {
  if (!theMouseBtnDown || theSpaceDown) return;
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  theMouseBtnDown = false;
  Invalidate();
  if (InText(aX, aY)) Click();
}

void TQdLinkLabel::KeyDown(uint16_t& aKey, TShiftState) {
  if (theMouseBtnDown) return;
  if (aKey == VK_RETURN) {
    theSpaceDown = false;
    Invalidate();
    Click();
  } else if (aKey == VK_SPACE) {
    if (theSpaceDown) return;
    theSpaceDown = true;
    Invalidate();
  } else {
    theSpaceDown = false;
    Invalidate();
  }
}

void TQdLinkLabel::KeyUp(uint16_t& aKey, TShiftState) {
  if (theMouseBtnDown || !theSpaceDown) return;
  theMouseBtnDown = false;
  theSpaceDown = false;
  Invalidate();
  if (aKey == VK_SPACE) Click();
}

// ---- Messages ----

void TQdLinkLabel::WndProc(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case WM_SETCURSOR: {
      win::POINT point = Mouse()->CursorPos;
      const win::POINT origin = ClientOrigin();
      if (InText(point.x - origin.x, point.y - origin.y)) {
        Mouse()->Cursor = crHandPoint;
        aMessage.Result = 1;
        return;
      }
      break;
    }
    case WM_SETFOCUS: Invalidate(); break;
    case WM_KILLFOCUS:
      theMouseBtnDown = false;
      theSpaceDown = false;
      Invalidate();
      break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED: AdjustSize(); break;
    default: break;
  }
  TCustomControl::WndProc(aMessage);
}
