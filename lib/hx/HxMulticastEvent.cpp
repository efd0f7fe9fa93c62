#include "lib/hx/HxMulticastEvent.h"

#include <algorithm>

THxMulticastEventBase::TWalk::TWalk(THxMulticastEventBase& aEvent) : theEvent(aEvent) {
  theEvent.theWalks.push_back(this);
}

THxMulticastEventBase::TWalk::~TWalk() {
  auto& walks = theEvent.theWalks;
  walks.erase(std::find(walks.begin(), walks.end(), this));
}

void THxMulticastEventBase::Removed(int aIndex) {
  // A walk at or past the removed handler steps back, so that the handler that moved into
  // its place is not skipped.
  for (TWalk* walk : theWalks)
    if (aIndex <= walk->Index) --walk->Index;
}
