/*
 * Turns a 32-bit raster into a file image, a fixed header followed by one zstd frame of tightly
 * packed rows, and back again. decode() and readTexture() share packedPixels(), which checks the
 * header against the size asked for, and unpack(), which decompresses straight into the
 * destination. The first yields a surface, the second a streaming texture filled with no copy in
 * between. A file that fails a check gives nullptr, which callers can treat like a missing one.
 */
#include "engine/sdl/RasterFile.h"

#include <SDL.h>
#include <zstd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/prefs/DurableFs.h"
#include "engine/sdl/PopulatedPixels.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'Q', 'Z', 'R', '1'};
// Past level 9 compressing takes seconds for a screen-sized raster and saves little more.
constexpr int kLevel = 9;
// Level 9's own tables for a screen-sized raster take 12 MB, at the moment the new screen's
// rasters are made; 64K entries keep them under 1 MB for files a fraction of a percent larger.
constexpr int kTableLog = 16;
// Matches may reach back 2^20 bytes, or 1 MB: 256 rows of a raster 1024 texels wide.
constexpr int kWindowLog = 20;
constexpr uint32_t kOpaque = 1;

// Goes to disk as it lies in memory, 20 bytes in the machine's own byte order. Changing a field
// changes the file format, and kMagic has to change with it or old files would be misread.
struct Header {
    char magic[4];
    uint32_t w, h, format, flags;
};

}  // namespace

std::string RasterFile::nameOf(uint64_t key, int w, int h) {
    char name[64];
    // The key is padded to 16 hex digits: 0x1f at 64 by 32 gives "000000000000001f-64x32" and the
    // extension.
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(key), w, h,
                  kExtension);
    return name;
}

SDL_Surface* RasterFile::read(const std::string& path, int w, int h, bool& opaque) {
    std::string bytes, error;
    if (readWholeFile(path, bytes, error) != ReadStatus::Ok) return nullptr;
    return decode(bytes, w, h, opaque);
}

std::string RasterFile::encode(const SDL_Surface* raster, uint32_t format, bool opaque) {
    // Other rasters give an empty string, which RasterDiskCache::store() takes as nothing to
    // write. `format` only labels the bytes in the header; nothing is converted.
    if (!raster || raster->format->BytesPerPixel != 4 || SDL_MUSTLOCK(raster) ||
        SDL_BYTESPERPIXEL(format) != 4)
        return {};
    const size_t row = size_t(raster->w) * 4;
    std::string pixels;
    const char* from = static_cast<const char*>(raster->pixels);
    // The file records no pitch, so padding at the row ends is squeezed out: a width of 10 with a
    // pitch of 64 keeps 40 bytes a row.
    if (size_t(raster->pitch) != row) {
        pixels.resize(row * size_t(raster->h));
        for (int y = 0; y < raster->h; ++y)
            std::memcpy(pixels.data() + row * size_t(y), from + size_t(raster->pitch) * size_t(y),
                        row);
        from = pixels.data();
    }
    const size_t size = row * size_t(raster->h);
    Header header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                  uint32_t(raster->w),
                  uint32_t(raster->h),
                  format,
                  opaque ? kOpaque : 0};
    // Left unfilled (new char[], not value-initialised): only the pages the compressed bytes reach
    // are ever touched.
    const size_t bound = ZSTD_compressBound(size);
    std::unique_ptr<char[]> packed(new char[bound]);
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    if (!cctx) return {};
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, kLevel);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, kWindowLog);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_hashLog, kTableLog);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_chainLog, kTableLog);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);  // a damaged file is made again
    // A one-shot compression also puts the unpacked size in the frame, which packedPixels() relies
    // on.
    size_t n = ZSTD_compress2(cctx, packed.get(), bound, from, size);
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(n)) return {};
    std::string out(reinterpret_cast<const char*>(&header), sizeof header);
    out.append(packed.get(), n);
    return out;
}

namespace {

// The compressed pixels of a whole raster of w x h, or nullptr; `header` is filled in.
const char* packedPixels(const std::string& bytes, int w, int h, Header& header,
                         size_t& packedSize) {
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    // The size is checked though the file name carries it too, so a renamed file is not decoded at
    // the wrong size. The format is checked because decode() creates its surface from it.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.w != uint32_t(w) ||
        header.h != uint32_t(h) || w <= 0 || h <= 0 || SDL_BYTESPERPIXEL(header.format) != 4 ||
        !SDL_ISPIXELFORMAT_ALPHA(header.format))
        return nullptr;
    const char* packed = bytes.data() + sizeof header;
    packedSize = bytes.size() - sizeof header;
    // A 64 by 32 raster must declare 8192 bytes. zstd reports an unknown size or a bad frame as a
    // huge value, which fails the comparison as well.
    if (ZSTD_getFrameContentSize(packed, packedSize) != size_t(w) * size_t(h) * 4) return nullptr;
    return packed;
}

bool unpack(void* pixels, int pitch, int w, int h, const char* packed, size_t packedSize) {
    const size_t size = size_t(w) * size_t(h) * 4;
    // The frame is decompressed in one go, so a destination with padded rows is refused. A
    // checksum mismatch comes back as an error code, which does not equal the size.
    return size_t(pitch) == size_t(w) * 4 &&
           ZSTD_decompress(pixels, size, packed, packedSize) == size;
}

}  // namespace

SDL_Surface* RasterFile::decode(const std::string& bytes, int w, int h, bool& opaque) {
    Header header{};
    size_t packedSize = 0;
    const char* packed = packedPixels(bytes, w, h, header, packedSize);
    if (!packed) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, header.format);
    if (!s) return nullptr;
    if (!unpack(s->pixels, s->pitch, w, h, packed, packedSize)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Set only on success; after nullptr the caller's value is unchanged.
    opaque = (header.flags & kOpaque) != 0;
    return s;
}

SDL_Texture* RasterFile::readTexture(const std::string& path, int w, int h, uint32_t format,
                                     SDL_Renderer* renderer, bool& opaque,
                                     void (*pixelsRead)(SDL_Surface&, void*), void* context) {
    std::string bytes, error;
    if (readWholeFile(path, bytes, error) != ReadStatus::Ok) return nullptr;
    Header header{};
    size_t packedSize = 0;
    const char* packed = packedPixels(bytes, w, h, header, packedSize);
    // The bytes go into the texture as they are, so a file in another format counts as unusable.
    if (!packed || header.format != format) return nullptr;
    SDL_Texture* texture = nullptr;
    {
        // The inner scope ends the request as soon as the texture exists, so later allocations are
        // not mapped.
        PopulatedPixels whole(size_t(w) * size_t(h) * 4);  // every texel is decompressed over
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = unpack(pixels, pitch, w, h, packed, packedSize);
        // The callback runs while the texture is locked, on a view that owns no pixels and is
        // freed right after, so it must not keep the view. Rasters flagged opaque skip it.
        if (ok && pixelsRead && !(header.flags & kOpaque)) {
            SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
            if (view) pixelsRead(*view, context);
            SDL_FreeSurface(view);
        }
        SDL_UnlockTexture(texture);
    }
    // A failed decompression may have filled part of the texture, so it is destroyed and not
    // returned.
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    opaque = (header.flags & kOpaque) != 0;
    return texture;
}

}  // namespace eng
