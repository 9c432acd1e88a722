#pragma once
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sdl/OpaqueBands.h"

namespace eng {

// A 64-bit hash as a size_t: kept whole where size_t has 64 bits, its halves mixed where it has
// 32 (WebAssembly), so the keys' hashes are worked out in 64 bits on every target.
inline size_t foldHash(uint64_t h) {
    if constexpr (sizeof(size_t) < sizeof(uint64_t)) return size_t(h ^ (h >> 32));
    return size_t(h);
}

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    // Never given to another texture, so that what is made from this one (a turn) can be
    // looked up by it without outliving it unnoticed.
    uint64_t id = 0;
    int w = 0, h = 0;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    // The screens shown it was drawn on (see TextureLru::newScreen), the last one and, a bit
    // each, the 31 before it.
    uint32_t shown = 0, lastScreen = 0;
    bool opaque = false;      // every texel: drawn without blending when untinted
    OpaqueBands opaqueBands;  // of a raster that is not opaque throughout, where it is
};

// Textures by key, bounded in bytes and in count. The least recently used go first, but never
// one used in the current frame: a frame that needs more than the bound gets it, rather than
// rasterising the same things again every frame.
template <class Key, class Hash, class Eq = std::equal_to<>>
class TextureLru {
public:
    using Entry = CachedTexture;

    TextureLru(size_t maxBytes, size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}
    // Every texture let go goes to `release` instead of SDL_DestroyTexture, for an owner that
    // may still have a use for it (one whose pixels another thread is reading).
    void onRelease(void (*release)(SDL_Texture*, void*), void* context) {
        release_ = release;
        releaseContext_ = context;
    }
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // Marks the entry used in `frame`; nullptr when absent.
    template <class Query>
    Entry* find(const Query& key, uint64_t frame) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.lastUsed = frame;
        it->second.shown = shownUpToNow(it->second) | 1;
        it->second.lastScreen = screen_;
        return &it->second;
    }

    // A new screen is shown: what is drawn from now on counts as drawn on one more screen.
    void newScreen() { ++screen_; }

    // Takes ownership of the texture, making room for it first. A null texture is kept too,
    // to remember what could not be made.
    Entry& insert(Key key, SDL_Texture* texture, uint64_t frame) {
        static std::atomic<uint64_t> made{0};
        Entry e;
        e.texture = texture;
        e.id = ++made;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &e.w, &e.h);
        e.bytes = size_t(e.w) * size_t(e.h) * 4;
        e.lastUsed = frame;
        e.shown = 1;
        e.lastScreen = screen_;
        if (auto seen = dropped_.find(key); seen != dropped_.end()) {
            e.shown |= shownUpToNow(seen->second);
            dropped_.erase(seen);
        }
        if (auto old = map_.find(key); old != map_.end()) erase(old);
        makeRoom(e.bytes, frame);
        bytes_ += e.bytes;
        auto [it, added] = map_.insert_or_assign(std::move(key), e);
        return it->second;
    }

    // Drops the least recently used entries not used since `keepUsedSince` until `incoming`
    // more bytes and one more entry fit; whether they do.
    bool makeRoomFor(size_t incoming, uint64_t keepUsedSince) {
        makeRoom(incoming, keepUsedSince);
        return bytes_ + incoming <= maxBytes_ && map_.size() + 1 <= maxEntries_;
    }

    template <class Pred>
    void eraseIf(Pred pred) {
        for (auto it = map_.begin(); it != map_.end();) {
            if (pred(it->first)) {
                it = erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(dropped_, [&](const auto& d) { return pred(d.first); });
    }

    // Drops every entry not used since `frame` but the most recently used of them drawn on at
    // least `shownOn` of the last `recentScreens` screens (the one on show included), each of at
    // most `keepLargest` bytes and together at most `keepBytes`.
    void dropUsedBefore(uint64_t frame, size_t keepBytes = 0, size_t keepLargest = 0,
                        int shownOn = 0, int recentScreens = 1) {
        const uint32_t recent = recentScreens >= 32 ? ~0u : (1u << recentScreens) - 1;
        std::vector<typename Map::iterator> old;
        for (auto it = map_.begin(); it != map_.end(); ++it)
            if (it->second.lastUsed < frame) old.push_back(it);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) {
            return a->second.lastUsed > b->second.lastUsed;
        });
        size_t kept = 0;
        for (auto it : old) {
            if (std::popcount(shownUpToNow(it->second) & recent) >= shownOn &&
                it->second.bytes <= keepLargest && kept + it->second.bytes <= keepBytes) {
                kept += it->second.bytes;
                continue;
            }
            // A texture made again on a screen shown once more still counts that screen's
            // earlier showings.
            if (dropped_.size() >= kDroppedRemembered) dropped_.clear();
            dropped_.insert_or_assign(it->first, Shown{it->second.shown, it->second.lastScreen});
            erase(it);
        }
    }

    void clear() {
        for (auto& [key, e] : map_)
            if (e.texture) destroy(e.texture);
        map_.clear();
        bytes_ = 0;
    }

    size_t bytes() const { return bytes_; }
    size_t size() const { return map_.size(); }
    // A smaller bound takes effect at the next insert.
    void setMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

private:
    using Map = std::unordered_map<Key, Entry, Hash, Eq>;

    typename Map::iterator erase(typename Map::iterator it) {
        if (it->second.texture) destroy(it->second.texture);
        bytes_ -= it->second.bytes;
        return map_.erase(it);
    }

    void destroy(SDL_Texture* texture) {
        if (release_)
            release_(texture, releaseContext_);
        else
            SDL_DestroyTexture(texture);
    }

    void makeRoom(size_t incoming, uint64_t frame) {
        while (!map_.empty() && (bytes_ + incoming > maxBytes_ || map_.size() + 1 > maxEntries_)) {
            auto oldest = map_.end();
            for (auto it = map_.begin(); it != map_.end(); ++it) {
                if (it->second.lastUsed >= frame) continue;
                if (oldest == map_.end() || it->second.lastUsed < oldest->second.lastUsed)
                    oldest = it;
            }
            if (oldest == map_.end()) return;
            erase(oldest);
        }
    }

    struct Shown {
        uint32_t shown, lastScreen;
    };
    // Bit i: drawn on the screen shown i screens ago.
    template <class S>
    uint32_t shownUpToNow(const S& s) const {
        uint32_t age = screen_ - s.lastScreen;
        return age >= 32 ? 0 : s.shown << age;
    }

    static constexpr size_t kDroppedRemembered = 4096;
    Map map_;
    // The screens that textures dropped off-screen had been drawn on.
    std::unordered_map<Key, Shown, Hash, Eq> dropped_;
    size_t bytes_ = 0;
    size_t maxBytes_, maxEntries_;
    uint32_t screen_ = 0;
    void (*release_)(SDL_Texture*, void*) = nullptr;
    void* releaseContext_ = nullptr;
};

}  // namespace eng
