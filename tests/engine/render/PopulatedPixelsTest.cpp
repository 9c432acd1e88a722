/*
 * Checks a scope object that makes SDL's allocator map one large block apart from ordinary memory,
 * and the static count of blocks so mapped. Tests open a scope, allocate through SDL_malloc or by
 * creating surfaces, close it, and follow the count as blocks are freed or resized. In shared mode
 * two surfaces of one size get the same pixels. The count outlives a test, so each one has to free
 * what it maps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/sdl/PopulatedPixels.h"

namespace {

constexpr size_t kBytes = size_t(1) << 20;

class PopulatedPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(__linux__) || defined(__EMSCRIPTEN__)
        GTEST_SKIP() << "SDL allocates as it always does here";
#endif
        eng::PopulatedPixels::install();
        // A block left mapped by an earlier test would show here.
        ASSERT_EQ(eng::PopulatedPixels::mapped(), 0u);
    }
};

TEST_F(PopulatedPixelsTest, OnlyTheFirstLargeEnoughBlockInsideTheScopeIsMappedAndFreeingUnmapsIt) {
    void* small = nullptr;
    void* first = nullptr;
    void* second = nullptr;
    {
        eng::PopulatedPixels whole(kBytes);
        small = SDL_malloc(kBytes - 1);
        EXPECT_EQ(eng::PopulatedPixels::mapped(), 0u) << "smaller than asked for";
        // Above the threshold is enough, an exact match is not needed; the memset below then
        // writes the 64 extra bytes as well.
        first = SDL_malloc(kBytes + 64);
        EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u);
        second = SDL_malloc(kBytes);
        EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u) << "one block a scope";
    }
    void* after = SDL_malloc(kBytes);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u) << "outside the scope";
    ASSERT_TRUE(small && first && second && after);
    std::memset(first, 0x5a, kBytes + 64);  // writable throughout
    // Ordinary blocks go through the same SDL_free, which has to tell them from the mapped one.
    for (void* p : {small, second, after}) SDL_free(p);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u);
    SDL_free(first);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 0u);
}

TEST_F(PopulatedPixelsTest, AMappedBlockGrownOrShrunkKeepsItsBytes) {
    for (size_t to : {kBytes / 2, kBytes * 2}) {
        unsigned char* p = nullptr;
        {
            eng::PopulatedPixels whole(kBytes);
            p = static_cast<unsigned char*>(SDL_malloc(kBytes));
        }
        ASSERT_TRUE(p);
        for (size_t i = 0; i < kBytes; ++i) p[i] = static_cast<unsigned char>(i * 7);
        p = static_cast<unsigned char*>(SDL_realloc(p, to));
        ASSERT_TRUE(p);
        // Resizing in either direction moves the bytes to an ordinary block and gives the mapping
        // back.
        EXPECT_EQ(eng::PopulatedPixels::mapped(), 0u) << to;
        bool same = true;
        // Only the part both sizes share has defined contents after a realloc.
        for (size_t i = 0; i < std::min(to, kBytes); ++i)
            same = same && p[i] == static_cast<unsigned char>(i * 7);
        EXPECT_TRUE(same) << to;
        SDL_free(p);
    }
}

TEST_F(PopulatedPixelsTest, ASurfaceMadeInsideTheScopeIsClearAndItsPixelsGoWithIt) {
    SDL_Surface* s = nullptr;
    {
        // Exactly the bytes of the pixels, 640 * 480 * 4 = 1228800, so the small surface struct
        // allocated with them is passed over.
        eng::PopulatedPixels whole(size_t(640) * 480 * 4);
        s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u);
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    size_t nonZero = 0;
    for (size_t i = 0; i < size_t(s->pitch) * size_t(s->h); ++i) nonZero += px[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    SDL_FreeSurface(s);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 0u);
}

// What a rasteriser makes in a surface of the texture's size goes straight into the texture's
// pixels; the block lives while either holds it.
TEST_F(PopulatedPixelsTest, ASharedBlockGoesToTheNextSurfaceOfItsSizeAndLivesWhileEitherHoldsIt) {
    SDL_Surface* texture = nullptr;
    SDL_Surface* made = nullptr;
    SDL_Surface* other = nullptr;
    SDL_Surface* outside = nullptr;
    {
        eng::PopulatedPixels shared(size_t(320) * 200 * 4, true);
        texture = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        other = SDL_CreateRGBSurfaceWithFormat(0, 320, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        // Another pixel format but the same 320 * 200 * 4 = 256000 bytes, and it is the size that
        // decides; the 100-row surface needs just half.
        made = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ABGR8888);
    }
    outside = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(texture && made && other && outside);
    EXPECT_EQ(made->pixels, texture->pixels);
    EXPECT_NE(other->pixels, texture->pixels) << "another size";
    EXPECT_NE(outside->pixels, texture->pixels) << "once only, inside the scope";
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u);
    SDL_FillRect(made, nullptr, 0xff224466u);
    SDL_FreeSurface(made);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 1u) << "still the texture's";
    // The last pixel of the block, index 63999, written through the surface already freed.
    EXPECT_EQ(static_cast<const Uint32*>(texture->pixels)[320 * 199 + 319], 0xff224466u);
    SDL_FreeSurface(texture);
    EXPECT_EQ(eng::PopulatedPixels::mapped(), 0u);
    SDL_FreeSurface(other);
    SDL_FreeSurface(outside);
}

}  // namespace
