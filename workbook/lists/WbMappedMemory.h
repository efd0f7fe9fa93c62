#pragma once
// Memory mapped from the system at an aligned address, for the model's large blocks: the
// heap leaves gaps around aligned blocks that it cannot fill, and a mapped region is
// resident only as far as it is touched.

#include <cstddef>

// aSize and aAlignment are multiples of the page size; raises std::bad_alloc. With
// aHugePages the system is asked to back the region with huge pages where it can.
void* MapAligned(size_t aSize, size_t aAlignment, bool aHugePages);
void Unmap(void* aRegion, size_t aSize) noexcept;
