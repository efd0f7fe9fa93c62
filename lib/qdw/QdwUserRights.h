#pragma once
// Who the user is and for which user groups a control is visible and enabled: the profile
// that the language manager owns and the rights that every language-aware control owns.

#include <cstdint>
#include <string>

#include "platform/rtl/Persistent.h"
#include "platform/rtl/Sets.h"
#include "platform/vcl/Controls.h"

enum class TQdwUserGroup : uint8_t {
  ugAdministrators,
  ugPriviligedUser,
  ugAdvancedUser,
  ugUser,
  ugGuest,
  ugBackupOperator,
  ugDataControler
};

// Bit n for group n.
using TQdwUserGroups = TSet<TQdwUserGroup>;
constexpr TQdwUserGroups kQdwAllUserGroups = TQdwUserGroups::FromBits(0x7F);

// The groups for which a control is visible and may be enabled. Each change reaches the
// control at once as QDWM_RIGHTSCHANGED.
class TQdwUserRights : public TPersistent {
public:
  TQdwUserRights(TControl* aControl, TQdwUserGroups aVisibleRight, TQdwUserGroups aEnabledRight)
      : theControl(aControl), theVisibleRight(aVisibleRight), theEnabledRight(aEnabledRight) {}

  TQdwUserGroups VisibleRight() const { return theVisibleRight; }
  void SetVisibleRight(TQdwUserGroups aValue);
  TQdwUserGroups EnabledRight() const { return theEnabledRight; }
  void SetEnabledRight(TQdwUserGroups aValue);
  // From other rights: both sets, and the control is told once, changed or not.
  void Assign(const TPersistent* aSource) override;

private:
  void NotifyControl() const;

  TControl* theControl;
  TQdwUserGroups theVisibleRight;
  TQdwUserGroups theEnabledRight;
};

// Also an object, so that it can be the sender of its change event.
class TQdwUserProfile : public TPersistent, public TObject {
public:
  TQdwUserGroup Group() const { return theGroup; }
  void SetGroup(TQdwUserGroup aValue);
  const std::u16string& Name() const { return theName; }
  void SetName(const std::u16string& aValue);
  const std::u16string& Login() const { return theLogin; }
  void SetLogin(const std::u16string& aValue);
  // From another profile: group, name and login, and one OnProfileChange, changed or not.
  void Assign(const TPersistent* aSource) override;

  // Raised after every change (Sender = the profile).
  TNotifyEvent OnProfileChange;

private:
  void Changed();

  TQdwUserGroup theGroup = TQdwUserGroup::ugGuest;
  std::u16string theName;
  std::u16string theLogin;
};
