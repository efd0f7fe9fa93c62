#include "workbook/lists/WbTextStore.h"

#include <functional>
#include <stdexcept>

namespace {

constexpr size_t kFirstBuckets = 1024;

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
  else text = new TWbStoredText{std::u16string(aText), nullptr, 0, 0, nullptr};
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

TWbTextStore::TWbTextStore() : theBuckets(kFirstBuckets, nullptr) {}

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
  TWbStoredText* text = theBuckets[BucketOf(hash)];
  while (text && (text->Hash != hash || text->Text != aText)) text = text->Next;
  if (text == nullptr) {
    if (theTexts.size() >= UINT32_MAX) throw std::length_error("The text store is full.");
    TWbStoredText& added = theTexts.emplace_back(TWbStoredText{std::u16string(aText), this, Count(), hash, nullptr});
    TWbStoredText*& bucket = theBuckets[BucketOf(hash)];
    added.Next = bucket;
    bucket = &added;
    text = &added;
    if (theTexts.size() > theBuckets.size()) Grow();
  }
  ++theHolders;
  return text;
}

void TWbTextStore::Grow() {
  theBuckets.assign(theBuckets.size() * 2, nullptr);
  for (TWbStoredText& text : theTexts) {
    TWbStoredText*& bucket = theBuckets[BucketOf(text.Hash)];
    text.Next = bucket;
    bucket = &text;
  }
}
