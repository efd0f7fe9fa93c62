#include "workbook/lists/WbHashSlots.h"

namespace {

constexpr size_t kFirstSlots = 1024;

}  // namespace

TWbHashSlots::TWbHashSlots() : theSlots(kFirstSlots, TSlot{0, kNone}) {}

void TWbHashSlots::Put(size_t aSlot, uint32_t aHash, uint32_t aItem) {
  theSlots[aSlot] = TSlot{aHash, aItem};
  if (++theUsed * 2 > theSlots.size()) Grow();
}

void TWbHashSlots::Grow() {
  std::vector<TSlot> old(theSlots.size() * 2, TSlot{0, kNone});
  old.swap(theSlots);
  for (const TSlot& slot : old) {
    if (slot.Item == kNone) continue;
    size_t at = HomeSlot(slot.Hash);
    while (theSlots[at].Item != kNone) at = NextSlot(at);
    theSlots[at] = slot;
  }
}
