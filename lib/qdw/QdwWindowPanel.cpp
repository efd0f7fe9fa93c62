#include "lib/qdw/QdwWindowPanel.h"

#include <vector>

#include "lib/qdw/QdwMain.h"
#include "platform/vcl/Themes.h"

namespace {

// Each pack control among aOwner's components, in component order.
std::vector<TControl*> PackControls(TComponent* aOwner) {
  std::vector<TControl*> controls;
  if (!aOwner) return controls;
  for (int i = 0; i < aOwner->ComponentCount(); ++i)
    if (IsQdwControl(aOwner->Components(i))) controls.push_back(static_cast<TControl*>(aOwner->Components(i)));
  return controls;
}

}  // namespace

TKeyEvent TQdwCustomWindowPanel::KeyHandler(TQdwCustomWindowPanel* aPanel) {
  return TKeyEvent::Of<&TQdwCustomWindowPanel::FormKeyDown>(aPanel);
}

// ---- Lifecycle ----

TQdwCustomWindowPanel::TQdwCustomWindowPanel(TComponent* aOwner) : TCustomControl(aOwner) {
  TControlStyle style = csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks | csReplicatable;
  if (themes::StyleServicesEnabled()) style &= ~csOpaque;
  SetControlStyle(style);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

TQdwCustomWindowPanel::~TQdwCustomWindowPanel() {
  Destroying();
  if (TForm* form = OwnerForm(); form && form->OnKeyDown == KeyHandler(this)) form->OnKeyDown = theOldKeyEvent;
  SetQdwMain(nullptr);
}

void TQdwCustomWindowPanel::Loaded() {
  TCustomControl::Loaded();
  HookFormKeys();
  if (!theQdwMain) {
    const std::u16string owner = Owner() ? Owner()->Name() : std::u16string();
    throw EQdwError(u"Property QdwMain in \"" + Name() + u"\" component of the \"" + owner +
                    u"\" window is not assigned!");
  }
  UpdateLanguage();
}

TForm* TQdwCustomWindowPanel::OwnerForm() const {
  TComponent* owner = Owner();
  if (!owner || owner->IsDestroying()) return nullptr;
  if (auto* form = dynamic_cast<TForm*>(owner)) return form;
  auto* control = dynamic_cast<TControl*>(owner);
  return control ? GetParentForm(control) : nullptr;
}

void TQdwCustomWindowPanel::HookFormKeys() {
  TForm* form = OwnerForm();
  if (!form) return;
  form->SetKeyPreview(true);
  // Another panel of the form hooked it already.
  if (form->OnKeyDown && form->OnKeyDown.SameCode(KeyHandler(nullptr))) return;
  theOldKeyEvent = form->OnKeyDown;
  form->OnKeyDown = KeyHandler(this);
}

void TQdwCustomWindowPanel::Notification(TComponent* aComponent, TOperation aOperation) {
  TCustomControl::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == theQdwMain) theQdwMain = nullptr;
}

// ---- State, keys and texts ----

void TQdwCustomWindowPanel::SetQdwMain(TQdwLanguageManager* aValue) {
  if (aValue == theQdwMain) return;
  if (theQdwMain) theQdwMain->RemoveFreeNotification(this);
  theQdwMain = aValue;
  if (!theQdwMain) return;
  theQdwMain->FreeNotification(this);
  theQdwMain->SetUserProfile(theQdwMain->UserProfile());
}

void TQdwCustomWindowPanel::SetState(TQdwWindowState aValue) {
  if (aValue == theState) return;
  if (theStateChanging) throw EQdwError(u"State is already changing!");
  theStateChanging = true;
  theState = aValue;
  try {
    for (TControl* control : PackControls(Owner())) control->Perform(QDWM_STATECHANGED, 0, 0);
  } catch (...) {
    theStateChanging = false;
    throw;
  }
  theStateChanging = false;
  RebuildKeyText();
  DoStateChange();
}

void TQdwCustomWindowPanel::FormKeyDown(TObject* aSender, uint16_t& aKey, TShiftState aShift) {
  std::vector<TControl*> receivers;
  for (TControl* control : PackControls(Owner()))
    if (control->Enabled() && control->Visible()) receivers.push_back(control);
  for (TControl* control : receivers) control->Perform(QDWM_KEYDOWN, aKey, static_cast<win::LPARAM>(aShift & 0xFFFF));
  if (theOldKeyEvent) theOldKeyEvent(aSender, aKey, aShift);
}

void TQdwCustomWindowPanel::RebuildKeyText() {
  TForm* form = OwnerForm();
  if (!form) return;
  std::u16string text;
  for (TControl* control : PackControls(form))
    QdwAppendKeyText(control, text);
  DoKeyTextChange(text);
}

void TQdwCustomWindowPanel::UpdateLanguage() {
  if (!Loading() && OnUpdateLanguage) OnUpdateLanguage(this);
}

void TQdwCustomWindowPanel::DoStateChange() {
  if (OnStateChange) OnStateChange(this);
}

void TQdwCustomWindowPanel::DoKeyTextChange(const std::u16string& aText) {
  if (OnKeyTextChange) OnKeyTextChange(this, aText);
}

