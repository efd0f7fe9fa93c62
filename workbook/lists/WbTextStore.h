#pragma once
// The texts of one workbook, each distinct text kept once and numbered in the order it first
// came, and the reference through which a cell holds one of them.
//
// The workbook closes its store rather than deleting it: a store lives on while any of its
// texts is held, so that a cell taken out of its workbook, or moved to another one, keeps its
// text. A text set where there is no store (a cell in no workbook) is a private copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/lists/WbHashSlots.h"

class TWbTextStore;

struct TWbStoredText {
  static constexpr uint32_t kPrivate = UINT32_MAX;

  std::u16string Text;
  // The number in the store: 0, 1, ... in the order the texts came; kPrivate for a copy
  // held by one owner alone.
  uint32_t Id;
  // Free for the one writer at a time that numbers the texts as it goes (the shared-string
  // table of a save); it fits the spare bytes after Id. -1 when new or cleared.
  mutable int32_t Mark;

  // Null for a private copy.
  TWbTextStore* Store() const;
};

// One holder of a text, or of none (the empty text).
class TWbTextRef {
public:
  TWbTextRef() = default;
  ~TWbTextRef() { Clear(); }
  TWbTextRef(const TWbTextRef&) = delete;
  TWbTextRef& operator=(const TWbTextRef&) = delete;

  const std::u16string& Get() const;
  // Null for the empty text.
  const TWbStoredText* Stored() const { return reinterpret_cast<const TWbStoredText*>(theText & ~kPrivateBit); }
  // Interned in aStore, or a private copy without one; an empty text holds nothing.
  void Set(std::u16string_view aText, TWbTextStore* aStore);
  void Clear() noexcept;

private:
  // The text's address, with this bit set for a private copy: a workbook's cells let go of
  // their texts without reading them.
  static constexpr uintptr_t kPrivateBit = 1;
  uintptr_t theText = 0;
};

class TWbTextStore {
public:
  // The owner's handle: letting it go closes the store, which goes with its last held text.
  struct TClose {
    void operator()(TWbTextStore* aStore) const noexcept { Close(aStore); }
  };
  using THandle = std::unique_ptr<TWbTextStore, TClose>;
  static THandle Open();

  // Distinct texts so far; their ids are 0 .. Count - 1.
  uint32_t Count() const { return theCount; }
  const std::u16string& TextOf(uint32_t aId) const { return At(aId).Text; }
  // Starts loading where interning aText will look first, so that a caller with other work
  // to do before it does not wait for memory there.
  void Expect(std::u16string_view aText) const;
  // Every text's Mark to -1.
  void ClearMarks() const;

private:
  friend class TWbTextRef;
  friend struct TWbStoredText;
  struct TBlock;
  TWbTextStore();
  static void Close(TWbTextStore* aStore) noexcept;
  ~TWbTextStore();

  // The stored text equal to aText, added when new; counts one holder.
  const TWbStoredText* Intern(std::u16string_view aText);
  void Drop() noexcept;
  TWbStoredText& At(uint32_t aId) const;
  TWbStoredText& Append(std::u16string_view aText);

  // The texts in blocks that never move; a text finds its store through its block.
  std::vector<TBlock*> theBlocks;
  uint32_t theCount = 0;
  // The ids by the texts' hashes.
  TWbHashSlots theIndex;
  size_t theHolders = 0;
  bool theClosed = false;
};
