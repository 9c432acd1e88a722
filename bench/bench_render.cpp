// 1280x720 software-rendered frames through SdlRenderer, each beside the same list drawn with
// bare SDL calls on textures made beforehand: what the renderer's caching and bookkeeping cost
// on top of SDL itself. The typical frame is what the game's screens draw: an opaque
// background wider than the screen, 40 sprites mostly upright and untinted, a few wobbling,
// one or two turned far, a few tinted or fading. The extreme frame (200 sprites, half turned
// anyhow, most tinted) is kept as a figure of its own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/SdlRenderer.h"

namespace {

// Compares two ways of drawing one frame, held as a flat list of draws: sprite index, box, angle
// and tint. Sprites are small SVG texts made in memory, and a frame maker with a fixed seed turns
// their count into the list, so each benchmark of a pair gets identical work. One path hands every
// draw to the renderer with its sprite. The other makes SDL textures first and then walks list and
// textures side by side, so the two must keep the same length and order. Only drawing falls inside
// the timed loops.
constexpr int kWidth = 1280, kHeight = 720, kSprites = 200;

// Wraps shapes in a 100x100 picture that defines the gradient 'g'; a body can use it only under
// that id, as url(#g).
std::string svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 "
           "100'><defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
           "stop-color='#ffffff'/><stop offset='1' stop-color='#9ab'/></linearGradient></defs>" +
           body + "</svg>";
}

// Builds the sprite set whose positions in the vector are the indices that Draw::sprite holds.
// Adding or removing a body changes the range the frame makers pick from, and with it the frames
// being measured.
std::vector<eng::Sprite> makeSprites() {
    const char* bodies[] = {
        "<circle cx='50' cy='50' r='46' fill='url(#g)' stroke='#234' stroke-width='4'/>",
        "<rect x='4' y='4' width='92' height='92' rx='18' fill='url(#g)' stroke='#234' "
        "stroke-width='4'/>",
        "<polygon points='50,4 61,38 96,38 68,59 79,94 50,73 21,94 32,59 4,38 39,38' "
        "fill='url(#g)' stroke='#234' stroke-width='4'/>",
        "<polygon points='50,6 94,90 6,90' fill='url(#g)' stroke='#234' stroke-width='4'/>",
        "<polygon points='50,4 90,27 90,73 50,96 10,73 10,27' fill='url(#g)'/>",
        "<path d='M50 88 C10 60 4 30 26 16 C40 8 50 20 50 28 C50 20 60 8 74 16 C96 30 90 60 50 "
        "88Z' fill='url(#g)' stroke='#234' stroke-width='3'/>",
        "<circle cx='50' cy='50' r='40' fill='none' stroke='url(#g)' stroke-width='14'/>",
        "<polygon points='50,4 96,50 50,96 4,50' fill='url(#g)' stroke='#234' stroke-width='4'/>",
        "<rect x='10' y='40' width='80' height='20' rx='10' fill='url(#g)'/><rect x='40' y='10' "
        "width='20' height='80' rx='10' fill='url(#g)'/>",
        "<ellipse cx='50' cy='50' rx='46' ry='30' fill='url(#g)' stroke='#234' "
        "stroke-width='4'/>",
        "<path d='M10 50 L40 80 L92 18' fill='none' stroke='url(#g)' stroke-width='14' "
        "stroke-linecap='round' stroke-linejoin='round'/>",
        "<circle cx='35' cy='40' r='25' fill='url(#g)'/><circle cx='65' cy='40' r='25' "
        "fill='url(#g)'/><circle cx='50' cy='68' r='25' fill='url(#g)'/>",
    };
    std::vector<eng::Sprite> sprites;
    for (const char* body : bodies) {
        eng::Sprite s;
        // The vector's size before the push serves as a running number, bench/0, bench/1 and so
        // on, so no two sprites share a path.
        s.path = "bench/" + std::to_string(sprites.size());
        s.data = svg(body);
        s.width = s.height = 100;
        sprites.push_back(std::move(s));
    }
    return sprites;
}

// One sprite to draw. The index is -1 for the background, which is not in the sprite vector; dst
// holds the top left corner and the size in pixels; a positive angle, in degrees, turns
// counterclockwise.
struct Draw {
    int sprite;
    eng::RectF dst;
    float angle;
    eng::Color tint;
};

