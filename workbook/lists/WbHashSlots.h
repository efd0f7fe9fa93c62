#pragma once
// An open-addressing index of numbered items by their hash. A slot holds a hash and an item
// number, and at most half of the slots are used, so that a lookup reads one run of slots
// and looks at an item only when its hash is equal; the items themselves live elsewhere.

#include <cstddef>
#include <cstdint>
#include <vector>

class TWbHashSlots {
public:
  static constexpr uint32_t kNone = UINT32_MAX;

  TWbHashSlots();

  // The item of aHash that aSame(item) accepts, else kNone; aSlot receives the slot it is
  // in, or the free slot where it belongs.
  template <typename TSame>
  uint32_t Find(uint32_t aHash, TSame aSame, size_t& aSlot) const {
    for (size_t slot = HomeSlot(aHash);; slot = NextSlot(slot)) {
      const TSlot& at = theSlots[slot];
      if (at.Item == kNone || (at.Hash == aHash && aSame(at.Item))) {
        aSlot = slot;
        return at.Item;
      }
    }
  }
  // Files aItem in the free slot that Find gave for aHash; the slots may grow.
  void Put(size_t aSlot, uint32_t aHash, uint32_t aItem);
  // The slot where a lookup of aHash starts, and the item in it (kNone when free).
  const void* HomeAddress(uint32_t aHash) const { return &theSlots[HomeSlot(aHash)]; }
  uint32_t HomeItem(uint32_t aHash) const { return theSlots[HomeSlot(aHash)].Item; }

private:
  struct TSlot {
    uint32_t Hash;
    uint32_t Item;
  };

  size_t HomeSlot(uint32_t aHash) const { return aHash & (theSlots.size() - 1); }
  size_t NextSlot(size_t aSlot) const { return (aSlot + 1) & (theSlots.size() - 1); }
  void Grow();

  std::vector<TSlot> theSlots;
  size_t theUsed = 0;
};
