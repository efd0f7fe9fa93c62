#include "lib/qdw/QdPictureButton.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace {

constexpr TShiftState kShiftKeys = ssShift | ssAlt | ssCtrl;

int32_t RoundHalfEven(double aValue) { return static_cast<int32_t>(std::nearbyint(aValue)); }

win::LPARAM PointParam(int32_t aX, int32_t aY) {
  return static_cast<win::LPARAM>((static_cast<uint32_t>(aY & 0xFFFF) << 16) | static_cast<uint32_t>(aX & 0xFFFF));
}

}  // namespace

win::RECT QdPictureRect(int32_t aClientWidth, int32_t aClientHeight, int32_t aPictureWidth, int32_t aPictureHeight,
                        bool aStretch, bool aProportional, bool aCenter) {
  int32_t w = aPictureWidth;
  int32_t h = aPictureHeight;
  if (aStretch) {
    const bool zeroSide = aClientWidth == 0 || aClientHeight == 0 || aPictureWidth == 0 || aPictureHeight == 0;
    if (!aProportional || zeroSide) {
      w = aClientWidth;
      h = aClientHeight;
    } else if (static_cast<double>(aClientHeight) / aClientWidth <
               static_cast<double>(aPictureHeight) / aPictureWidth) {
      h = aClientHeight;
      w = RoundHalfEven(static_cast<double>(aClientHeight) * aPictureWidth / aPictureHeight);
    } else {
      w = aClientWidth;
      h = RoundHalfEven(static_cast<double>(aClientWidth) * aPictureHeight / aPictureWidth);
    }
  }
  const int32_t left = aCenter ? (aClientWidth - w) / 2 : 0;
  const int32_t top = aCenter ? (aClientHeight - h) / 2 : 0;
  return win::RECT{left, top, left + w, top + h};
}

// ---- Lifecycle ----

TQdPictureButton::TQdPictureButton(TComponent* aOwner) : TCustomControl(aOwner) {
  SetControlStyle((ControlStyle() & ~(csCaptureMouse | csDoubleClicks)) | csReplicatable);
  for (auto& picture : thePictures) {
    picture = std::make_unique<TPicture>();
    picture->OnChange = TNotifyEvent::Of<&TQdPictureButton::PictureChanged>(this);
  }
  thePicture = thePictures[1].get();
  SetBounds(0, 0, 105, 105);
}

TQdPictureButton::~TQdPictureButton() {
  Destroying();
  thePicture = nullptr;
  SetRegion(nullptr);
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
}

void TQdPictureButton::Loaded() {
  TCustomControl::Loaded();
  if (theGroupIndex != 0) {
    const bool loaded = theDown;
    theDown = !loaded;
    SetDown(loaded);
  }
  UpdatePicture();
}

void TQdPictureButton::CreateWnd() {
  win::TRACKMOUSEEVENT track;
  track.dwFlags = win::TME_LEAVE | win::TME_HOVER;
  track.hwndTrack = Handle();
  win::TrackMouseEvent(&track);
  theActive = theDefault;
  theCanClick = true;
}

// ---- Pictures ----

TQdButtonState TQdPictureButton::GetState() const {
  TQdButtonState state;
  state.Down = theDown || (theMouseDown && theMouseIn) || theSpaceDown;
  state.Pressed = theMouseDown || theSpaceDown;
  state.Hovered = theMouseIn;
  state.Focused = Focused();
  state.Active = theActive;
  state.Enabled = Enabled();
  return state;
}

void TQdPictureButton::ClearAllPictures() {
  for (auto& picture : thePictures) picture->Clear();
  Invalidate();
}

void TQdPictureButton::UpdatePicture() {
  const TQdButtonState state = GetState();
  thePicture = thePictures[static_cast<size_t>(state.Index())].get();
  if (AutoSize() && thePicture->Width() > 0 && thePicture->Height() > 0)
    SetBounds(Left(), Top(), thePicture->Width(), thePicture->Height());
  if (theUseWindowRegion) SetRegion(GetRegion(state));
  InvalidateRect(ClientRect(), false);
}

