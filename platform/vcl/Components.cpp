#include "platform/vcl/Components.h"

#include <algorithm>

namespace {

void Erase(std::vector<TComponent*>& aList, TComponent* aItem) {
  const auto found = std::find(aList.begin(), aList.end(), aItem);
  if (found != aList.end()) aList.erase(found);
}

void CollectLoading(TComponent* aParent, std::vector<TComponent*>& aList) {
  for (int i = 0; i < aParent->ComponentCount(); ++i) {
    TComponent* component = aParent->Components(i);
    if (component->Loading()) aList.push_back(component);
    CollectLoading(component, aList);
  }
}

}  // namespace

TComponent::TComponent(TComponent* aOwner) : theOwner(aOwner) {
  if (!theOwner) return;
  theOwner->theComponents.push_back(this);
  theLoading = theOwner->theLoading;
}

TComponent::~TComponent() {
  Destroying();
  // Others may still refer to this one: tell them while its name and place are known.
  while (!theFreeNotifies.empty()) {
    TComponent* other = theFreeNotifies.back();
    theFreeNotifies.pop_back();
    Erase(other->theFreeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (theOwner) {
    Erase(theOwner->theComponents, this);
    theOwner->Notification(this, TOperation::opRemove);
  }
}

void TComponent::Destroying() {
  if (theDestroying) return;
  theDestroying = true;
  for (TComponent* component : theComponents) component->Destroying();
}

void TComponent::DestroyComponents() {
  // Each leaves the list as it goes.
  while (!theComponents.empty()) {
    theComponents.back()->Destroying();
    delete theComponents.back();
  }
}

void TComponent::FreeNotification(TComponent* aComponent) {
  if (!aComponent || aComponent == this) return;
  if (std::find(theFreeNotifies.begin(), theFreeNotifies.end(), aComponent) != theFreeNotifies.end()) return;
  theFreeNotifies.push_back(aComponent);
  aComponent->theFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* aComponent) {
  if (!aComponent) return;
  Erase(theFreeNotifies, aComponent);
  Erase(aComponent->theFreeNotifies, this);
}

void TComponent::Notification(TComponent* aComponent, TOperation aOperation) {
  for (int i = ComponentCount() - 1; i >= 0; --i) Components(i)->Notification(aComponent, aOperation);
}

void LoadComponentBegin(TComponent* aRoot) { aRoot->BeginLoading(); }

void LoadComponentEnd(TComponent* aRoot) {
  std::vector<TComponent*> loading;
  CollectLoading(aRoot, loading);
  aRoot->Loaded();
  for (TComponent* component : loading) component->Loaded();
}
