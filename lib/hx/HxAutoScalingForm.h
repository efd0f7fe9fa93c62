#pragma once
// The base of every dialog: it keeps the size and pixel density it was laid out with and
// scales itself to the density of its monitor times one process-wide factor, when it is
// shown, when the factor changes, and when its monitor's density changes.

#include <cstdint>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

RK_DECLARE_EXCEPTION(EHxAutoScalingForm, Exception);

class THxAutoScalingForm : public TForm {
public:
  explicit THxAutoScalingForm(TComponent* aOwner);
  ~THxAutoScalingForm() override;

  // Takes the layout read by a form reader as the laid-out size and density.
  void Loaded() override;
  // Brings the form to its monitor's density times the scale factor.
  void ApplyScale();

  int32_t OrgWidth() const { return theOrgWidth; }
  int32_t OrgHeight() const { return theOrgHeight; }
  int32_t OrgPPI() const { return theOrgPPI; }

protected:
  // Scales before OnShow runs.
  void DoShow() override;
  // A fixed-size form returns to its laid-out size at the new density.
  void WndProc(TMessage& aMessage) override;

private:
  void KeepLayout();

  int32_t theOrgWidth = 0;
  int32_t theOrgHeight = 0;
  int32_t theOrgPPI = 0;
};

// 1.0 until changed.
float HxGlobalScaleFactor();
// A new factor rescales every live form, in creation order. Raises EHxAutoScalingForm
// "Invalid scale factor!" unless the factor is finite and above 0, changing nothing.
void SetGlobalScaleFactor(float aFactor);
