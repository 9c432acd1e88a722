#pragma once
#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// A raster as it is kept on disk: a small header (size, pixel format, whether every texel is
// opaque) and the pixels, compressed with zstd. Reading one back is a single decompression
// straight into the surface, several times faster than decoding a PNG of the same raster, and
// the files come out smaller.
struct RasterFile {
    // The file's bytes for a 32-bit raster whose bytes are in `format` (which may differ from
    // the surface's own after an in-place swap); empty when the surface cannot be stored.
    static std::string encode(const SDL_Surface* raster, uint32_t format, bool opaque);
    // The raster, or nullptr when the bytes are not a whole, undamaged raster of w x h.
    static SDL_Surface* decode(const std::string& bytes, int w, int h, bool& opaque);
    // decode() of a file's bytes, read through the store's reader, which takes regular files
    // only: a pipe or a device planted under a raster's name never blocks the draw.
    static SDL_Surface* read(const std::string& path, int w, int h, bool& opaque);
    // read() straight into a new streaming texture, where the renderer keeps a streaming
    // texture's pixels as they are written (the software renderer): no raster in between, which
    // for a screen-sized one is megabytes and milliseconds. nullptr when the file is not a
    // raster of w x h in `format`. `pixelsRead`, when given, sees the pixels of a raster that is
    // not opaque throughout before the texture is handed back.
    static SDL_Texture* readTexture(const std::string& path, int w, int h, uint32_t format,
                                    SDL_Renderer* renderer, bool& opaque,
                                    void (*pixelsRead)(SDL_Surface&, void*) = nullptr,
                                    void* context = nullptr);
    static constexpr const char* kExtension = ".qzr";
    // The file name of a raster: the key of the sprite's bytes (RasterDiskCache::keyOf) and
    // the pixel size, "<16 hex digits>-<w>x<h>.qzr".
    static std::string nameOf(uint64_t key, int w, int h);
};

}  // namespace eng
