#include "workbook/lists/WbTextStore.h"

#include <functional>
#include <stdexcept>

namespace {

uint32_t HashOf(std::u16string_view aText) {
  return static_cast<uint32_t>(std::hash<std::u16string_view>()(aText));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TWbTextRef

const std::u16string& TWbTextRef::Get() const {
  static const std::u16string theEmpty;
  return fText ? fText->Text : theEmpty;
}

void TWbTextRef::Set(std::u16string_view aText, TWbTextStore* aStore) {
  if (fText && fText->Text == aText && fText->Store == aStore) return;
  const TWbStoredText* text = nullptr;
  if (aText.empty()) {
  } else if (aStore) text = aStore->Intern(aText);
  else text = new TWbStoredText{std::u16string(aText), nullptr, 0};
  Clear();
  fText = text;
}

void TWbTextRef::Clear() noexcept {
  if (fText == nullptr) return;
  if (fText->Store) fText->Store->Drop();
  else delete fText;
  fText = nullptr;
}

// ---------------------------------------------------------------------------------------
// TWbTextStore

TWbTextStore::TWbTextStore() = default;

TWbTextStore::THandle TWbTextStore::Open() { return THandle(new TWbTextStore()); }

void TWbTextStore::Close(TWbTextStore* aStore) noexcept {
  aStore->theClosed = true;
  if (aStore->theHolders == 0) delete aStore;
}

void TWbTextStore::Drop() noexcept {
  if (--theHolders == 0 && theClosed) delete this;
}

const TWbStoredText* TWbTextStore::Intern(std::u16string_view aText) {
  const uint32_t hash = HashOf(aText);
  size_t slot;
  uint32_t id = theIndex.Find(hash, [this, aText](uint32_t aId) { return theTexts[aId].Text == aText; }, slot);
  if (id == TWbHashSlots::kNone) {
    if (theTexts.size() >= TWbHashSlots::kNone) throw std::length_error("The text store is full.");
    id = Count();
    theTexts.push_back(TWbStoredText{std::u16string(aText), this, id});
    theIndex.Put(slot, hash, id);
  }
  ++theHolders;
  return &theTexts[id];
}
