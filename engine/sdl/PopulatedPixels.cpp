/*
 * Replaces SDL's malloc, realloc and free on Linux with versions that can serve a large request
 * from a mapping whose pages are already present. A PopulatedPixels object leaves its wish in
 * thread-local variables, which allocate() consumes. The list of mapped blocks is common to all
 * threads, so release() and reallocate() can tell such a block from the base allocator's on
 * whichever thread they run. Without install() the wishes have no effect.
 */
#include "engine/sdl/PopulatedPixels.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define QZ_POPULATED_PIXELS 1
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// Smallest request, in bytes, that this thread wants mapped; zero means there is no wish.
thread_local size_t wanted = 0;
thread_local bool shareWanted = false;
thread_local void* shared = nullptr;  // the mapped block the next allocation of its size gets
thread_local size_t sharedBytes = 0;

#ifdef QZ_POPULATED_PIXELS
struct Block {
    void* at;
    size_t bytes;
    int users = 1;
};

SDL_malloc_func baseMalloc = nullptr;
SDL_calloc_func baseCalloc = nullptr;
SDL_realloc_func baseRealloc = nullptr;
SDL_free_func baseFree = nullptr;
std::once_flag installOnce;
std::mutex blocksMutex;
std::atomic<size_t> blockCount{0};

// Never destroyed: SDL may free a block from a static destructor at exit.
std::vector<Block>& blocks() {
    static auto* list = new std::vector<Block>;
    return *list;
}

// The size of the mapped block at `p`, now taken off the list; 0 when `p` is not one. A block
// that another still uses stays, and `stillUsed` is set.
size_t takeBlock(void* p, bool* stillUsed = nullptr) {
    // The count lets an ordinary free skip the lock and the search while nothing is mapped.
    if (!p || blockCount.load(std::memory_order_acquire) == 0) return 0;
    std::lock_guard<std::mutex> lock(blocksMutex);
    auto& list = blocks();
    auto it = std::find_if(list.begin(), list.end(), [p](const Block& b) { return b.at == p; });
    if (it == list.end()) return 0;
    const size_t bytes = it->bytes;
    // With two users the first free lowers the count to 1 and leaves the mapping; the second falls
    // through to the erase, and its caller unmaps.
    if (stillUsed && it->users > 1) {
        --it->users;
        *stillUsed = true;
        return bytes;
    }
    list.erase(it);
    blockCount.fetch_sub(1, std::memory_order_release);
    return bytes;
}

void* mapWhole(size_t n) {
    void* p =
        mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    std::lock_guard<std::mutex> lock(blocksMutex);
    blocks().push_back({p, n});
    blockCount.fetch_add(1, std::memory_order_release);
    return p;
}

bool shareBlock(void* p) {
    std::lock_guard<std::mutex> lock(blocksMutex);
    auto& list = blocks();
    auto it = std::find_if(list.begin(), list.end(), [p](const Block& b) { return b.at == p; });
    if (it == list.end()) return false;
    ++it->users;
    return true;
}

void* allocate(size_t n) {
    if (wanted != 0 && n >= wanted) {
        // Spent before the mapping is tried, so one wish covers one request even when mmap fails
        // and malloc serves it.
        wanted = 0;
        if (void* p = mapWhole(n)) {
            if (shareWanted) {
                shared = p;
                sharedBytes = n;
            }
            return p;
        }
    }
    if (shared && n == sharedBytes) {
        void* p = shared;
        // The offer is made once. shareBlock() then looks the block up again, since its first user
        // may have freed it in the meantime.
        shared = nullptr;
        if (shareBlock(p)) return p;
    }
    return baseMalloc(n);
}

void release(void* p) {
    bool stillUsed = false;
    if (size_t bytes = takeBlock(p, &stillUsed)) {
        if (!stillUsed) munmap(p, bytes);
        return;
    }
    baseFree(p);
}

void* reallocate(void* p, size_t n) {
    const size_t bytes = takeBlock(p);
    if (bytes == 0) return baseRealloc(p, n);
    // The base realloc knows nothing of a mapped block, so the contents move to an ordinary
    // allocation: growing 4 MB to 6 MB copies 4 MB, shrinking it to 1 MB copies 1 MB.
    void* moved = baseMalloc(n);
    if (moved) {
        std::memcpy(moved, p, std::min(n, bytes));
        munmap(p, bytes);
        return moved;
    }
    std::lock_guard<std::mutex> lock(blocksMutex);  // still the caller's, as realloc leaves it
    blocks().push_back({p, bytes});
    blockCount.fetch_add(1, std::memory_order_release);
    return nullptr;
}
#endif

}  // namespace

void PopulatedPixels::install() {
#ifdef QZ_POPULATED_PIXELS
    // A second pass would read allocate() back as baseMalloc, and it would then call itself
    // without end.
    std::call_once(installOnce, [] {
        SDL_GetMemoryFunctions(&baseMalloc, &baseCalloc, &baseRealloc, &baseFree);
        SDL_SetMemoryFunctions(allocate, baseCalloc, reallocate, release);
    });
#endif
}

size_t PopulatedPixels::mapped() {
#ifdef QZ_POPULATED_PIXELS
    return blockCount.load(std::memory_order_acquire);
#else
    return 0;
#endif
}

PopulatedPixels::PopulatedPixels(size_t bytes, bool shareWithNext)
    : before_(wanted), shareBefore_(shareWanted) {
    // The outer wish was saved above, so these objects can nest; the destructor puts it back.
    wanted = bytes;
    shareWanted = shareWithNext;
}

PopulatedPixels::~PopulatedPixels() {
    wanted = before_;
    shareWanted = shareBefore_;
    // Only the offer ends here; the block stays mapped until those who were given it free it.
    shared = nullptr;
}

}  // namespace eng
