#include "platform/vcl/Actions.h"

#include <algorithm>

#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

// ---- Links ----

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

void TBasicActionLink::SetAction(TBasicAction* aAction) {
  if (aAction == theAction) return;
  if (theAction) std::erase(theAction->theClients, this);
  theAction = aAction;
  if (theAction) theAction->theClients.push_back(this);
}

bool TBasicActionLink::Execute() { return theAction && theAction->Execute(); }

// ---- Actions ----

TBasicAction::~TBasicAction() {
  Destroying();
  while (!theClients.empty()) theClients.back()->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

void TBasicAction::Change() {
  if (OnChange) OnChange(this);
  for (TBasicActionLink* client : std::vector<TBasicActionLink*>(theClients)) client->Change();
}

namespace {

// Each client that is an action link, in client order.
template <typename TSet>
void ForEachLink(TBasicAction& aAction, TSet&& aSet) {
  for (int i = 0; i < aAction.ClientCount(); ++i)
    if (auto* link = dynamic_cast<TActionLink*>(aAction.Clients(i))) aSet(*link);
}

}  // namespace

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

void TCustomAction::SetActionList(TCustomActionList* aList) {
  if (aList == theActionList) return;
  if (theActionList) std::erase(theActionList->theActions, this);
  theActionList = aList;
  if (theActionList) theActionList->theActions.push_back(this);
}

template <typename T, typename TArg>
void TCustomAction::Broadcast(T& aField, const T& aValue, void (TActionLink::*aSetter)(TArg)) {
  if (aValue == aField) return;
  ForEachLink(*this, [&](TActionLink& aLink) { (aLink.*aSetter)(aValue); });
  aField = aValue;
  Change();
}

void TCustomAction::SetCaption(const std::u16string& aValue) { Broadcast(theCaption, aValue, &TActionLink::SetCaption); }
void TCustomAction::SetHint(const std::u16string& aValue) { Broadcast(theHint, aValue, &TActionLink::SetHint); }
void TCustomAction::SetEnabled(bool aValue) { Broadcast(theEnabled, aValue, &TActionLink::SetEnabled); }
void TCustomAction::SetVisible(bool aValue) { Broadcast(theVisible, aValue, &TActionLink::SetVisible); }
void TCustomAction::SetChecked(bool aValue) { Broadcast(theChecked, aValue, &TActionLink::SetChecked); }
void TCustomAction::SetGroupIndex(int32_t aValue) { Broadcast(theGroupIndex, aValue, &TActionLink::SetGroupIndex); }
void TCustomAction::SetImageIndex(int32_t aValue) { Broadcast(theImageIndex, aValue, &TActionLink::SetImageIndex); }

// ---- Action lists ----

TCustomActionList::~TCustomActionList() {
  SetImages(nullptr);
  while (!theActions.empty()) theActions.back()->SetActionList(nullptr);
}

void TCustomActionList::SetImages(TCustomImageList* aImages) {
  if (aImages == theImages) return;
  if (theImages) {
    theImages->OnChange = nullptr;
    theImages->RemoveFreeNotification(this);
  }
  theImages = aImages;
  if (theImages) {
    theImages->OnChange = TNotifyEvent::Of<&TCustomActionList::ImageListChange>(this);
    theImages->FreeNotification(this);
  }
  ImageListChange(this);
}

void TCustomActionList::ImageListChange(TObject*) {
  theImageListChanging = true;
  try {
    for (TCustomAction* action : std::vector<TCustomAction*>(theActions)) action->Change();
  } catch (...) {
    theImageListChanging = false;
    throw;
  }
  theImageListChanging = false;
}

void TCustomActionList::Notification(TComponent* aComponent, TOperation aOperation) {
  TComponent::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == theImages) theImages = nullptr;
}

// ---- The control's link ----

TControlActionLink::TControlActionLink(TControl* aClient) : TActionLink(aClient), theClient(aClient) {}

TCustomAction* TControlActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }

void TControlActionLink::Change() { theClient->Invalidate(); }

bool TControlActionLink::IsCaptionLinked() const {
  return CustomAction() && theClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsHintLinked() const { return CustomAction() && theClient->Hint() == CustomAction()->Hint(); }

bool TControlActionLink::IsEnabledLinked() const {
  return CustomAction() && theClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsVisibleLinked() const {
  return CustomAction() && theClient->Visible() == CustomAction()->Visible();
}

void TControlActionLink::SetCaption(const std::u16string& aValue) {
  if (IsCaptionLinked()) theClient->SetCaption(aValue);
}

void TControlActionLink::SetHint(const std::u16string& aValue) {
  if (IsHintLinked()) theClient->SetHint(aValue);
}

void TControlActionLink::SetEnabled(bool aValue) {
  if (IsEnabledLinked()) theClient->SetEnabled(aValue);
}

void TControlActionLink::SetVisible(bool aValue) {
  if (IsVisibleLinked()) theClient->SetVisible(aValue);
}