themes::HRGN TQdPictureButton::GetRegion(const TQdButtonState&) { return nullptr; }

void TQdPictureButton::SetRegion(themes::HRGN aRegion) {
  if (theCurrentRegion) themes::DeleteObject(theCurrentRegion);
  theCurrentRegion = aRegion;
}

void TQdPictureButton::NeedPicture() {
  if (!thePicture || !thePicture->Empty() || !OnNeedPicture) return;
  const TQdButtonState state = GetState();
  thePictureLocked = true;
  try {
    OnNeedPicture(this, thePicture, state.Down, state.Pressed, state.Hovered, state.Focused, state.Active,
                  state.Enabled);
  } catch (...) {
    thePictureLocked = false;
    throw;
  }
  thePictureLocked = false;
}

void TQdPictureButton::PictureChanged(TObject* aSender) {
  if (IsDestroying() || aSender != thePicture || thePictureLocked) return;
  if (AutoSize()) AdjustSize();
  Invalidate();
}

void TQdPictureButton::AdjustSize() {
  if (Loading() || !thePicture) return;
  if (thePicture->Width() >= 1 && thePicture->Height() >= 1)
    SetBounds(Left(), Top(), thePicture->Width(), thePicture->Height());
}

void TQdPictureButton::Paint() {
  if (Loading() || IsDestroying() || !HandleAllocated()) return;
  NeedPicture();
  const win::RECT drawn =
      QdPictureRect(Width(), Height(), thePicture->Width(), thePicture->Height(), theStretch, theProportional, theCenter);
  const std::string index = std::to_string(GetState().Index());
  const TBitmap32* bitmap = thePicture->Bitmap32();
  Canvas().StretchDraw(drawn, bitmap ? bitmap->Pixels().data() : nullptr, bitmap ? bitmap->Width() : 0,
                       bitmap ? bitmap->Height() : 0, u"picture " + std::u16string(index.begin(), index.end()));
  FillOutside(drawn);
}

void TQdPictureButton::FillOutside(const win::RECT& aDrawn) {
  Canvas().SetBrushColor(Color());
  const int32_t w = Width();
  const int32_t h = Height();
  const int32_t left = std::max(0, std::min(aDrawn.left, w));
  const int32_t right = std::max(left, std::min(aDrawn.right, w));
  const int32_t top = std::max(0, std::min(aDrawn.top, h));
  const int32_t bottom = std::max(top, std::min(aDrawn.bottom, h));
  const win::RECT parts[] = {{0, 0, left, h}, {right, 0, w, h}, {left, 0, right, top}, {left, bottom, right, h}};
  for (const win::RECT& part : parts)
    if (part.right > part.left && part.bottom > part.top) Canvas().FillRect(part);
}

// ---- Setters ----

void TQdPictureButton::SetStretch(bool aValue) {
  if (aValue == theStretch) return;
  theStretch = aValue;
  InvalidateRect(ClientRect(), false);
}

void TQdPictureButton::SetCenter(bool aValue) {
  if (aValue == theCenter) return;
  theCenter = aValue;
  InvalidateRect(ClientRect(), false);
}

void TQdPictureButton::SetProportional(bool aValue) {
  if (aValue == theProportional) return;
  theProportional = aValue;
  InvalidateRect(ClientRect(), false);
}

void TQdPictureButton::SetDefault(bool aValue) {
  theDefault = aValue;
  if (!HandleAllocated()) return;
  if (TForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(form->ActiveControl()));
}

bool TQdPictureButton::AnyDownInGroup() const { return FirstDownInGroup() != nullptr; }

TQdPictureButton* TQdPictureButton::FirstDownInGroup() const {
  if (!Owner()) return theDown ? const_cast<TQdPictureButton*>(this) : nullptr;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* button = dynamic_cast<TQdPictureButton*>(Owner()->Components(i));
    if (button && button->theGroupIndex == theGroupIndex && button->theDown) return button;
  }
  return nullptr;
}

