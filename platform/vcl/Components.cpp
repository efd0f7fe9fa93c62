#include "platform/vcl/Components.h"

#include <algorithm>

TComponent::TComponent(TComponent* aOwner) : theOwner(aOwner) {
  if (theOwner) theOwner->theComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (theOwner) {
    auto& siblings = theOwner->theComponents;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
}

void TComponent::DestroyComponents() {
  // Each leaves the list as it goes.
  while (!theComponents.empty()) delete theComponents.back();
}
