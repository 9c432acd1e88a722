#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/TextureLru.h"

namespace eng {

// Everything but the text that decides how a text texture looks, in whole pixels.
struct TextLook {
    bool bold = true;
    int size = 32;
    int outline = 0;    // outline width; 0 for none
    int wrapWidth = 0;  // 0: break at "\n" only
    TextStyle::Align align = TextStyle::Align::Center;
    // Outlined text bakes both colours in, so that it fades as one piece; plain text is drawn
    // white and tinted, so its colour can change without a new texture. Plain looks keep both
    // at the default so that they share textures.
    Color fill, outlineColor;
    bool operator==(const TextLook&) const = default;

    static TextLook of(const TextStyle& style, float wrapWidth);
};

// Rendered text by (text, look), least recently used dropped first. The texture covers the
// whole text block, outline included; multi-line blocks are aligned within it.
class TextTextureCache {
public:
    TextTextureCache(SDL_Renderer* renderer, FontCache& fonts, size_t maxBytes, size_t maxEntries);

    // nullptr for empty text; an entry without a texture when the text cannot be rendered.
    const CachedTexture* get(std::string_view text, const TextLook& look, uint64_t frame);
    int renders() const { return renders_; }
    // Drops every texture not drawn since `frame` but the most recently drawn, each of at most
    // `keepLargest` bytes and together at most `keepBytes`.
    void dropUsedBefore(uint64_t frame, size_t keepBytes = 0, size_t keepLargest = 0,
                        int shownOn = 0, int recentScreens = 1) {
        textures_.dropUsedBefore(frame, keepBytes, keepLargest, shownOn, recentScreens);
    }
    void newScreen() { textures_.newScreen(); }
    size_t bytes() const { return textures_.bytes(); }
    size_t count() const { return textures_.size(); }

private:
    struct Key {
        std::string text;
        TextLook look;
    };
    struct KeyView {
        std::string_view text;
        const TextLook& look;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.look}); }
        size_t operator()(const KeyView& k) const;
    };
    struct KeyEq {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.look}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a), y = view(b);
            return x.text == y.text && x.look == y.look;
        }
    };

    SDL_Texture* makeTexture(const std::string& text, const TextLook& look, uint64_t frame);
    SDL_Surface* renderBlock(const std::string& text, const TextLook& look, uint64_t frame);
    SDL_Surface* renderLayer(const std::string& text, const TextLook& look, int outline,
                             Color color, int wrapWidth, uint64_t frame);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    TextureLru<Key, KeyHash, KeyEq> textures_;
    int renders_ = 0;
};

}  // namespace eng
