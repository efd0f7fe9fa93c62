#include "platform/vcl/Controls.h"

#include <algorithm>
#include <map>

#include "platform/vcl/Actions.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace {

TControl* gCaptureControl = nullptr;

std::map<win::HWND, TWinControl*>& Windows() {
  static std::map<win::HWND, TWinControl*> theWindows;
  return theWindows;
}

}  // namespace

TMouse* Mouse() {
  static TMouse theMouse;
  return &theMouse;
}

TControl* GetCaptureControl() { return gCaptureControl; }
void SetCaptureControl(TControl* aControl) { gCaptureControl = aControl; }

void ProcessPostedMessages() {
  for (win::MSG message; win::PeekMessage(&message, nullptr, win::PM_REMOVE);)
    if (TWinControl* control = TWinControl::FindControl(message.hwnd))
      control->Perform(message.message, message.wParam, message.lParam);
}

// ---- TControl ----

TControl::TControl(TComponent* aOwner) : TComponent(aOwner) {}

TControl::~TControl() {
  Destroying();
  if (gCaptureControl == this) gCaptureControl = nullptr;
  theActionLink.reset();
  SetParent(nullptr);
}

win::LRESULT TControl::Perform(uint32_t aMsg, win::WPARAM aWParam, win::LPARAM aLParam) {
  TMessage message{aMsg, aWParam, aLParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED: Invalidate(); break;
    default: break;
  }
  aMessage.Result = 0;
}

void TControl::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
  const bool resized = aWidth != theWidth || aHeight != theHeight;
  theLeft = aLeft;
  theTop = aTop;
  theWidth = aWidth;
  theHeight = aHeight;
  if (resized) Perform(WM_SIZE, 0, 0);
}

win::POINT TControl::ClientOrigin() const {
  win::POINT origin{theLeft, theTop};
  for (const TWinControl* parent = theParent; parent; parent = parent->Parent()) {
    origin.x += parent->Left();
    origin.y += parent->Top();
  }
  return origin;
}

void TControl::SetParent(TWinControl* aParent) {
  if (aParent == theParent) return;
  if (theParent) theParent->RemoveControl(this);
  theParent = aParent;
  if (theParent) theParent->InsertControl(this);
}

void TControl::SetAlign(TAlign aAlign) {
  theAlign = aAlign;
  if (theParent) theParent->Realign();
}

void TControl::SetVisible(bool aVisible) {
  if (aVisible == theVisible) return;
  theVisible = aVisible;
  Perform(CM_VISIBLECHANGED, aVisible, 0);
}

