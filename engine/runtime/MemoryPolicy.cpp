#include "engine/runtime/MemoryPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void returnLargeBlocksPromptly() {
#if defined(__GLIBC__)
    // The allocator's own starting threshold; setting it at all keeps it from moving.
    constexpr int kMapFromBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
