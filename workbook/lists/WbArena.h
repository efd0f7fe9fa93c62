#pragma once
// Storage for the many small objects of one workbook (cells, rows): fixed-size chunks carved
// from large aligned blocks, each block holding chunks of one size. A freed chunk is reused
// by the next object of its size. Going, the arena frees at once every block whose chunks
// are all free; a block that still holds an object (one taken out of its list, or moved to
// another workbook) stays until its last object goes, so no object outlives its memory.

#include <cstddef>
#include <vector>

class TWbArena {
public:
  // Larger objects, and objects that need a stricter alignment, are not kept in an arena.
  static constexpr size_t kMaxChunk = 512;
  static constexpr size_t kAlignment = 8;

  TWbArena() = default;
  ~TWbArena();
  TWbArena(const TWbArena&) = delete;
  TWbArena& operator=(const TWbArena&) = delete;

  // aSize <= kMaxChunk.
  void* Allocate(size_t aSize);
  // Gives back a chunk of any arena, including one that has gone.
  static void Release(void* aChunk) noexcept;

  // The blocks in use; for tests.
  size_t BlockCount() const { return theBlocks.size(); }

private:
  struct TBlock;
  static constexpr size_t kGranule = kAlignment;
  static constexpr size_t kClasses = kMaxChunk / kGranule;

  TBlock* NewBlock(size_t aClass);

  std::vector<TBlock*> theBlocks;
  // Per size class: the first free chunk (each holds the next one), and the block being carved.
  void* theFree[kClasses] = {};
  TBlock* theCarving[kClasses] = {};
};