// Each sprite appears at one of three sizes, as a game's pieces, buttons and icons do.
std::vector<Draw> makeFrame(int spriteCount) {
    // A constant seed makes every call return the same list. The draws from rng happen in a fixed
    // order, so adding, dropping or moving one changes everything after it.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, spriteCount - 1), sizeChoice(0, 2), byte(120, 255);
    // Corners start up to 40 pixels outside the left and top edges and end 40 short of the right
    // and bottom ones, so some pieces are cut by the screen's border.
    std::uniform_real_distribution<float> x(-40, kWidth - 40), y(-40, kHeight - 40), angle(0, 360),
        coin(0, 1);
    const float sizes[3] = {32, 72, 144};
    std::vector<Draw> frame;
    for (int i = 0; i < kSprites; ++i) {
        int s = pick(rng);
        // Odd sprites get 32, 72 or 144 pixels, even ones three quarters of that: 24, 54 or 108.
        // Sprite 4 with choice 2 gives 6 % 3 = 0, so 32 * 0.75 = 24. All results are whole pixels,
        // so a texture can be made at exactly the drawn size.
        float size = sizes[(s + sizeChoice(rng)) % 3] * (s % 2 ? 1.0f : 0.75f);
        // Half the sprites get exactly 0, which drawBare tests for to take the plain copy.
        float a = coin(rng) < 0.5f ? 0 : angle(rng);
        // Channels stay at 120 or above, so no tint comes near black; about 70% of the draws are
        // fully opaque.
        eng::Color tint{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                        uint8_t(coin(rng) < 0.7f ? 255 : byte(rng))};
        frame.push_back({s, {x(rng), y(rng), size, size}, a, tint});
    }
    return frame;
}

eng::Sprite backgroundSprite() {
    eng::Sprite s;
    s.path = "bench/background";
    s.data =
        "<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='720' viewBox='0 0 "
        "1600 720'><defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'><stop "
        "offset='0' stop-color='#8cf'/><stop offset='1' stop-color='#fec'/></linearGradient>"
        "</defs><rect width='1600' height='720' fill='url(#sky)'/><circle cx='300' cy='160' "
        "r='90' fill='#ffd'/><path d='M0 560 C400 480 800 620 1600 540 L1600 720 L0 720Z' "
        "fill='#5c8'/></svg>";
    s.width = 1600;
    s.height = 720;
    return s;
}

// Draw 0 is the background (sprite index -1); sizes run from icons to big pieces.
std::vector<Draw> makeTypicalFrame(int spriteCount) {
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> pick(0, spriteCount - 1);
    std::uniform_real_distribution<float> x(0, kWidth - 200), y(60, kHeight - 200), unit(0, 1);
    const float sizes[] = {40, 56, 72, 96, 120, 160, 220};
    // The background goes in first so that everything else lands on top of it. Its x of -160
    // centres it: (1280 - 1600) / 2.
    std::vector<Draw> frame{{-1, {-160, 0, 1600, 720}, 0, {255, 255, 255, 255}}};
    for (int i = 0; i < 40; ++i) {
        // Sizes go round in order instead of at random: draw 7 is 40 pixels again, and over 40
        // draws each size comes up five or six times.
        float size = sizes[size_t(i) % std::size(sizes)];
        float roll = unit(rng);
        // One roll picks the case: below 0.08 a wobble within 4 degrees either way, from there to
        // 0.12 a turn of 30 to 120 degrees, otherwise upright. Of 40 sprites that means about
        // three wobbling and one or two turned far.
        float angle = roll < 0.08f ? 8 * unit(rng) - 4 : roll < 0.12f ? 30 + 90 * unit(rng) : 0;
        float look = unit(rng);
        // About 8% are tinted yellow and 5% fade at alpha 150; the rest keep the white, opaque
        // tint that changes nothing.
        eng::Color tint = look < 0.08f   ? eng::Color{255, 220, 120, 255}
                          : look < 0.13f ? eng::Color{255, 255, 255, 150}
                                         : eng::Color{255, 255, 255, 255};
        // Rounding puts upright sprites on whole pixels, and as the sizes are whole too, their
        // textures can be copied texel for pixel.
        frame.push_back(
            {pick(rng), {std::round(x(rng)), std::round(y(rng)), size, size}, angle, tint});
    }
    return frame;
}

