/*
 * Keeps each text of a store once and counts the references held on the store. TWbTextRef::Set
 * interns a text: its hash leads to a slot, an equal text there is reused, otherwise a new one is
 * appended to a block and its number filed. Clearing a reference lowers one count for the whole
 * store, not for the text, so a text stays until its store goes. The store is deleted once it is
 * closed and that count is zero, whichever comes last.
 */
#include "workbook/lists/WbTextStore.h"

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>

#include "workbook/lists/WbMappedMemory.h"

namespace {

uint32_t HashOf(std::u16string_view aText) {
  return static_cast<uint32_t>(std::hash<std::u16string_view>()(aText));
}

// Blocks of huge pages where the system has them: the texts of a large store are reached at
// random, by interning and by every reader of a cell's text.
constexpr size_t kBlockSize = size_t{2} << 20;
constexpr size_t kBlockHeader = 64;
constexpr uint32_t kPerBlock = static_cast<uint32_t>((kBlockSize - kBlockHeader) / sizeof(TWbStoredText));

}  // namespace

struct TWbTextStore::TBlock {
  TWbTextStore* Store;

  TWbStoredText* Texts() { return reinterpret_cast<TWbStoredText*>(reinterpret_cast<char*>(this) + kBlockHeader); }
  // Blocks are mapped at multiples of their size, so masking the address of a stored text gives
  // its block.
  static TBlock* Of(const TWbStoredText* aText) {
    return reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(aText) & ~(kBlockSize - 1));
  }
};

TWbTextStore* TWbStoredText::Store() const {
  return Id == kPrivate ? nullptr : TWbTextStore::TBlock::Of(this)->Store;
}

// ---------------------------------------------------------------------------------------
// TWbTextRef

const std::u16string& TWbTextRef::Get() const {
  static const std::u16string theEmpty;
  return theText ? Stored()->Text : theEmpty;
}

void TWbTextRef::Set(std::u16string_view aText, TWbTextStore* aStore) {
  if (theText && Stored()->Text == aText && Stored()->Store() == aStore) return;
  uintptr_t text = 0;
  if (aText.empty()) {
  } else if (aStore) text = reinterpret_cast<uintptr_t>(aStore->Intern(aText));
  else text = reinterpret_cast<uintptr_t>(new TWbStoredText{std::u16string(aText), TWbStoredText::kPrivate, -1}) | kPrivateBit;
  // Comes only after the new text is taken: aText may view the old one, and dropping the last
  // holder may delete the store.
  Clear();
  theText = text;
}

void TWbTextRef::Clear() noexcept {
  if (theText == 0) return;
  if (theText & kPrivateBit) delete Stored();
  else TWbTextStore::TBlock::Of(Stored())->Store->Drop();
  theText = 0;
}

// ---------------------------------------------------------------------------------------
// TWbTextStore

TWbTextStore::TWbTextStore() = default;

TWbTextStore::~TWbTextStore() {
  // The texts were built in raw mapped memory, so their destructors are run by hand before the
  // blocks go.
  for (uint32_t id = 0; id < theCount; ++id) At(id).~TWbStoredText();
  for (TBlock* block : theBlocks) Unmap(block, kBlockSize);
}

void TWbTextStore::ClearMarks() const {
  for (uint32_t id = 0; id < theCount; ++id) At(id).Mark = -1;
}

TWbStoredText& TWbTextStore::At(uint32_t aId) const { return theBlocks[aId / kPerBlock]->Texts()[aId % kPerBlock]; }

TWbStoredText& TWbTextStore::Append(std::u16string_view aText) {
  // The last number marks private copies, so no stored text may have it.
  if (theCount == TWbStoredText::kPrivate) throw std::length_error("The text store is full.");
  if (theCount % kPerBlock == 0) {
    // Reserved before mapping, so that push_back cannot throw and lose the block.
    theBlocks.reserve(theBlocks.size() + 1);
    // The first block on small pages: a huge page would hold 2 MiB for a store of a few texts.
    auto* block = static_cast<TBlock*>(MapAligned(kBlockSize, kBlockSize, !theBlocks.empty()));
    block->Store = this;
    theBlocks.push_back(block);
  }
  TBlock* block = theBlocks[theCount / kPerBlock];
  auto* text = ::new (block->Texts() + theCount % kPerBlock) TWbStoredText{std::u16string(aText), theCount, -1};
  ++theCount;
  return *text;
}

TWbTextStore::THandle TWbTextStore::Open() { return THandle(new TWbTextStore()); }

void TWbTextStore::Close(TWbTextStore* aStore) noexcept {
  aStore->theClosed = true;
  if (aStore->theHolders == 0) delete aStore;
}

void TWbTextStore::Drop() noexcept {
  if (--theHolders == 0 && theClosed) delete this;
}

void TWbTextStore::Expect(std::u16string_view aText) const { theIndex.Prefetch(HashOf(aText)); }

const TWbStoredText* TWbTextStore::Intern(std::u16string_view aText) {
  const uint32_t hash = HashOf(aText);
  size_t slot;
  // Two texts may share a 32-bit hash, so the text itself decides.
  uint32_t id = theIndex.Find(hash, [this, aText](uint32_t aId) { return At(aId).Text == aText; }, slot);
  if (id == TWbHashSlots::kNone) {
    id = Append(aText).Id;
    theIndex.Put(slot, hash, id);
  }
  // Counts holders, not texts: two cells with one text add 2.
  ++theHolders;
  return &At(id);
}
