#pragma once
// The texts of one workbook, each distinct text kept once and numbered in the order it first
// came, and the reference through which a cell holds one of them.
//
// The workbook closes its store rather than deleting it: a store lives on while any of its
// texts is held, so that a cell taken out of its workbook, or moved to another one, keeps its
// text. A text set where there is no store (a cell in no workbook) is a private copy.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/lists/WbHashSlots.h"

class TWbTextStore;

struct TWbStoredText {
  std::u16string Text;
  // Null for a private copy.
  TWbTextStore* Store;
  // The number in the store: 0, 1, ... in the order the texts came.
  uint32_t Id;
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
  const TWbStoredText* Stored() const { return fText; }
  // Interned in aStore, or a private copy without one; an empty text holds nothing.
  void Set(std::u16string_view aText, TWbTextStore* aStore);
  void Clear() noexcept;

private:
  const TWbStoredText* fText = nullptr;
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
  uint32_t Count() const { return static_cast<uint32_t>(theTexts.size()); }
  const std::u16string& TextOf(uint32_t aId) const { return theTexts[aId].Text; }

private:
  friend class TWbTextRef;
  TWbTextStore();
  static void Close(TWbTextStore* aStore) noexcept;
  ~TWbTextStore() = default;

  // The stored text equal to aText, added when new; counts one holder.
  const TWbStoredText* Intern(std::u16string_view aText);
  void Drop() noexcept;

  // A deque never moves what it holds.
  std::deque<TWbStoredText> theTexts;
  // The ids by the texts' hashes.
  TWbHashSlots theIndex;
  size_t theHolders = 0;
  bool theClosed = false;
};
