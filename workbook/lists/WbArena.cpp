#include "workbook/lists/WbArena.h"

#include <algorithm>
#include <cstdint>

#include "workbook/lists/WbMappedMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RK_POISON(aAddress, aSize) ASAN_POISON_MEMORY_REGION(aAddress, aSize)
#define RK_UNPOISON(aAddress, aSize) ASAN_UNPOISON_MEMORY_REGION(aAddress, aSize)
#else
#define RK_POISON(aAddress, aSize) ((void)(aAddress), (void)(aSize))
#define RK_UNPOISON(aAddress, aSize) ((void)(aAddress), (void)(aSize))
#endif

namespace {

// A chunk finds its block by rounding its address down to the block size.
constexpr size_t kBlockSize = size_t{1} << 20;

void* MapBlock() { return MapAligned(kBlockSize, kBlockSize, false); }

void UnmapBlock(void* aBlock) noexcept {
  RK_UNPOISON(aBlock, kBlockSize);
  Unmap(aBlock, kBlockSize);
}

}  // namespace

struct TWbArena::TBlock {
  static TBlock* Of(void* aChunk) {
    return reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(aChunk) & ~(kBlockSize - 1));
  }

  // Null once the arena has gone.
  TWbArena* Owner;
  size_t Class;
  size_t ChunkSize;
  // Chunks handed out and not given back.
  size_t Live;
  // Chunks carved so far.
  size_t Carved;

  char* Chunks() { return reinterpret_cast<char*>(this) + kHeader; }
  size_t Capacity() const { return (kBlockSize - kHeader) / ChunkSize; }
  static constexpr size_t kHeader = 64;
};

TWbArena::~TWbArena() {
  for (TBlock* block : theBlocks) {
    if (block->Live == 0) UnmapBlock(block);
    else block->Owner = nullptr;
  }
}

TWbArena::TBlock* TWbArena::NewBlock(size_t aClass) {
  theBlocks.reserve(theBlocks.size() + 1);
  auto* block = static_cast<TBlock*>(MapBlock());
  *block = TBlock{this, aClass, (aClass + 1) * kGranule, 0, 0};
  RK_POISON(block->Chunks(), kBlockSize - TBlock::kHeader);
  theBlocks.push_back(block);
  return block;
}

void* TWbArena::Allocate(size_t aSize) {
  const size_t sizeClass = (std::max<size_t>(aSize, 1) - 1) / kGranule;
  void* chunk = theFree[sizeClass];
  if (chunk != nullptr) {
    RK_UNPOISON(chunk, sizeof(void*));
    theFree[sizeClass] = *static_cast<void**>(chunk);
  } else {
    TBlock*& carving = theCarving[sizeClass];
    if (carving == nullptr || carving->Carved == carving->Capacity()) carving = NewBlock(sizeClass);
    chunk = carving->Chunks() + carving->Carved++ * carving->ChunkSize;
  }
  TBlock* block = TBlock::Of(chunk);
  ++block->Live;
  RK_UNPOISON(chunk, block->ChunkSize);
  return chunk;
}

void TWbArena::Release(void* aChunk) noexcept {
  TBlock* block = TBlock::Of(aChunk);
  --block->Live;
  if (TWbArena* owner = block->Owner) {
    void*& free = owner->theFree[block->Class];
    *static_cast<void**>(aChunk) = free;
    free = aChunk;
    RK_POISON(aChunk, block->ChunkSize);
  } else if (block->Live == 0) {
    UnmapBlock(block);
  } else {
    RK_POISON(aChunk, block->ChunkSize);
  }
}