void TQdPictureButton::SetDown(bool aValue) {
  if (Loading()) {
    theDown = aValue;
    return;
  }
  if (theGroupIndex == 0 || aValue == theDown) return;
  if (aValue) {
    TQdPictureButton* other = FirstDownInGroup();
    theDown = true;
    if (other && other != this) other->SetDown(false);
  } else {
    theDown = false;
    if (!AnyDownInGroup() && !theAllowAllUp) theDown = true;
  }
  DoDownChanging();
  UpdatePicture();
}

void TQdPictureButton::DoDownChanging() {
  if (OnDownChanging) OnDownChanging(this, theDown);
}

void TQdPictureButton::SetGroupIndex(int32_t aValue) {
  if (Loading()) {
    theGroupIndex = aValue;
    return;
  }
  if (aValue == theGroupIndex) return;
  theGroupIndex = aValue;
  if (aValue != 0) {
    if (!theAllowAllUp && !AnyDownInGroup()) SetDown(true);
  } else {
    theDown = false;
    UpdatePicture();
  }
}

void TQdPictureButton::SetAllowAllUp(bool aValue) {
  if (Loading()) {
    theAllowAllUp = aValue;
    return;
  }
  if (aValue == theAllowAllUp) return;
  theAllowAllUp = aValue;
  if (theGroupIndex != 0 && !aValue && !AnyDownInGroup()) SetDown(true);
}

void TQdPictureButton::SetHovered(bool aValue) {
  if (aValue == theMouseIn) return;
  theMouseIn = aValue;
  UpdatePicture();
}

void TQdPictureButton::SetUseWindowRegion(bool aValue) {
  if (aValue == theUseWindowRegion) return;
  theUseWindowRegion = aValue;
  if (aValue || !theCurrentRegion)
    UpdatePicture();
  else
    SetRegion(nullptr);
}

// ---- Click, mouse and keys ----

void TQdPictureButton::Click() {
  if (theCanClick && !theMouseDown && !theSpaceDown) TCustomControl::Click();
}

void TQdPictureButton::ReleaseCapture() {
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
}

void TQdPictureButton::MouseDown(TMouseButton aButton, TShiftState aShift, int32_t, int32_t) {
  if (aButton != TMouseButton::mbLeft || aShift != ssLeft || theMouseDown || theSpaceDown) return;
  theMouseDown = true;
  TakeCapture();
  if (TabStop() && !Focused()) SetFocus();
  UpdatePicture();
}

void TQdPictureButton::MouseMove(TShiftState aShift, int32_t aX, int32_t aY) {
  if (theSpaceDown) return;
  const bool inside = aX >= 0 && aX < Width() && aY >= 0 && aY < Height();
  if (inside != theMouseIn) {
    theMouseIn = inside;
    UpdatePicture();
    if (OnMouseHover) OnMouseHover(this, aShift, aX, aY);
  }
  if (theMouseTracking || !HandleAllocated()) return;
  win::TRACKMOUSEEVENT track;
  track.dwFlags = win::TME_LEAVE;
  track.hwndTrack = Handle();
  theMouseTracking = win::TrackMouseEvent(&track);
}

void TQdPictureButton::MouseUp(TMouseButton aButton, TShiftState, int32_t aX, int32_t aY) {
  if (aButton != TMouseButton::mbLeft || !theMouseDown || theSpaceDown) return;
  ReleaseCapture();
  theMouseDown = false;
  if (aX >= 0 && aX < Width() && aY >= 0 && aY < Height()) {
    const bool was = theDown;
    SetDown(!(theDown && theAllowUp));
    if (theDown == was) UpdatePicture();
    Click();
  } else {
    UpdatePicture();
  }
}

void TQdPictureButton::KeyDown(uint16_t& aKey, TShiftState) {
  if (theMouseDown) return;
  if (aKey == VK_RETURN) {
    theSpaceDown = false;
    ReleaseCapture();
    if (theDown && theGroupIndex == 0) {
      Click();
    } else if (theAllowUp && (theDown || theGroupIndex == 0)) {
      theDown = false;
      UpdatePicture();
      Click();
    } else {
      theDown = false;
      SetDown(true);
      Click();
    }
  } else if (aKey == VK_SPACE) {
    if (theSpaceDown) return;
    if (theDown && !theAllowAllUp) {
      Click();
    } else {
      TakeCapture();
      theSpaceDown = true;
      UpdatePicture();
    }
  } else if (theSpaceDown) {
    theSpaceDown = false;
    ReleaseCapture();
    UpdatePicture();
  }
}

