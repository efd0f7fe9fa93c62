#include "lib/qdw/QdwAction.h"

#include <vector>

#include "lib/qdw/QdwMain.h"
#include "platform/vcl/Menus.h"

TQdwAction::TQdwAction(TComponent* aOwner) : TControlAction(aOwner) {}

TQdwAction::~TQdwAction() {
  if (!theQdwMain) return;
  theQdwMain->OnUpdateCaptions().Remove(TNotifyEvent::Of<&TQdwAction::UpdateCaptions>(this));
  theQdwMain->RemoveFreeNotification(this);
}

template <typename TTell>
void TQdwAction::TellClients(TTell&& aTell) {
  std::vector<IQdwActionLink*> links;
  for (int i = 0; i < ClientCount(); ++i)
    if (auto* link = dynamic_cast<IQdwActionLink*>(Clients(i))) links.push_back(link);
  for (IQdwActionLink* link : links) aTell(*link);
}

void TQdwAction::SetQdwMain(TQdwLanguageManager* aValue) {
  if (aValue == theQdwMain) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetQdwMain(aValue); });
  const auto handler = TNotifyEvent::Of<&TQdwAction::UpdateCaptions>(this);
  if (theQdwMain) {
    theQdwMain->OnUpdateCaptions().Remove(handler);
    theQdwMain->RemoveFreeNotification(this);
  }
  theQdwMain = aValue;
  if (theQdwMain) {
    theQdwMain->OnUpdateCaptions().Add(handler);
    theQdwMain->FreeNotification(this);
  }
  UpdateCaption();
  UpdateHint();
  Change();
}

void TQdwAction::Notification(TComponent* aComponent, TOperation aOperation) {
  TControlAction::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == theQdwMain) theQdwMain = nullptr;
}

void TQdwAction::SetCaptionId(int32_t aValue) {
  if (aValue == theCaptionId) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetCaptionId(aValue); });
  theCaptionId = aValue;
  UpdateCaption();
  Change();
}

void TQdwAction::SetCaptionSuffix(const std::u16string& aValue) {
  if (aValue == theCaptionSuffix) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetCaptionSuffix(aValue); });
  theCaptionSuffix = aValue;
  UpdateCaption();
  Change();
}

void TQdwAction::SetCaptionMenuSuffix(const std::u16string& aValue) {
  if (aValue == theCaptionMenuSuffix) return;
  theCaptionMenuSuffix = aValue;
  UpdateCaption();
  Change();
}

void TQdwAction::SetHintId(int32_t aValue) {
  if (aValue == theHintId) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetHintId(aValue); });
  theHintId = aValue;
  UpdateHint();
  Change();
}

void TQdwAction::SetHotName(const std::u16string& aValue) {
  if (aValue == theHotName) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetHotName(aValue); });
  theHotName = aValue;
  Change();
}

void TQdwAction::SetHotNameId(int32_t aValue) {
  if (aValue == theHotNameId) return;
  TellClients([&](IQdwActionLink& aLink) { aLink.SetHotNameId(aValue); });
  theHotNameId = aValue;
  Change();
}

void TQdwAction::UpdateCaptions(TObject*) {
  UpdateCaption();
  UpdateHint();
}

void TQdwAction::UpdateCaption() {
  if (theCaptionId >= 0 && theQdwMain && theQdwMain->TranslationsLoaded()) SetCaption(theQdwMain->GetCaption(theCaptionId));
}

void TQdwAction::UpdateHint() {
  if (theHintId >= 0 && theQdwMain && theQdwMain->TranslationsLoaded()) SetHint(theQdwMain->GetCaption(theHintId));
}

void TQdwAction::SetCaption(const std::u16string& aValue) {
  if (aValue == Caption()) return;
  for (int i = 0; i < ClientCount(); ++i) {
    auto* link = dynamic_cast<TActionLink*>(Clients(i));
    if (!link) continue;
    link->SetCaption(aValue + (dynamic_cast<TMenuActionLink*>(link) ? theCaptionMenuSuffix : theCaptionSuffix));
  }
  StoreCaption(aValue);
  Change();
}

void TQdwAction::Change() {
  if (ActionList() && ActionList()->ImageListChanging())
    TellClients([](IQdwActionLink& aLink) { aLink.RefreshImage(); });
  TControlAction::Change();
}
