#pragma once
#include <SDL.h>

#include <algorithm>
#include <atomic>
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
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // Marks the entry used in `frame`; nullptr when absent.
    template <class Query>
    Entry* find(const Query& key, uint64_t frame) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.lastUsed = frame;
        return &it->second;
    }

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
    }

    // Drops every entry not used since `frame` but the most recently used of them, each of at
    // most `keepLargest` bytes and together at most `keepBytes`.
    void dropUsedBefore(uint64_t frame, size_t keepBytes = 0, size_t keepLargest = 0) {
        std::vector<typename Map::iterator> old;
        for (auto it = map_.begin(); it != map_.end(); ++it)
            if (it->second.lastUsed < frame) old.push_back(it);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) {
            return a->second.lastUsed > b->second.lastUsed;
        });
        size_t kept = 0;
        for (auto it : old) {
            if (it->second.bytes <= keepLargest && kept + it->second.bytes <= keepBytes) {
                kept += it->second.bytes;
                continue;
            }
            erase(it);
        }
    }

    void clear() {
        for (auto& [key, e] : map_)
            if (e.texture) SDL_DestroyTexture(e.texture);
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
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        return map_.erase(it);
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

    Map map_;
    size_t bytes_ = 0;
    size_t maxBytes_, maxEntries_;
};

}  // namespace eng