void TQdPictureButton::KeyUp(uint16_t& aKey, TShiftState) {
  if (theMouseDown || !theSpaceDown) return;
  ReleaseCapture();
  theMouseDown = false;
  theSpaceDown = false;
  if (aKey != VK_SPACE) {
    UpdatePicture();
    return;
  }
  if (theAllowUp && (theDown || theGroupIndex == 0)) {
    theDown = false;
    UpdatePicture();
  } else {
    theDown = false;
    SetDown(true);
  }
  Click();
}

// ---- Messages ----

void TQdPictureButton::WndProc(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case CM_DIALOGKEY: DialogKey(aMessage); return;
    case CM_DIALOGCHAR: DialogChar(aMessage); return;
    case CM_FOCUSCHANGED: FocusChanged(aMessage); break;
    case CM_ENABLEDCHANGED:
      TCustomControl::WndProc(aMessage);
      EnabledChanged();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
      TCustomControl::WndProc(aMessage);
      UpdatePicture();
      return;
    case WM_MOUSEMOVE:
      MouseMove(static_cast<TShiftState>(aMessage.WParam), static_cast<int16_t>(aMessage.LParam & 0xFFFF),
                static_cast<int16_t>((aMessage.LParam >> 16) & 0xFFFF));
      return;
    case WM_MOUSELEAVE:
      if (theMouseIn) {
        theMouseIn = false;
        UpdatePicture();
        if (OnMouseLeave) OnMouseLeave(this);
      }
      theMouseTracking = false;
      aMessage.Result = 1;
      return;
    case WM_ERASEBKGND: aMessage.Result = 1; return;
    default: break;
  }
  TCustomControl::WndProc(aMessage);
}

void TQdPictureButton::DialogKey(TMessage& aMessage) {
  const bool key = (aMessage.WParam == VK_RETURN && theActive) || (aMessage.WParam == VK_ESCAPE && theCancel);
  if (key && (aMessage.LParam & kShiftKeys) == 0 && CanFocus()) {
    Click();
    aMessage.Result = 1;
    return;
  }
  TCustomControl::WndProc(aMessage);
}

void TQdPictureButton::DialogChar(TMessage& aMessage) {
  if (!IsAccel(static_cast<char16_t>(aMessage.WParam), Caption()) || !CanFocus()) {
    TCustomControl::WndProc(aMessage);
    return;
  }
  if (theGroupIndex != 0) {
    if (!theDown)
      SetDown(true);
    else if (theAllowAllUp && theAllowUp)
      SetDown(false);
  }
  Click();
  aMessage.Result = 1;
}

void TQdPictureButton::FocusChanged(TMessage& aMessage) {
  auto* focused = reinterpret_cast<TWinControl*>(aMessage.LParam);
  const bool active = dynamic_cast<TQdPictureButton*>(focused) ? focused == this : theDefault;
  if (active == theActive) return;
  theActive = active;
  if (!Loading()) UpdatePicture();
}

void TQdPictureButton::EnabledChanged() {
  if (Enabled() && HandleAllocated()) {
    const win::POINT origin = ClientOrigin();
    const int32_t x = Mouse()->CursorPos.x - origin.x;
    const int32_t y = Mouse()->CursorPos.y - origin.y;
    if (x >= 0 && x < Width() && y >= 0 && y < Height()) {
      // Hovering starts over: a leave notice still queued is stale.
      std::vector<win::MSG> kept;
      for (win::MSG message; win::PeekMessage(&message, Handle(), win::PM_REMOVE);)
        if (message.message != WM_MOUSELEAVE) kept.push_back(message);
      for (const win::MSG& message : kept) win::PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
      theMouseIn = false;
      theMouseTracking = false;
      Perform(WM_MOUSEMOVE, 0, PointParam(x, y));
    }
  }
  UpdatePicture();
}
