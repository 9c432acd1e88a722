/*
 * Checks that rendered sprites are kept as files between runs and read back with the same pixels,
 * and that damaged files are made again. Most tests go through the fixture's draw, which builds a
 * fresh headless platform on the shared folder, draws, and reports pixels and the number of
 * rasterisations; zero means that everything came from disk. Between two draws a test damages,
 * moves or replaces the files. Two tests talk to the cache directly, to check the bound on waiting
 * writes and the lending of pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "RenderFixture.h"
#include "engine/sdl/RasterDiskCache.h"

namespace fs = std::filesystem;

namespace {

class RasterDiskCache : public ::testing::Test {
protected:
    RasterDiskCache() { fs::remove_all(dir_); }
    ~RasterDiskCache() override { fs::remove_all(dir_); }

    struct Run {
        eng::Color top;
        std::vector<eng::Color> pixels;  // of the last sprite drawn, every other pixel
        int rasterised;
    };
    // Draws each sprite at 120x120 in turn on a fresh target that keeps rasters in the folder,
    // as one run of the game would.
    Run draw(const std::vector<eng::Sprite>& sprites, size_t diskBytes = size_t(1) << 20,
             const fs::path& shipped = {}) {
        eng::SdlRendererLimits limits;
        limits.spriteDiskBytes = diskBytes;
        // Lives for this call only, so nothing but files carries over to the next draw. Callers
        // look at the folder right after, and so rely on the writes being finished once the
        // platform is gone.
        eng::HeadlessPlatform p(160, 160, eng::kSystemFontDir, limits);
        p.sdlRenderer().setRasterCacheDir(dir_.string());
        p.sdlRenderer().setShippedRasterDir(shipped.string());
        Run run{};
        for (const eng::Sprite& s : sprites) {
            p.renderer().begin({0, 0, 0, 255});
            p.renderer().drawSprite(s, {0, 0, 120, 120}, 0, {255, 255, 255, 255});
            run.top = p.sdlRenderer().readPixel(60, 10);
            run.pixels.clear();
            for (int y = 0; y < 120; y += 2)
                for (int x = 0; x < 120; x += 2)
                    run.pixels.push_back(p.sdlRenderer().readPixel(x, y));
            p.renderer().end();
        }
        run.rasterised = p.sdlRenderer().spriteRasterisations();
        return run;
    }
    // Throws if the folder does not exist, so a draw has to come first.
    std::set<fs::path> files(const std::string& extension) const {
        std::set<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == extension) out.insert(e.path());
        return out;
    }
    size_t folderBytes() const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(dir_)) n += e.file_size();
        return n;
    }

    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The process id keeps test processes running side by side apart. Though declared last, this
    // is set before the constructor's body, which already uses it.
    fs::path dir_ = fs::temp_directory_path() / ("qz-raster-" + std::to_string(getpid()));
};

// A sprite whose raster hardly compresses, so that a few fill a small folder.
eng::Sprite noisySprite(int seed) {
    std::string body;
    // The steps 37 and 53 share no factor with 100, which spreads the circles. For seed 3 and i =
    // 1: x = 37 + 33 = 70, y = 53 + 21 = 74, radius 6, colour #2b5ad3.
    for (int i = 0; i < 60; ++i) {
        int x = (i * 37 + seed * 11) % 100, y = (i * 53 + seed * 7) % 100;
        // One '#', six digits and the terminator; each % 256 keeps its part to two digits.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", (i * 40 + seed) % 256, (i * 90) % 256,
                      (seed * 70 + i) % 256);
        body += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) + "' r='" +
                std::to_string(5 + i % 20) + "' fill='" + colour + "' fill-opacity='0.7'/>";
    }
    return qztest::svgSprite("noisy" + std::to_string(seed), 100, 100, body);
}

TEST_F(RasterDiskCache, KeepsCompressedRastersBetweenRunsThatReadBackTheSamePixels) {
    std::vector<eng::Sprite> noisy{noisySprite(3)};
    Run made = draw(noisy);
    EXPECT_EQ(made.rasterised, 1);
    ASSERT_EQ(files(".qzr").size(), 1u);
    EXPECT_LT(fs::file_size(*files(".qzr").begin()), size_t(120 * 120 * 4) / 2)
        << "kept compressed";

    Run kept = draw(noisy);
    EXPECT_EQ(kept.rasterised, 0) << "read back, not made again";
    EXPECT_EQ(kept.pixels, made.pixels);
    EXPECT_EQ(files(".qzr").size(), 1u);
}

TEST_F(RasterDiskCache, ADamagedRasterIsMadeAgainAndRewritten) {
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    const std::vector<Damage> damages{
        {"not a raster", [](std::string) { return std::string("not an image"); }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"a flipped byte in the pixels",
         [](std::string b) {
             // XOR with a value other than zero is sure to change the byte.
             b[b.size() - 8] = char(b[b.size() - 8] ^ 0x5a);
             return b;
         }},
        {"another size in its header",
         [](std::string b) {
             b[4] = char(b[4] + 1);
             return b;
         }},
        {"empty", [](std::string) { return std::string(); }},
    };
    std::vector<eng::Sprite> noisy{noisySprite(5)};
    Run made = draw(noisy);
    ASSERT_EQ(files(".qzr").size(), 1u);
    const fs::path file = *files(".qzr").begin();
    const std::string good = readFile(file);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The temporary stream closes at the end of the statement, so the damage is on disk before
        // the next draw.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.apply(good);
        Run remade = draw(noisy);
        EXPECT_EQ(remade.rasterised, 1);
        EXPECT_EQ(remade.pixels, made.pixels);
        // Byte for byte, so the file may hold nothing that differs from run to run, such as a
        // time.
        EXPECT_EQ(readFile(file), good) << "written again";
    }
}

TEST_F(RasterDiskCache, APipeUnderARastersNameIsRemadeWithoutWaiting) {
    std::vector<eng::Sprite> halves{qztest::halvesSprite()};
    Run made = draw(halves);
    ASSERT_EQ(files(".qzr").size(), 1u);
    fs::path kept = *files(".qzr").begin();
    // The name has to be free, as mkfifo fails on an existing path.
    fs::remove(kept);
    ASSERT_EQ(::mkfifo(kept.c_str(), 0644), 0);
    alarm(20);  // a read that waits for a writer would hang the test
    Run remade = draw(halves);
    // An alarm left pending would end the process in some later test, as SIGALRM does by default.
    alarm(0);
    EXPECT_EQ(remade.top, made.top);
    EXPECT_EQ(remade.rasterised, 1);
    EXPECT_TRUE(fs::is_regular_file(kept)) << "written again in the pipe's place";
}

TEST_F(RasterDiskCache, StaysWithinItsBoundDroppingWhatWasDrawnLongestAgo) {
    std::vector<eng::Sprite> sprites;
    for (int i = 0; i < 8; ++i) sprites.push_back(noisySprite(i));
    draw({sprites[0]});
    // The size of one noisy raster sets the scale: the bound is three of them, while eight are
    // drawn, so some have to go.
    size_t one = folderBytes();
    ASSERT_GT(one, 2000u);
    size_t bound = one * 3;
    draw(sprites, bound);
    EXPECT_LE(folderBytes(), bound);
    // The last drawn survive; the first, drawn longest ago, made room.
    EXPECT_EQ(draw({sprites.back()}, bound).rasterised, 0);
    // Asked after the last one, because making the first again writes it and may push another out.
    EXPECT_EQ(draw({sprites.front()}, bound).rasterised, 1);
}

TEST_F(RasterDiskCache, AShippedRasterIsDrawnAsItIsAndNeverCopiedIntoTheCache) {
    std::vector<eng::Sprite> noisy{noisySprite(2)};
    Run made = draw(noisy);
    // Beside the cache folder, not in it, so the fixture does not clear it and the test removes it
    // itself.
    const fs::path shipped = dir_.string() + "-shipped";
    fs::remove_all(shipped);
    fs::create_directories(shipped);
    // Moved rather than copied, so a later hit can come from the shipped folder alone. The file
    // names stay, and files returns a finished set, so renaming does not disturb the loop.
    for (const fs::path& f : files(".qzr")) fs::rename(f, shipped / f.filename());
    ASSERT_TRUE(files(".qzr").empty());

    Run fromShipped = draw(noisy, size_t(1) << 20, shipped);
    EXPECT_EQ(fromShipped.rasterised, 0);
    EXPECT_EQ(fromShipped.pixels, made.pixels);
    EXPECT_TRUE(files(".qzr").empty()) << "the cache keeps no copy";

    // An edited sprite has other bytes, so what shipped for it before is not its raster.
    eng::Sprite edited = noisySprite(2);
    // The sprite's name stays as it was, so the raster has to be looked up by content.
    edited.data.insert(edited.data.find("</svg>"), "<rect width='9' height='9' fill='#123456'/>");
    Run remade = draw({edited}, size_t(1) << 20, shipped);
    EXPECT_EQ(remade.rasterised, 1);
    EXPECT_NE(remade.pixels, made.pixels);
    fs::remove_all(shipped);
}

TEST_F(RasterDiskCache, RastersWaitingForTheWriterStayWithinTheirBound) {
    const int offered = 24;
    const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int taken = 0;
    {
        // The last argument bounds what may wait: 1 MiB, exactly one raster of 512 * 512 * 4
        // bytes. An offer that finds no room is declined and adds nothing to taken.
        eng::RasterDiskCache cache(dir_.string(), size_t(64) << 20, size_t(1) << 20);
        for (int i = 0; i < offered; ++i) {  // 1 MB each, offered faster than they are written
            SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, format);
            ASSERT_NE(raster, nullptr);
            SDL_FillRect(raster, nullptr, 0xff000000u | Uint32(i));
            taken += cache.storeLater(uint64_t(i + 1), raster, format, true);
        }
    }  // the writer finishes what it took before the cache goes
    EXPECT_GE(taken, 1);
    EXPECT_LT(taken, offered) << "every raster waited in memory at once";
    EXPECT_EQ(files(".qzr").size(), size_t(taken));

    eng::RasterDiskCache again(dir_.string(), size_t(64) << 20);
    // Starts false, so the true expected below must have come from the file.
    bool opaque = false;
    SDL_Surface* first = again.load(1, 512, 512, opaque);
    ASSERT_NE(first, nullptr) << "the first raster offered is always kept";
    EXPECT_TRUE(opaque);
    SDL_FreeSurface(first);
}

// Pixels lent by their owner (a texture's) are written as they stand unless the write is taken
// back before it starts; one under way keeps them busy until it is done.
TEST_F(RasterDiskCache, LentPixelsAreWrittenOrWithdrawnBeforeTheWriterReadsThem) {
    const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    auto filled = [&](int side, Uint32 colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format);
        SDL_FillRect(s, nullptr, colour);
        return s;
    };
    SDL_Surface* kept = filled(64, 0xff336699u);
    SDL_Surface* withdrawn = filled(64, 0xff996633u);
    // Shares the pixels without owning them: freeing the view leaves them in place, so the owner
    // must keep them until the write is done or withdrawn. Withdrawing and asking go by the same
    // address.
    auto view = [&](SDL_Surface* s) {
        return SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, format);
    };
    {
        eng::RasterDiskCache cache(dir_.string(), size_t(64) << 20);
        // A large raster of noise first keeps the writer busy while the lent ones wait.
        SDL_Surface* busy = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, format);
        auto* px = static_cast<Uint32*>(busy->pixels);
        // The unsigned product wraps and scatters the colours, so the raster compresses badly; the
        // OR makes every pixel opaque.
        for (int i = 0; i < 1024 * 1024; ++i) px[i] = 0xff000000u | Uint32(i * 2654435761u);
        cache.storeLater(1, busy, format, true);
        cache.storeLent(2, view(kept), format, true);
        cache.storeLent(3, view(withdrawn), format, true);
        EXPECT_TRUE(cache.withdraw(withdrawn->pixels));
        EXPECT_FALSE(cache.busyWith(withdrawn->pixels));
        while (cache.busyWith(kept->pixels)) SDL_Delay(1);
        // Black now, so the colour read back further down must have been written before this line.
        SDL_FillRect(kept, nullptr, 0xff000000u);  // the owner's to change once written
    }
    eng::RasterDiskCache again(dir_.string(), size_t(64) << 20);
    bool opaque = false;
    SDL_Surface* back = again.load(2, 64, 64, opaque);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const Uint32*>(back->pixels)[64 * 32 + 5], 0xff336699u);
    SDL_FreeSurface(back);
    EXPECT_EQ(again.load(3, 64, 64, opaque), nullptr) << "withdrawn before it was written";
    SDL_FreeSurface(kept);
    SDL_FreeSurface(withdrawn);
}

TEST_F(RasterDiskCache, RastersOfEarlierVersionsAreRemoved) {
    // The constructor removed the folder, and the old files have to be there before the first
    // draw.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "0123456789abcdef-40x40.bmp") << std::string(6400, 'x');
    std::ofstream(dir_ / "0123456789abcdef-120x120.png") << std::string(6400, 'x');
    draw({qztest::halvesSprite()});
    EXPECT_TRUE(files(".bmp").empty());
    EXPECT_TRUE(files(".png").empty());
    EXPECT_EQ(files(".qzr").size(), 1u);
}

}  // namespace
