#pragma once
#include <cstddef>

namespace eng {

// SDL zeroes the pixels of every surface and texture it makes. A screen-sized one is fresh
// memory, so that zeroing takes a page fault a page; asked for every page at once, the kernel
// hands them over already zeroed in a third less time. Once installed, SDL's allocations go
// to the allocator they went to before, except the first one of at least `bytes` made on this
// thread while a PopulatedPixels is alive: that one is mapped whole. Use it only around the
// making of pixels that are written throughout before they are read, or it costs memory.
class PopulatedPixels {
public:
    // Safe at any time, and more than once: what SDL allocated before is freed as before.
    static void install();
    // Blocks mapped so and not yet freed.
    static size_t mapped();

    // With `shareWithNext`, the next allocation of that block's very size on this thread, while
    // this is alive, is given the same block, which then goes once both are freed: pixels made
    // for a new surface (a rasteriser's) are then made straight into the first one's (a
    // texture's). Compare the two to know whether they were.
    explicit PopulatedPixels(size_t bytes, bool shareWithNext = false);
    ~PopulatedPixels();
    PopulatedPixels(const PopulatedPixels&) = delete;
    PopulatedPixels& operator=(const PopulatedPixels&) = delete;

private:
    size_t before_;
    bool shareBefore_;
};

}  // namespace eng
