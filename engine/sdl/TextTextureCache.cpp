/*
 * Turns styled text into SDL textures and keeps them, so that text drawn again with an equal look
 * costs one lookup. A TextStyle is first reduced to a TextLook in whole pixels, which together
 * with the text is the key. On a miss, get() cleans the text, renders one layer, or an outline
 * with the fill laid over it, uploads the surface and stores the texture. A failure is stored too,
 * as an entry without a texture, so it is neither retried nor logged again while that entry stays.
 */
#include "engine/sdl/TextTextureCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/runtime/StartupTrace.h"

namespace eng {
namespace {

constexpr int kLargestFontSize = 1024;

int wrappedAlign(TextStyle::Align a) {
    switch (a) {
        case TextStyle::Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextStyle::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextStyle::Align::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// SDL_ttf breaks lines at "\r" too, which would make "\r\n" two breaks, and draws a final
// "\n" as a glyph instead of starting an empty line.
std::string forTtf(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 1);
    for (char c : text)
        if (c != '\r') s += c;
    // "a\r\n" has become "a\n" by now and ends as "a\n ", whose second line holds just the space.
    if (!s.empty() && s.back() == '\n') s += ' ';
    return s;
}

// Depends on the order of the values, so equal numbers in different fields do not cancel out as
// with a plain xor.
size_t mix(size_t seed, size_t v) {
    return seed ^ (v + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

size_t packed(Color c) {
    return size_t(c.r) | size_t(c.g) << 8 | size_t(c.b) << 16 | size_t(c.a) << 24;
}

}  // namespace

TextLook TextLook::of(const TextStyle& style, float wrapWidth) {
    TextLook look;
    look.bold = style.bold;
    // Rounding lets nearby sizes share a texture: 31.6 and 32.4 both give 32, and 0.2 is raised to
    // 1.
    look.size = std::clamp(int(std::lround(style.size)), 1, kLargestFontSize);
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        // A visible outline of 0.3 rounds to 0, which would mean none, so it is raised to 1.
        look.outline = std::max(1, int(std::lround(style.outlineWidth)));
        // The text's own alpha stays out of the key: outlined texts that differ only in it share a
        // texture.
        look.fill = {style.color.r, style.color.g, style.color.b, 255};
        look.outlineColor = style.outline;
    }
    // No width to wrap at (an unsized box) means lines break at "\n" only.
    if (style.wrap && wrapWidth >= 1) look.wrapWidth = int(std::floor(wrapWidth + 0.001f));
    look.align = style.align;
    return look;
}

size_t TextTextureCache::KeyHash::operator()(const KeyView& k) const {
    const TextLook& l = k.look;
    size_t h = std::hash<std::string_view>()(k.text);
    // Overlapping bits would cost only a collision, since KeyEq compares every field.
    h = mix(h, size_t(l.size) << 20 | size_t(l.outline) << 4 | size_t(l.align) << 1 | l.bold);
    h = mix(h, size_t(l.wrapWidth));
    return mix(h, foldHash(uint64_t(packed(l.fill)) ^ uint64_t(packed(l.outlineColor)) << 32));
}

// The renderer and the fonts are borrowed and must outlive the cache.
TextTextureCache::TextTextureCache(SDL_Renderer* renderer, FontCache& fonts, size_t maxBytes,
                                   size_t maxEntries)
    : renderer_(renderer), fonts_(fonts), textures_(maxBytes, maxEntries) {}

const CachedTexture* TextTextureCache::get(std::string_view text, const TextLook& look,
                                           uint64_t frame) {
    if (text.empty()) return nullptr;
    // The view spares a string copy on a hit, and finding the entry also marks it used in this
    // frame.
    if (auto* e = textures_.find(KeyView{text, look}, frame)) return e;
    SDL_Texture* texture = nullptr;
    // Without the font there is nothing to add to the font's own log line.
    if (fonts_.font(look.bold, look.size, 0, frame)) {
        texture = makeTexture(forTtf(text), look, frame);
        if (!texture)
            log("Could not draw the text \"" + std::string(text) + "\": " + SDL_GetError());
    }
    // Keyed by the text as passed, not as cleaned, because that is what the next lookup compares.
    return &textures_.insert(Key{std::string(text), look}, texture, frame);
}

SDL_Texture* TextTextureCache::makeTexture(const std::string& text, const TextLook& look,
                                           uint64_t frame) {
    SDL_Surface* block = renderBlock(text, look, frame);
    if (!block) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, block);
    SDL_FreeSurface(block);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++renders_;
    StartupTrace::mark("text");
    return texture;
}

SDL_Surface* TextTextureCache::renderLayer(const std::string& text, const TextLook& look,
                                           int outline, Color color, int wrapWidth,
                                           uint64_t frame) {
    TTF_Font* font = fonts_.font(look.bold, look.size, outline, frame);
    if (!font) return nullptr;
    // The font keeps its alignment between renders, so it is set each time.
    TTF_SetFontWrappedAlign(font, wrappedAlign(look.align));
    return TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}, std::max(0, wrapWidth));
}

SDL_Surface* TextTextureCache::renderBlock(const std::string& text, const TextLook& look,
                                           uint64_t frame) {
    int k = look.outline;
    // The outline layer is 2k wider than the fill and wraps 2k wider, so both break the lines
    // at the same words; the whole block still fits the wrap width.
    int fillWrap = look.wrapWidth > 0 ? std::max(1, look.wrapWidth - 2 * k) : 0;
    if (k == 0) return renderLayer(text, look, 0, Color{}, fillWrap, frame);
    SDL_Surface* fill = renderLayer(text, look, 0, look.fill, fillWrap, frame);
    if (!fill) return nullptr;
    // With a wrap width of 200 and an outline of 3, the fill wraps at 194 and this layer at 200.
    SDL_Surface* block =
        renderLayer(text, look, k, look.outlineColor, fillWrap > 0 ? fillWrap + 2 * k : 0, frame);
    if (block) {
        // The outline reaches k pixels beyond the glyphs on each side, so the fill starts k in and
        // k down.
        SDL_Rect at{k, k, fill->w, fill->h};
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(fill, nullptr, block, &at);
    }
    SDL_FreeSurface(fill);
    return block;
}

}  // namespace eng
