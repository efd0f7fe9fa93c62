/*
 * Checks when a rights object sends its control a notice and when a user profile raises its change
 * event. A probe control counts notices in its window procedure, and a small object counts the
 * profile's events. Setting a value that is already there is silent in both classes, while Assign
 * reports even if nothing differs. Assigning one class to the other raises EConvertError.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/qdw/QdwTypes.h"
#include "lib/qdw/QdwUserRights.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts the QDWM_RIGHTSCHANGED it gets.
class TRightsProbe : public TControl {
public:
  using TControl::TControl;
  int Notices = 0;

protected:
  void WndProc(TMessage& aMessage) override {
    if (aMessage.Msg == QDWM_RIGHTSCHANGED) ++Notices;
    TControl::WndProc(aMessage);
  }
};

struct TCounter : TObject {
  int Count = 0;
  void Changed(TObject*) { ++Count; }
};

TEST(UserRights, OnlyChangesAndAssignsNotifyTheControl) {
  TRightsProbe control(nullptr);
  TQdwUserRights rights(&control, kQdwAllUserGroups, kQdwAllUserGroups);
  EXPECT_EQ(control.Notices, 0);
  rights.SetVisibleRight(kQdwAllUserGroups);
  rights.SetEnabledRight(kQdwAllUserGroups);
  EXPECT_EQ(control.Notices, 0);
  rights.SetVisibleRight({TQdwUserGroup::ugUser});
  EXPECT_EQ(control.Notices, 1);
  rights.SetEnabledRight({TQdwUserGroup::ugGuest});
  EXPECT_EQ(control.Notices, 2);

  // This one has no control and the same rights, so the third notice comes from the Assign itself,
  // not from a difference.
  TQdwUserRights equal(nullptr, rights.VisibleRight(), rights.EnabledRight());
  rights.Assign(&equal);
  EXPECT_EQ(control.Notices, 3);
  // 127 is the seven low bits set.
  EXPECT_EQ(kQdwAllUserGroups.Bits(), 127);
}

TEST(UserRights, ProfileRaisesItsEventOnChangesAndOnEveryAssign) {
  TQdwUserProfile profile;
  TCounter counter;
  profile.OnProfileChange = TNotifyEvent::Of<&TCounter::Changed>(&counter);
  EXPECT_EQ(profile.Group(), TQdwUserGroup::ugGuest);
  // A new profile is a guest with empty texts, so these three calls set what is already there.
  profile.SetGroup(TQdwUserGroup::ugGuest);
  profile.SetName(u"");
  profile.SetLogin(u"");
  EXPECT_EQ(counter.Count, 0);
  profile.SetName(u"Ann");
  // The repeated name is no change: four calls give three events.
  profile.SetName(u"Ann");
  profile.SetLogin(u"ann");
  profile.SetGroup(TQdwUserGroup::ugUser);
  EXPECT_EQ(counter.Count, 3);

  TQdwUserProfile same;
  same.SetName(u"Ann");
  same.SetLogin(u"ann");
  same.SetGroup(TQdwUserGroup::ugUser);
  profile.Assign(&same);
  EXPECT_EQ(counter.Count, 4);
}

TEST(UserRights, AssignFromAnotherClassFailsAndChangesNothing) {
  TRightsProbe control(nullptr);
  TQdwUserRights rights(&control, {TQdwUserGroup::ugUser}, {TQdwUserGroup::ugUser});
  TQdwUserProfile profile;
  EXPECT_EQ(rktest::MessageOf<EConvertError>([&] { rights.Assign(&profile); }),
            u"Cannot assign a TQdwUserProfile to a TQdwUserRights");
  EXPECT_EQ(rktest::MessageOf<EConvertError>([&] { profile.Assign(&rights); }),
            u"Cannot assign a TQdwUserRights to a TQdwUserProfile");
  // The failed Assign must come before any change, or the control would have had a notice.
  EXPECT_EQ(rights.VisibleRight(), TQdwUserGroups{TQdwUserGroup::ugUser});
  EXPECT_EQ(control.Notices, 0);
}

}  // namespace
