#include "workbook/lists/WbHashSlots.h"

#include <algorithm>

#include "workbook/lists/WbMappedMemory.h"

namespace {

constexpr size_t kFirstSlots = 1024;
constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t{2} << 20;

size_t BytesOf(size_t aCount, size_t aSlotSize) {
  return std::max(kPage, aCount * aSlotSize);
}

}  // namespace

// A lookup lands anywhere in the table: on small pages nearly every lookup of a large table
// waits for the page tables as well as for the slot, on huge pages only for the slot. The
// bench (workload 1, 10^6 rows, 90% texts) spends most of its interning there.
TWbHashSlots::TSlot* TWbHashSlots::MapSlots(size_t aCount) {
  const size_t bytes = BytesOf(aCount, sizeof(TSlot));
  return static_cast<TSlot*>(MapAligned(bytes, bytes >= kHugePage ? kHugePage : kPage, bytes >= kHugePage));
}

void TWbHashSlots::UnmapSlots(TSlot* aSlots, size_t aCount) noexcept { Unmap(aSlots, BytesOf(aCount, sizeof(TSlot))); }

TWbHashSlots::TWbHashSlots() : theSlots(MapSlots(kFirstSlots)), theCount(kFirstSlots) {}

TWbHashSlots::~TWbHashSlots() { UnmapSlots(theSlots, theCount); }

void TWbHashSlots::Put(size_t aSlot, uint32_t aHash, uint32_t aItem) {
  theSlots[aSlot] = TSlot{aHash, aItem + 1};
  if (++theUsed * 2 > theCount) Grow();
}

void TWbHashSlots::Grow() {
  TSlot* old = theSlots;
  const size_t oldCount = theCount;
  theSlots = MapSlots(oldCount * 2);
  theCount = oldCount * 2;
  for (size_t i = 0; i < oldCount; ++i) {
    if (old[i].ItemPlus1 == 0) continue;
    size_t at = HomeSlot(old[i].Hash);
    while (theSlots[at].ItemPlus1 != 0) at = NextSlot(at);
    theSlots[at] = old[i];
  }
  UnmapSlots(old, oldCount);
}