// A software renderer and the surface it draws into. The surface is declared first because the
// renderer is created from it, and it is freed last because destroying the renderer does not free
// it.
struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Turns a sprite's SVG into a texture of w by h pixels, which the caller must destroy before the
// renderer goes. The surface is converted to the target's own ARGB8888 so that copying needs no
// change of pixel format.
SDL_Texture* rasterise(SDL_Renderer* r, const eng::Sprite& s, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), int(s.data.size()));
    SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(made);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    SDL_FreeSurface(surface);
    // The background's SVG covers its whole area with opaque colour, so it is copied without the
    // cost of blending; the other sprites have transparent corners and need it.
    SDL_SetTextureBlendMode(
        t, s.path == "bench/background" ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Draws frame[i] with textures[i]. One texture may stand at several places in the list, so colour
// and alpha are set again before each copy, or a draw would inherit the previous tint.
void drawBare(SDL_Renderer* r, const std::vector<Draw>& frame,
              const std::vector<SDL_Texture*>& textures) {
    SDL_SetRenderDrawColor(r, 30, 40, 60, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < frame.size(); ++i) {
        const Draw& d = frame[i];
        SDL_SetTextureColorMod(textures[i], d.tint.r, d.tint.g, d.tint.b);
        SDL_SetTextureAlphaMod(textures[i], d.tint.a);
        SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
        if (d.angle == 0) {
            SDL_RenderCopyF(r, textures[i], nullptr, &dst);
        } else {
            // SDL turns clockwise for positive angles, hence the minus sign; the null centre makes
            // it turn about the middle of dst.
            SDL_RenderCopyExF(r, textures[i], nullptr, &dst, -d.angle, nullptr, SDL_FLIP_NONE);
        }
    }
    // SDL may queue draw calls until the frame is presented, so this belongs to the measured work.
    SDL_RenderPresent(r);
}

// The background is a static, built on first use, so the returned reference stays valid and refers
// to the same object in every frame.
const eng::Sprite& spriteOf(const Draw& d, const std::vector<eng::Sprite>& sprites) {
    static const eng::Sprite background = backgroundSprite();
    return d.sprite < 0 ? background : sprites[size_t(d.sprite)];
}

void drawOurs(eng::SdlRenderer& r, const std::vector<Draw>& frame,
              const std::vector<eng::Sprite>& sprites) {
    r.begin({30, 40, 60, 255});
    for (const Draw& d : frame) r.drawSprite(spriteOf(d, sprites), d.dst, d.angle, d.tint);
    r.end();
}

using FrameMaker = std::vector<Draw> (*)(int);

// The first drawOurs call fills the renderer's cache, and the count taken after it is the baseline
// for the check at the end. The renderer is declared after target so that it is destroyed before
// the SDL renderer it uses.
void frameSdlRenderer(benchmark::State& state, FrameMaker make) {
    Target target;
    std::vector<eng::Sprite> sprites = makeSprites();
    std::vector<Draw> frame = make(int(sprites.size()));
    eng::SdlRenderer renderer(target.renderer, eng::kSystemFontDir);
    drawOurs(renderer, frame, sprites);  // rasterise outside the timing
    int rasterised = renderer.spriteRasterisations();
    for (auto _ : state) drawOurs(renderer, frame, sprites);
    state.counters["rasters"] = double(renderer.spriteRasterisations());
    // A sprite rasterised during the loop would put SVG work into the drawing time, so such a run
    // is reported as an error.
    if (renderer.spriteRasterisations() != rasterised) state.SkipWithError("cache missed");
}

// Makes one texture per draw, even where two draws share sprite and size, at the rounded size of
// its box. This keeps the list parallel to the frame and spares SDL any scaling.
void frameBareSdl(benchmark::State& state, FrameMaker make) {
    Target target;
    std::vector<eng::Sprite> sprites = makeSprites();
    std::vector<Draw> frame = make(int(sprites.size()));
    std::vector<SDL_Texture*> textures;
    for (const Draw& d : frame)
        textures.push_back(rasterise(target.renderer, spriteOf(d, sprites),
                                     int(std::lround(d.dst.w)), int(std::lround(d.dst.h))));
    for (auto _ : state) drawBare(target.renderer, frame, textures);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}

void BM_FrameTypicalSdlRenderer(benchmark::State& state) {
    frameSdlRenderer(state, makeTypicalFrame);
}
BENCHMARK(BM_FrameTypicalSdlRenderer)->Unit(benchmark::kMillisecond);
void BM_FrameTypicalBareSdl(benchmark::State& state) {
    frameBareSdl(state, makeTypicalFrame);
}
BENCHMARK(BM_FrameTypicalBareSdl)->Unit(benchmark::kMillisecond);
void BM_FrameExtremeSdlRenderer(benchmark::State& state) {
    frameSdlRenderer(state, makeFrame);
}
BENCHMARK(BM_FrameExtremeSdlRenderer)->Unit(benchmark::kMillisecond);
void BM_FrameExtremeBareSdl(benchmark::State& state) {
    frameBareSdl(state, makeFrame);
}
BENCHMARK(BM_FrameExtremeBareSdl)->Unit(benchmark::kMillisecond);

// Particles that shrink from 96 to 8 pixels over 60 frames, each at its own point in the
// cycle: SdlRenderer's size buckets against one big texture per sprite that SDL scales down.
std::vector<Draw> particlesAt(const std::vector<Draw>& base, int tick) {
    std::vector<Draw> frame = base;
    for (size_t i = 0; i < frame.size(); ++i) {
        // Steps of 7 share no factor with 60, so the particles spread over all 60 points of the
        // cycle. At tick 10, particle 10 stands at 80 % 60 = 20, a phase of 1/3 and a size of
        // about 66.7.
        float phase = float((tick + int(i) * 7) % 60) / 60.0f;
        float size = 96 - 88 * phase;
        // Only the size changes; the top left corner stays, so a particle shrinks towards it.
        frame[i].dst.w = frame[i].dst.h = size;
    }
    return frame;
}

void BM_ParticlesSdlRenderer(benchmark::State& state) {
    Target target;
    std::vector<eng::Sprite> sprites = makeSprites();
    std::vector<Draw> base = makeFrame(int(sprites.size()));
    eng::SdlRenderer renderer(target.renderer, eng::kSystemFontDir);
    // A full cycle is drawn beforehand so that every size has been asked for once before timing
    // starts.
    for (int tick = 0; tick < 60; ++tick) drawOurs(renderer, particlesAt(base, tick), sprites);
    std::vector<std::vector<Draw>> frames;
    for (int tick = 0; tick < 60; ++tick) frames.push_back(particlesAt(base, tick));
    int tick = 0;
    // The lists are built in advance, leaving only drawing in the loop. Tick 60 would equal tick
    // 0, so wrapping round continues the motion without a jump.
    for (auto _ : state) drawOurs(renderer, frames[size_t(tick++ % 60)], sprites);
    state.counters["rasters"] = double(renderer.spriteRasterisations());
    state.counters["textureKB"] = double(renderer.spriteTextureBytes()) / 1024;
}
BENCHMARK(BM_ParticlesSdlRenderer)->Unit(benchmark::kMillisecond);

void BM_ParticlesBareLargest(benchmark::State& state) {
    Target target;
    std::vector<eng::Sprite> sprites = makeSprites();
    std::vector<Draw> base = makeFrame(int(sprites.size()));
    std::vector<SDL_Texture*> perSprite;
    // 96 is the size at phase 0, the largest a particle reaches, so SDL never has to enlarge a
    // texture.
    for (const eng::Sprite& s : sprites) perSprite.push_back(rasterise(target.renderer, s, 96, 96));
    std::vector<SDL_Texture*> textures;
    // These pointers are borrowed from perSprite, many draws sharing one texture, which is why
    // only perSprite is destroyed at the end. Indexing is valid because makeFrame never emits the
    // background's -1.
    for (const Draw& d : base) textures.push_back(perSprite[size_t(d.sprite)]);
    std::vector<std::vector<Draw>> frames;
    for (int tick = 0; tick < 60; ++tick) frames.push_back(particlesAt(base, tick));
    int tick = 0;
    for (auto _ : state) drawBare(target.renderer, frames[size_t(tick++ % 60)], textures);
    for (SDL_Texture* t : perSprite) SDL_DestroyTexture(t);
}
BENCHMARK(BM_ParticlesBareLargest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