void TQdwCustomWindowPanel::DoResize() {
  if (OnResize) OnResize(this);
}

// ---- Look ----

void TQdwCustomWindowPanel::LookChanged() {
  Realign();
  Invalidate();
}

void TQdwCustomWindowPanel::SetBevelInner(TBevelCut aValue) {
  theBevelInner = aValue;
  LookChanged();
}

void TQdwCustomWindowPanel::SetBevelOuter(TBevelCut aValue) {
  theBevelOuter = aValue;
  LookChanged();
}

void TQdwCustomWindowPanel::SetBevelWidth(int32_t aValue) {
  theBevelWidth = aValue < 1 ? 1 : aValue;
  LookChanged();
}

void TQdwCustomWindowPanel::SetBorderWidth(int32_t aValue) {
  theBorderWidth = aValue < 0 ? 0 : aValue;
  theDefBorderWidth = theBorderWidth;
  LookChanged();
}

void TQdwCustomWindowPanel::SetBorderStyle(TBorderStyle aValue) {
  if (aValue == theBorderStyle) return;
  theBorderStyle = aValue;
  RecreateWnd();
}

void TQdwCustomWindowPanel::SetCtl3D(bool aValue) {
  if (aValue == theCtl3D) return;
  theCtl3D = aValue;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

int32_t TQdwCustomWindowPanel::FrameWidth() const {
  int32_t frame = theBorderWidth;
  if (theBevelOuter != TBevelCut::bvNone) frame += theBevelWidth;
  if (theBevelInner != TBevelCut::bvNone) frame += theBevelWidth;
  return frame;
}

void TQdwCustomWindowPanel::AdjustClientRect(win::RECT& aRect) const {
  const int32_t frame = FrameWidth();
  aRect = win::RECT{aRect.left + frame, aRect.top + frame, aRect.right - frame, aRect.bottom - frame};
}

void TQdwCustomWindowPanel::Paint() {
  win::RECT rect = ClientRect();
  for (TBevelCut bevel : {theBevelOuter, theBevelInner}) {
    if (bevel == TBevelCut::bvNone) continue;
    const bool lowered = bevel == TBevelCut::bvLowered;
    Canvas().Frame3D(rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                     theBevelWidth);
  }
  if (themes::StyleServicesEnabled()) return;
  Canvas().SetBrushColor(Color());
  Canvas().FillRect(rect);
}

void TQdwCustomWindowPanel::CreateParams(TCreateParams& aParams) const {
  if (theBorderStyle == TBorderStyle::bsSingle) {
    if (theCtl3D)
      aParams.ExStyle |= WS_EX_CLIENTEDGE;
    else
      aParams.Style |= WS_BORDER;
  }
  aParams.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

// ---- Messages ----

void TQdwCustomWindowPanel::WndProc(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case QDWM_KEYTEXTCHANGED:
      if (!theStateChanging) RebuildKeyText();
      return;
    case QDWM_CONTROLCHANGE:
      if (OnControlChange) OnControlChange(this);
      RebuildKeyText();
      return;
    case QDWM_UPDATELANGUAGE: UpdateLanguage(); return;
    case CM_CTL3DCHANGED:
      if (theBorderStyle == TBorderStyle::bsSingle) RecreateWnd();
      break;
    case CM_ISTOOLCONTROL: aMessage.Result = theLocked ? 0 : 1; return;
    case WM_WINDOWPOSCHANGED: WindowPosChanged(aMessage); return;
    case WM_ERASEBKGND: EraseBackground(aMessage); return;
    case WM_PRINTCLIENT:
      if ((aMessage.LParam & PRF_CHECKVISIBLE) && !Visible()) break;
      Paint();
      for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TCustomControl*>(Controls(i)))
          child->PaintNow();
        else if (auto* graphic = dynamic_cast<TGraphicControl*>(Controls(i)))
          graphic->PaintNow();
      return;
    default: break;
  }
  TCustomControl::WndProc(aMessage);
}

void TQdwCustomWindowPanel::WindowPosChanged(TMessage& aMessage) {
  const auto& bounds = *reinterpret_cast<const win::RECT*>(aMessage.LParam);
  if (theFullRepaint) {
    Invalidate();
  } else {
    const int32_t frame = FrameWidth();
    if (frame > 0) {
      if (bounds.right - bounds.left != Width())
        InvalidateRect(win::RECT{Width() - frame - 1, 0, Width(), Height()}, true);
      if (bounds.bottom - bounds.top != Height())
        InvalidateRect(win::RECT{0, Height() - frame - 1, Width(), Height()}, true);
    }
  }
  TCustomControl::WndProc(aMessage);
  if (!Loading()) DoResize();
}

void TQdwCustomWindowPanel::EraseBackground(TMessage& aMessage) {
  if (themes::StyleServicesEnabled() && Parent()) {
    themes::DrawThemeParentBackground(this, Canvas(), ClientRect());
  } else if (!DoubleBuffered() || aMessage.WParam == static_cast<win::WPARAM>(aMessage.LParam)) {
    Canvas().SetBrushColor(Color());
    Canvas().FillRect(ClientRect());
  }
  aMessage.Result = 1;
}
