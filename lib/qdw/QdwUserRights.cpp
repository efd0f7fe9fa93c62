#include "lib/qdw/QdwUserRights.h"

#include "lib/qdw/QdwTypes.h"

void TQdwUserRights::SetVisibleRight(TQdwUserGroups aValue) {
  if (aValue == theVisibleRight) return;
  theVisibleRight = aValue;
  NotifyControl();
}

void TQdwUserRights::SetEnabledRight(TQdwUserGroups aValue) {
  if (aValue == theEnabledRight) return;
  theEnabledRight = aValue;
  NotifyControl();
}

void TQdwUserRights::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TQdwUserRights*>(aSource);
  if (!source) return TPersistent::Assign(aSource);
  theVisibleRight = source->theVisibleRight;
  theEnabledRight = source->theEnabledRight;
  NotifyControl();
}

void TQdwUserRights::NotifyControl() const {
  if (theControl) theControl->Perform(QDWM_RIGHTSCHANGED, 0, 0);
}

void TQdwUserProfile::SetGroup(TQdwUserGroup aValue) {
  if (aValue == theGroup) return;
  theGroup = aValue;
  Changed();
}

void TQdwUserProfile::SetName(const std::u16string& aValue) {
  if (aValue == theName) return;
  theName = aValue;
  Changed();
}

void TQdwUserProfile::SetLogin(const std::u16string& aValue) {
  if (aValue == theLogin) return;
  theLogin = aValue;
  Changed();
}

void TQdwUserProfile::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TQdwUserProfile*>(aSource);
  if (!source) return TPersistent::Assign(aSource);
  theGroup = source->theGroup;
  theName = source->theName;
  theLogin = source->theLogin;
  Changed();
}

void TQdwUserProfile::Changed() {
  if (OnProfileChange) OnProfileChange(this);
}