void TControl::SetEnabled(bool aEnabled) {
  if (aEnabled == theEnabled) return;
  theEnabled = aEnabled;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetCaption(const std::u16string& aCaption) {
  if (aCaption == theCaption) return;
  theCaption = aCaption;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetFont(const TFont& aFont) {
  theFont = aFont;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor aColor) {
  if (aColor == theColor) return;
  theColor = aColor;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetAutoSize(bool aAutoSize) {
  if (aAutoSize == theAutoSize) return;
  theAutoSize = aAutoSize;
  if (aAutoSize) AdjustSize();
}

void TControl::Invalidate() { InvalidateRect(ClientRect(), true); }

void TControl::InvalidateRect(const win::RECT& aRect, bool aErase) { theInvalidations.push_back({aRect, aErase}); }

TBasicAction* TControl::Action() const { return theActionLink ? theActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* aAction) {
  if (!aAction) {
    if (TBasicAction* old = Action()) old->RemoveFreeNotification(this);
    theActionLink.reset();
    return;
  }
  if (!theActionLink) theActionLink = CreateActionLink();
  if (TBasicAction* old = Action()) old->RemoveFreeNotification(this);
  theActionLink->SetAction(aAction);
  aAction->FreeNotification(this);
  ActionChange(aAction, aAction->Loading());
}

std::unique_ptr<TBasicActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

void TControl::ActionChange(TObject* aSender, bool aCheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(aSender);
  if (!action) return;
  if (!aCheckDefaults || theCaption.empty() || theCaption == Name()) SetCaption(action->Caption());
  if (!aCheckDefaults || theEnabled) SetEnabled(action->Enabled());
  if (!aCheckDefaults || theHint.empty()) SetHint(action->Hint());
  if (!aCheckDefaults || theVisible) SetVisible(action->Visible());
}

void TControl::Notification(TComponent* aComponent, TOperation aOperation) {
  TComponent::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && theActionLink && aComponent == theActionLink->Action())
    theActionLink.reset();
}

void TControl::MouseDown(TMouseButton, TShiftState, int32_t, int32_t) {}
void TControl::MouseMove(TShiftState, int32_t, int32_t) {}
void TControl::MouseUp(TMouseButton, TShiftState, int32_t, int32_t) {}
void TControl::KeyDown(uint16_t&, TShiftState) {}
void TControl::KeyUp(uint16_t&, TShiftState) {}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
  else if (theActionLink)
    theActionLink->Execute();
}

bool TControl::IsAccel(char16_t aChar, const std::u16string& aCaption) {
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  for (size_t i = 0; i + 1 < aCaption.size(); ++i) {
    if (aCaption[i] != u'&') continue;
    if (aCaption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return upper(aCaption[i + 1]) == upper(aChar);
  }
  return false;
}

// ---- TWinControl ----

TWinControl::~TWinControl() {
  Destroying();
  if (TForm* form = GetParentForm(this)) form->ControlDestroyed(this);
  Screen()->ControlDestroyed(this);
  DestroyHandle();
  // Children stay with their owners; they only lose this parent.
  while (!theControls.empty()) theControls.back()->SetParent(nullptr);
}

win::HWND TWinControl::Handle() {
  if (!theHandle) CreateHandle();
  return theHandle;
}

void TWinControl::CreateHandle() {
  theParams = TCreateParams{};
  theParams.WindowClassStyle = CS_HREDRAW | CS_VREDRAW;
  CreateParams(theParams);
  win::HWND parentWindow = Parent() ? Parent()->Handle() : theParentWindow;
  theHandle = win::CreateFakeWindow((parentWindow ? win::WS_CHILD : 0) | theParams.Style, parentWindow,
                                    win::RECT{Left(), Top(), Left() + Width(), Top() + Height()});
  Windows()[theHandle] = this;
  CreateWnd();
}

void TWinControl::HandleNeeded() {
  Handle();
  for (TControl* control : std::vector<TControl*>(theControls))
    if (auto* child = dynamic_cast<TWinControl*>(control)) child->HandleNeeded();
}

void TWinControl::RecreateWnd() {
  if (!theHandle) return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::DestroyHandle() {
  if (!theHandle) return;
  for (TControl* control : std::vector<TControl*>(theControls))
    if (auto* child = dynamic_cast<TWinControl*>(control)) child->DestroyHandle();
  Perform(WM_DESTROY, 0, 0);
  Windows().erase(theHandle);
  win::DestroyWindow(theHandle);
  theHandle = nullptr;
}

TWinControl* TWinControl::FindControl(win::HWND aWindow) {
  const auto found = Windows().find(aWindow);
  return found != Windows().end() && win::IsWindow(aWindow) ? found->second : nullptr;
}

void TWinControl::SetParentWindow(win::HWND aParentWindow) {
  theParentWindow = aParentWindow;
  if (!theHandle) return;
  const int32_t style = win::GetWindowLong(theHandle, win::GWL_STYLE);
  win::SetWindowLong(theHandle, win::GWL_STYLE,
                     aParentWindow ? style | static_cast<int32_t>(win::WS_CHILD)
                                   : style & ~static_cast<int32_t>(win::WS_CHILD));
  win::SetParent(theHandle, aParentWindow);
}

void TWinControl::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
  const bool changed = aLeft != Left() || aTop != Top() || aWidth != Width() || aHeight != Height();
  if (changed && theHandle) {
    // The window hears of its new place before the control stores it, as a window does.
    win::RECT bounds{aLeft, aTop, aLeft + aWidth, aTop + aHeight};
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<win::LPARAM>(&bounds));
    win::MoveWindow(theHandle, bounds);
  }
  TControl::SetBounds(aLeft, aTop, aWidth, aHeight);
  if (changed) Realign();
}

void TWinControl::InsertControl(TControl* aControl) {
  theControls.push_back(aControl);
  if (theHandle)
    if (auto* child = dynamic_cast<TWinControl*>(aControl)) child->HandleNeeded();
  Realign();
}

void TWinControl::RemoveControl(TControl* aControl) {
  if (auto* child = dynamic_cast<TWinControl*>(aControl); child && !IsDestroying()) child->DestroyHandle();
  std::erase(theControls, aControl);
}

void TWinControl::Realign() {
  win::RECT client = ClientRect();
  AdjustClientRect(client);
  for (TControl* control : theControls)
    if (control->Align() == TAlign::alClient)
      control->SetBounds(client.left, client.top, client.right - client.left, client.bottom - client.top);
}

bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return Screen()->ActiveControl() == this; }

void TWinControl::SetFocus() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  if (auto* form = dynamic_cast<TForm*>(top))
    form->SetActiveControl(this);
  else
    Screen()->SetActiveControl(this);
}

void TWinControl::WndProc(TMessage& aMessage) {
  if (aMessage.Msg == CM_FOCUSCHANGED) {
    for (TControl* control : std::vector<TControl*>(theControls))
      control->Perform(aMessage.Msg, aMessage.WParam, aMessage.LParam);
    aMessage.Result = 0;
    return;
  }
  if (aMessage.Msg == CM_DIALOGKEY || aMessage.Msg == CM_DIALOGCHAR) {
    // The first child that takes the key ends the broadcast.
    for (TControl* control : std::vector<TControl*>(theControls)) {
      aMessage.Result = control->Perform(aMessage.Msg, aMessage.WParam, aMessage.LParam);
      if (aMessage.Result != 0) return;
    }
    return;
  }
  TControl::WndProc(aMessage);
}

// ---- TCustomLabel ----

TCustomLabel::TCustomLabel(TComponent* aOwner) : TGraphicControl(aOwner) {
  SetControlStyle(csReplicatable | csSetCaption | csOpaque);
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetFocusControl(TWinControl* aControl) {
  if (theFocusControl) theFocusControl->RemoveFreeNotification(this);
  theFocusControl = aControl;
  if (theFocusControl) theFocusControl->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* aComponent, TOperation aOperation) {
  TGraphicControl::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == theFocusControl) theFocusControl = nullptr;
}

void TCustomLabel::Paint() {
  Canvas().SetFont(Font());
  if (ControlStyle() & csOpaque) {
    Canvas().SetBrushColor(Color());
    Canvas().FillRect(ClientRect());
  }
  Canvas().SetBrushClear();
  Canvas().DrawText(Caption(), ClientRect(), theShowAccelChar ? 0 : win::DT_NOPREFIX);
}
