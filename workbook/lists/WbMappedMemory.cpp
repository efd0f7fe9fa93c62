/*
 * Maps more than asked, then gives back the ends, so that the kept region starts at a multiple of
 * aAlignment, a power of two.
 */
#include "workbook/lists/WbMappedMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

void* MapAligned(size_t aSize, size_t aAlignment, bool aHugePages) {
  const size_t length = aSize + aAlignment;
  void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(mapped);
  // With both sizes 0x200000 and a mapping at 0x201000, the region starts at 0x400000 and the
  // 0x1ff000 bytes before it go back.
  char* region = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + aAlignment - 1) & ~(aAlignment - 1));
  if (region > start) munmap(start, static_cast<size_t>(region - start));
  if (char* end = region + aSize; end < start + length) munmap(end, static_cast<size_t>(start + length - end));
  // Only a hint: without huge pages the region works the same.
  if (aHugePages) madvise(region, aSize, MADV_HUGEPAGE);
  return region;
}

void Unmap(void* aRegion, size_t aSize) noexcept { munmap(aRegion, aSize); }
