#pragma once
// An open-addressing index of numbered items by their hash. A slot holds a hash and an item
// number, and at most half of the slots are used, so that a lookup reads one run of slots
// and looks at an item only when its hash is equal; the items themselves live elsewhere.
// Items are numbers below kNone.

#include <cstddef>
#include <cstdint>

class TWbHashSlots {
public:
  static constexpr uint32_t kNone = UINT32_MAX;

  TWbHashSlots();
  ~TWbHashSlots();
  TWbHashSlots(const TWbHashSlots&) = delete;
  TWbHashSlots& operator=(const TWbHashSlots&) = delete;

  // The item of aHash that aSame(item) accepts, else kNone; aSlot receives the slot it is
  // in, or the free slot where it belongs.
  template <typename TSame>
  uint32_t Find(uint32_t aHash, TSame aSame, size_t& aSlot) const {
    for (size_t slot = HomeSlot(aHash);; slot = NextSlot(slot)) {
      const TSlot& at = theSlots[slot];
      if (at.ItemPlus1 == 0 || (at.Hash == aHash && aSame(at.ItemPlus1 - 1))) {
        aSlot = slot;
        return at.ItemPlus1 - 1;
      }
    }
  }
  // Starts loading the slot where Find(aHash) begins.
  void Prefetch(uint32_t aHash) const { __builtin_prefetch(&theSlots[HomeSlot(aHash)]); }
  // Files aItem in the free slot that Find gave for aHash; the slots may grow.
  void Put(size_t aSlot, uint32_t aHash, uint32_t aItem);

private:
  // A fresh mapping reads as zeros: zero marks a free slot, so none needs filling.
  struct TSlot {
    uint32_t Hash;
    uint32_t ItemPlus1;
  };

  size_t HomeSlot(uint32_t aHash) const { return aHash & (theCount - 1); }
  size_t NextSlot(size_t aSlot) const { return (aSlot + 1) & (theCount - 1); }
  void Grow();
  static TSlot* MapSlots(size_t aCount);
  static void UnmapSlots(TSlot* aSlots, size_t aCount) noexcept;

  TSlot* theSlots;
  size_t theCount;
  size_t theUsed = 0;
};
