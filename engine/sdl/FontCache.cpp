/*
 * Opens fonts on demand and keeps them in a map until they are evicted, either to make room for a
 * new one or by closeUnusedSince(). The frame numbers callers pass in are the clock for both. The
 * cache owns the fonts it returns, so a pointer is good only until its font is closed.
 */
#include "engine/sdl/FontCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

FontCache::FontCache(std::string dir, size_t maxFonts) : dir_(std::move(dir)), maxFonts_(maxFonts) {
    if (TTF_Init() != 0) log(std::string("Could not start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    TTF_Quit();
}

TTF_Font* FontCache::font(bool bold, int size, int outline, uint64_t frame) {
    Key key{bold, size, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame;
        return it->second.font;
    }
    // A face that failed once is not tried again at any size, which spares a file access and a log
    // line on each call.
    if (failed_[bold]) return nullptr;
    std::string file = dir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        failed_[bold] = true;
        log("Could not open the font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    // Light hinting keeps stems even at small sizes without the jumpy widths of full hinting.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Room is made before the insert, so the new font cannot be the one picked as oldest.
    if (fonts_.size() >= maxFonts_) closeOldest();
    fonts_.emplace(key, Open{font, frame});
    return font;
}

void FontCache::closeUnusedSince(uint64_t frame, size_t keep) {
    std::vector<std::map<Key, Open>::iterator> old;
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->second.lastUsed < frame) old.push_back(it);
    if (old.size() <= keep) return;
    // Most recent first, so the first `keep` entries survive: with keep 2 and last uses 9, 7 and
    // 4, only the font last used at 4 is closed.
    std::sort(old.begin(), old.end(),
              [](auto a, auto b) { return a->second.lastUsed > b->second.lastUsed; });
    for (size_t i = keep; i < old.size(); ++i) {
        TTF_CloseFont(old[i]->second.font);
        fonts_.erase(old[i]);
    }
}

void FontCache::closeOldest() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsed < b.second.lastUsed;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

}  // namespace eng
