#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace eng {

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, opened once per pixel size and
// outline width. The outline is part of the key because changing it on an open font throws
// away that font's glyph cache.
class FontCache {
public:
    // `dir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    FontCache(std::string dir, size_t maxFonts);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr, logged once per face, when the font file cannot be opened.
    TTF_Font* font(bool bold, int size, int outline, uint64_t frame);
    // Closes the fonts not used since `frame` but the `keep` most recently used of them.
    void closeUnusedSince(uint64_t frame, size_t keep);
    size_t count() const { return fonts_.size(); }

private:
    struct Open {
        TTF_Font* font;
        uint64_t lastUsed;
    };
    using Key = std::tuple<bool, int, int>;
    void closeOldest();

    std::string dir_;
    size_t maxFonts_;
    std::map<Key, Open> fonts_;
    bool failed_[2] = {false, false};
};

}  // namespace eng
