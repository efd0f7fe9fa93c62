#include "lib/hx/HxAutoScalingForm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win/WinBase.h"

namespace {

struct TScaleState {
  float factor = 1.0f;
  std::vector<THxAutoScalingForm*> forms;
};

TScaleState& State() {
  static TScaleState state;
  return state;
}

// A density times the factor, rounded half to even, as a DPI the system can carry.
int32_t Scaled(int32_t aPPI) {
  const double value = std::nearbyint(static_cast<double>(aPPI) * State().factor);
  return static_cast<int32_t>(std::clamp(value, 1.0, 65535.0));
}

}  // namespace

THxAutoScalingForm::THxAutoScalingForm(TComponent* aOwner) : TForm(aOwner) {
  KeepLayout();
  State().forms.push_back(this);
}

THxAutoScalingForm::~THxAutoScalingForm() {
  auto& forms = State().forms;
  const auto it = std::find(forms.begin(), forms.end(), this);
  if (it != forms.end()) forms.erase(it);
}

void THxAutoScalingForm::KeepLayout() {
  theOrgWidth = Width();
  theOrgHeight = Height();
  theOrgPPI = PixelsPerInch();
}

void THxAutoScalingForm::Loaded() {
  TForm::Loaded();
  KeepLayout();
}

void THxAutoScalingForm::ApplyScale() {
  const int32_t current = PixelsPerInch();
  const win::RECT bounds{Left(), Top(), Left() + Width(), Top() + Height()};
  const int32_t target = Scaled(Screen()->MonitorFromRect(bounds).PixelsPerInch());
  if (target == current) return;
  if (OnBeforeMonitorDpiChanged) OnBeforeMonitorDpiChanged(this, current, target);
  ScaleForPPI(target);
  if (OnAfterMonitorDpiChanged) OnAfterMonitorDpiChanged(this, current, target);
}

void THxAutoScalingForm::DoShow() {
  ApplyScale();
  TForm::DoShow();
}

void THxAutoScalingForm::WndProc(TMessage& aMessage) {
  if (aMessage.Msg == WM_DPICHANGED) {
    const int32_t low = Scaled(static_cast<int32_t>(aMessage.WParam & 0xFFFF));
    const int32_t high = Scaled(static_cast<int32_t>((aMessage.WParam >> 16) & 0xFFFF));
    aMessage.WParam = static_cast<win::WPARAM>(high) << 16 | static_cast<win::WPARAM>(low);
    auto* rect = reinterpret_cast<win::RECT*>(aMessage.LParam);
    if (rect && !Sizeable() && theOrgPPI > 0) {
      rect->right = rect->left + win::MulDiv(theOrgWidth, high, theOrgPPI);
      rect->bottom = rect->top + win::MulDiv(theOrgHeight, low, theOrgPPI);
    }
  }
  TForm::WndProc(aMessage);
}

float HxGlobalScaleFactor() { return State().factor; }

void SetGlobalScaleFactor(float aFactor) {
  if (!std::isfinite(aFactor) || aFactor <= 0) throw EHxAutoScalingForm(u"Invalid scale factor!");
  if (aFactor == State().factor) return;
  State().factor = aFactor;
  // A form may go while another rescales; walk a copy.
  const std::vector<THxAutoScalingForm*> forms = State().forms;
  for (THxAutoScalingForm* form : forms)
    if (std::find(State().forms.begin(), State().forms.end(), form) != State().forms.end()) form->ApplyScale();
}
