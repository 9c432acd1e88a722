// The game's real screens drawn by the software renderer: the map and three level screens at
// the reference 1280x720 and at a 19.5:9 phone's 2340x1080, each beside the same frame drawn
// with bare SDL calls on textures made beforehand at the sizes the frame uses. The difference
// is what the renderer adds to SDL's own cost on the screens players see. The side-by-side
// figure alternates the two in short runs of frames in one loop, at 1280x720 with the probe's
// typical frame as well, so that the machine's changing load falls on all of them alike.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/render/SvgRoot.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TextTextureCache.h"

namespace {

const char* const kScreens[] = {"MapsLevel", "GamesScene9", "GamesScene20", "GamesScene33"};
const int kSizes[][2] = {{1280, 720}, {2340, 1080}};

// Draws through the real renderer and notes every call, for the bare replay.
class Recorder : public eng::Renderer {
public:
    struct Call {
        enum class Kind { Sprite, Text, Fill, Clip, NoClip } kind;
        const eng::Sprite* sprite = nullptr;
        eng::RectF rect;
        float angle = 0;
        eng::Color color;
        bool flipX = false, flipY = false;
        std::string text;
        eng::TextStyle style;
    };
    explicit Recorder(eng::Renderer& inner) : inner_(inner) {}
    std::vector<Call> calls;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void begin(eng::Color clear) override {
        calls.clear();
        clear_ = clear;
        inner_.begin(clear);
    }
    void drawSprite(const eng::Sprite& s, const eng::RectF& dst, float angle, eng::Color tint,
                    bool flipX, bool flipY) override {
        calls.push_back({Call::Kind::Sprite, &s, dst, angle, tint, flipX, flipY, {}, {}});
        inner_.drawSprite(s, dst, angle, tint, flipX, flipY);
    }
    // Only bars that fill up draw parts, and none of the screens measured here has one.
    void drawSpritePart(const eng::Sprite& s, const eng::RectF& dst, const eng::RectF& part,
                        eng::Color tint) override {
        inner_.drawSpritePart(s, dst, part, tint);
    }
    void drawText(const std::string& utf8, const eng::TextStyle& style, const eng::RectF& box,
                  float angle) override {
        calls.push_back(
            {Call::Kind::Text, nullptr, box, angle, style.color, false, false, utf8, style});
        inner_.drawText(utf8, style, box, angle);
    }
    eng::Vec2 measureText(const std::string& utf8, const eng::TextStyle& style,
                          float wrap) override {
        return inner_.measureText(utf8, style, wrap);
    }
    void fillRect(const eng::RectF& rect, eng::Color color) override {
        calls.push_back({Call::Kind::Fill, nullptr, rect, 0, color, false, false, {}, {}});
        inner_.fillRect(rect, color);
    }
    void strokeRoundRect(const eng::RectF& rect, float radius, float thickness,
                         eng::Color color) override {
        inner_.strokeRoundRect(rect, radius, thickness, color);
    }
    void setClip(const eng::RectF* rect) override {
        calls.push_back({rect ? Call::Kind::Clip : Call::Kind::NoClip,
                         nullptr,
                         rect ? *rect : eng::RectF{},
                         0,
                         {},
                         false,
                         false,
                         {},
                         {}});
        inner_.setClip(rect);
    }
    void end() override { inner_.end(); }
    bool savePng(const std::string& path) override { return inner_.savePng(path); }
    eng::Color clearColour() const { return clear_; }

private:
    eng::Renderer& inner_;
    eng::Color clear_{};
};

struct Screen : BenchGame {
    // Past the screen's opening moves, to the frame a player looks at; the loader moves on to
    // the map after a third of a second, so it is looked at sooner.
    Screen(const std::string& name, int w, int h) : BenchGame(w, h) {
        engine->openSceneNow(name);
        int frames = name == "LoadScene" ? 5 : 30;
        for (int f = 0; f < frames; ++f) engine->frame(1.0f / 60.0f);
    }
    // Outside the timing, and outside an instruction count toggled on render(); a few frames,
    // as turns are made a few a frame, and those off a quarter turn once they stand still.
    void rasteriseAll() {
        for (int f = 0; f < 6; ++f) engine->renderTo(platform.renderer());
    }
};

// A bare software renderer drawing into a surface of its own, as the game's headless one does.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SoftwareTarget(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

void BM_ScreenOurs(benchmark::State& state) {
    const char* name = kScreens[state.range(0)];
    Screen s(name, kSizes[state.range(1)][0], kSizes[state.range(1)][1]);
    s.rasteriseAll();
    int rasterised = s.platform.sdlRenderer().spriteRasterisations();
    for (auto _ : state) s.engine->render();
    if (s.platform.sdlRenderer().spriteRasterisations() != rasterised)
        state.SkipWithError("a still frame rasterised again");
    state.SetLabel(std::string(name) + " " + std::to_string(kSizes[state.range(1)][0]) + "x" +
                   std::to_string(kSizes[state.range(1)][1]));
}

// The same frame as SDL calls alone: every sprite a texture made at its whole-pixel size in
// the target's format, every text a texture made once, copies without blending where the
// texture is opaque and untinted.
class BareFrame {
public:
    BareFrame(SDL_Renderer* r, const Recorder& rec) : r_(r), clear_(rec.clearColour()) {
        for (const Recorder::Call& c : rec.calls) add(c);
    }
    ~BareFrame() {
        for (auto& op : ops_)
            if (op.owned) SDL_DestroyTexture(op.texture);
        for (auto& [look, font] : fonts_) TTF_CloseFont(font);
    }
    // Not inlined, so that an instruction count can be taken of it alone.
    __attribute__((noinline)) void draw() {
        SDL_SetRenderDrawColor(r_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(r_);
        for (const Op& op : ops_) {
            if (op.clip) {
                SDL_RenderSetClipRect(r_, op.rect.w > 0 ? &op.rect : nullptr);
            } else if (!op.texture) {
                SDL_SetRenderDrawColor(r_, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(r_, &op.rect);
            } else if (op.angle == 0) {
                SDL_RenderCopy(r_, op.texture, nullptr, &op.rect);
            } else {
                SDL_RenderCopyEx(r_, op.texture, nullptr, &op.rect, -op.angle, nullptr,
                                 SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r_);
    }

private:
    struct Op {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        double angle = 0;
        eng::Color color{};
        bool clip = false, owned = false;
    };
    static SDL_Rect pixels(const eng::RectF& f) {
        int x0 = int(std::lround(f.x)), y0 = int(std::lround(f.y));
        return {x0, y0, std::max(1, int(std::lround(f.x + f.w)) - x0),
                std::max(1, int(std::lround(f.y + f.h)) - y0)};
    }
    SDL_Texture* own(SDL_Surface* s, bool& opaque) {
        if (!s) return nullptr;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        opaque = true;
        for (int y = 0; y < c->h && opaque; ++y)
            for (int x = 0; x < c->w; ++x)
                if ((static_cast<Uint32*>(c->pixels)[y * c->pitch / 4 + x] >> 24) != 255) {
                    opaque = false;
                    break;
                }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, c);
        SDL_FreeSurface(c);
        return t;
    }
    void add(const Recorder::Call& c) {
        Op op;
        using Kind = Recorder::Call::Kind;
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) {
            op.clip = true;
            if (c.kind == Kind::Clip) op.rect = pixels(c.rect);
        } else if (c.kind == Kind::Fill) {
            op.rect = pixels(c.rect);
            op.color = c.color;
        } else if (c.kind == Kind::Sprite) {
            op.rect = pixels(c.rect);
            std::string sized = eng::SvgRoot::sizedTo(c.sprite->data, op.rect.w, op.rect.h);
            SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
            bool opaque = false;
            op.texture = own(IMG_LoadSizedSVG_RW(rw, op.rect.w, op.rect.h), opaque);
            SDL_RWclose(rw);
            op.owned = true;
            op.angle = c.angle;
            if (!op.texture) return;
            SDL_SetTextureColorMod(op.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(op.texture, c.color.a);
            bool blend = !opaque || c.color.a != 255 || c.angle != 0;
            SDL_SetTextureBlendMode(op.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        } else {
            // The text at the size, wrap and outline the game draws it, so that the copy
            // covers as many pixels as the game's.
            eng::TextLook look = eng::TextLook::of(c.style, c.rect.w);
            bool opaque = false;
            op.texture = own(textBlock(c.text, look), opaque);
            op.owned = true;
            if (!op.texture) return;
            int w = 0, h = 0;
            SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h);
            SDL_Rect box = pixels(c.rect);
            op.rect = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
            // Outlined text has its colours in the texels; plain text is white, tinted.
            eng::Color tint = look.outline > 0 ? eng::Color{255, 255, 255, c.color.a} : c.color;
            SDL_SetTextureColorMod(op.texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(op.texture, tint.a);
            SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        }
        ops_.push_back(op);
    }

    SDL_Renderer* r_;
    eng::Color clear_;
    TTF_Font* font(bool bold, int size, int outline) {
        TTF_Font*& f = fonts_[{bold, size, outline}];
        if (!f) {
            f = TTF_OpenFont(
                bold ? QZ_FONT_DIR "/DejaVuSans-Bold.ttf" : QZ_FONT_DIR "/DejaVuSans.ttf", size);
            if (f) TTF_SetFontOutline(f, outline);
        }
        return f;
    }
    SDL_Surface* layer(const std::string& text, const eng::TextLook& look, int outline,
                       eng::Color colour, int wrap) {
        TTF_Font* f = font(look.bold, look.size, outline);
        if (!f) return nullptr;
        SDL_Color c{colour.r, colour.g, colour.b, colour.a};
        return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, std::max(0, wrap));
    }
    SDL_Surface* textBlock(const std::string& text, const eng::TextLook& look) {
        int k = look.outline;
        int wrap = look.wrapWidth > 0 ? std::max(1, look.wrapWidth - 2 * k) : 0;
        if (k == 0) return layer(text, look, 0, {255, 255, 255, 255}, wrap);
        SDL_Surface* fill = layer(text, look, 0, look.fill, wrap);
        SDL_Surface* block = layer(text, look, k, look.outlineColor, wrap > 0 ? wrap + 2 * k : 0);
        if (fill && block) {
            SDL_Rect at{k, k, fill->w, fill->h};
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill, nullptr, block, &at);
        }
        SDL_FreeSurface(fill);
        return block;
    }
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::vector<Op> ops_;
};

void BM_ScreenBareSdl(benchmark::State& state) {
    const char* name = kScreens[state.range(0)];
    int w = kSizes[state.range(1)][0], h = kSizes[state.range(1)][1];
    Screen s(name, w, h);
    Recorder rec(s.platform.renderer());
    s.engine->renderTo(rec);
    SoftwareTarget target(w, h);
    BareFrame frame(target.renderer, rec);
    for (auto _ : state) frame.draw();
    state.counters["draws"] = double(rec.calls.size());
    state.SetLabel(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
}

// The workplace probe's typical frame: a full-screen gradient drawn without blending, then 40
// blended 128-pixel sprites, each of its own pictures rasterised once.
// At another size the background covers the target and the sprites spread over it. Their side
// is the probe's 128 pixels, or given: scaled with the target's height, they are what a game
// laid out at 1280x720 draws there.
class ProbeFrame {
public:
    explicit ProbeFrame(int w = 1280, int h = 720, int side = 128)
        : target_(w, h),
          r_(target_.renderer),
          side_(side),
          spreadX_(w - side - 2),
          spreadY_(h - side - 2) {
        std::string size = "width='" + std::to_string(w) + "' height='" + std::to_string(h) + "'";
        std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' " + size +
                          "><defs><linearGradient id='g' x2='0' y2='1'>"
                          "<stop offset='0' stop-color='#8cf'/><stop offset='1' "
                          "stop-color='#fec'/></linearGradient></defs><rect " +
                          size +
                          " fill='url(#g)'/><circle cx='200' cy='150' r='80' fill='#ffd'/></svg>";
        background_ = texture(svg.c_str(), w, h);
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
        sprite_ = texture(
            "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><rect x='4' y='4' "
            "rx='24' width='120' height='120' fill='#f90' stroke='#fff' stroke-width='6'/></svg>",
            side, side);
    }
    ~ProbeFrame() {
        SDL_DestroyTexture(sprite_);
        SDL_DestroyTexture(background_);
    }
    void draw() {
        SDL_RenderCopy(r_, background_, nullptr, nullptr);
        for (int i = 0; i < 40; ++i) {
            SDL_Rect d{(i * 97 + frame_) % spreadX_, (i * 61) % spreadY_, side_, side_};
            SDL_RenderCopy(r_, sprite_, nullptr, &d);
        }
        SDL_RenderPresent(r_);
        ++frame_;
    }

private:
    SDL_Texture* texture(const char* svg, int w, int h) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg, int(std::strlen(svg)));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        return t;
    }
    SoftwareTarget target_;
    SDL_Renderer* r_;
    int side_, spreadX_, spreadY_;
    SDL_Texture *background_, *sprite_;
    int frame_ = 0;
};

// Runs of frames rather than single ones: a frame drawn right after another screen's finds the
// caches full of that screen, which costs the larger screen more.
template <class Draw>
void run(double& totalMs, Draw&& draw) {
    constexpr int kRun = 8;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRun; ++i) draw();
    totalMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        kRun;
}

benchmark::Counter perFrame(double totalMs) {
    return benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void BM_ScreenSideBySide(benchmark::State& state) {
    const char* name = kScreens[state.range(0)];
    int w = kSizes[state.range(1)][0], h = kSizes[state.range(1)][1];
    Screen s(name, w, h);
    s.rasteriseAll();
    Recorder rec(s.platform.renderer());
    s.engine->renderTo(rec);
    SoftwareTarget target(w, h);
    BareFrame bare(target.renderer, rec);
    std::unique_ptr<ProbeFrame> probe;
    if (w == 1280 && h == 720) probe = std::make_unique<ProbeFrame>();
    double ours = 0, bareSdl = 0, probeMs = 0;
    for (auto _ : state) {
        run(ours, [&] { s.engine->render(); });
        run(bareSdl, [&] { bare.draw(); });
        if (probe) run(probeMs, [&] { probe->draw(); });
    }
    state.counters["ours_ms"] = perFrame(ours);
    state.counters["bare_ms"] = perFrame(bareSdl);
    if (probe) state.counters["probe_ms"] = perFrame(probeMs);
    state.SetLabel(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
}

// Every screen a player can reach, each alternated with the probe's typical frame at the same
// size; a screen must draw a still frame from what it keeps, so one that rasterises again
// fails.
void everyScreenBesideProbe(benchmark::State& state, const std::string& name, int w, int h) {
    Screen s(name, w, h);
    s.rasteriseAll();
    eng::SdlRenderer& renderer = s.platform.sdlRenderer();
    int rasterised = renderer.spriteRasterisations();
    int texts = renderer.textRenders();
    ProbeFrame probe(w, h, int(std::lround(128.0 * h / 720.0)));
    std::unique_ptr<ProbeFrame> fixed;  // the probe's own 128 pixels, where they differ
    if (h != 720) fixed = std::make_unique<ProbeFrame>(w, h);
    double ours = 0, probeMs = 0, fixedMs = 0;
    for (auto _ : state) {
        run(ours, [&] { s.engine->render(); });
        run(probeMs, [&] { probe.draw(); });
        if (fixed) run(fixedMs, [&] { fixed->draw(); });
    }
    if (renderer.spriteRasterisations() != rasterised || renderer.textRenders() != texts)
        state.SkipWithError("a still frame rasterised again");
    state.counters["ours_ms"] = perFrame(ours);
    state.counters["probe_ms"] = perFrame(probeMs);
    state.counters["ratio"] = ours / probeMs;
    if (fixed) state.counters["ratio_128px"] = ours / fixedMs;
}

std::vector<std::string> everyScreen() {
    std::vector<std::string> names{"LoadScene", "MapsLevel"};
    std::vector<int> levels;
    for (const auto& e : std::filesystem::directory_iterator(QZ_SOURCE_ASSETS "/scenes")) {
        std::string file = e.path().stem().string();
        if (file.rfind("GamesScene", 0) == 0) levels.push_back(std::stoi(file.substr(10)));
    }
    std::sort(levels.begin(), levels.end());
    for (int l : levels) names.push_back("GamesScene" + std::to_string(l));
    return names;
}

void screensAndSizes(benchmark::internal::Benchmark* b) {
    for (int size = 0; size < 2; ++size)
        for (int screen = 0; screen < 4; ++screen) b->Args({screen, size});
}
BENCHMARK(BM_ScreenOurs)->Apply(screensAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenBareSdl)->Apply(screensAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenSideBySide)->Apply(screensAndSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TTF_Init();
    for (const auto& size : kSizes)
        for (const std::string& name : everyScreen()) {
            std::string title = "BM_EveryScreenBesideProbe/" + name + "/" +
                                std::to_string(size[0]) + "x" + std::to_string(size[1]);
            benchmark::RegisterBenchmark(title.c_str(), everyScreenBesideProbe, name, size[0],
                                         size[1])
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    return 0;
}
