// The engine's own costs on a busy screen of 200 objects, 50 of them bodies: one frame of update
// and physics, one software-rendered frame beside the same sprites drawn with bare SDL calls, and
// opening the screen with its resources cached. Update and physics are also measured on a world
// of 150 shelves and 50 falling balls, beside a bare Box2D copy of that same world stepped alone.
// Peak memory over 100 screen changes is printed as counters.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/Box2dTwin.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineClasses.h"

namespace {

const char* kSprites[] = {"sandbox/ball", "sandbox/crate", "ui/star_on",   "ui/btnHint",
                          "ui/badge",     "fx/star",       "ui/ui_level2", "ui/btnMusic",
                          "sandbox/bot0", "ui/ui_ic_lock", "ui/btnNext",   "sandbox/plank"};

// 150 decorations (world and interface; each sprite at one or two sizes, as on a real screen)
// and 50 falling bodies over a floor.
nlohmann::json busyScreen() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "floor"},
                       {"position", {0, -4.5}},
                       {"components",
                        {{{"type", "Image"}, {"sprite", "sandbox/floor"}, {"size", {20, 1}}},
                         {{"type", "BoxCollider"}, {"size", {20, 1}}}}}});
    for (int i = 0; i < 149; ++i) {
        bool ui = i % 3 == 0;
        nlohmann::json o = {{"name", "deco" + std::to_string(i)}, {"rotation", (i * 37) % 360}};
        if (ui) {
            o["space"] = "ui";
            o["position"] = {(i * 53) % 1200 - 600, (i * 29) % 640 - 320};
            o["size"] = {40 + i % 12 % 3 * 12, 40 + i % 12 % 3 * 12};
        } else {
            o["position"] = {(i * 7) % 16 - 8.0, (i * 13) % 9 - 4.5};
        }
        o["components"] = {
            {{"type", "Image"},
             {"sprite", kSprites[i % 12]},
             {"size", ui ? nlohmann::json()
                         : nlohmann::json{0.6 + i % 12 % 4 * 0.2, 0.6 + i % 12 % 4 * 0.2}},
             {"color", {255, 255 - i % 80, 255, 230}},
             {"order", i % 4}}};
        if (ui) o["components"][0].erase("size");
        objects.push_back(o);
    }
    for (int i = 0; i < 50; ++i)
        objects.push_back(
            {{"name", "body" + std::to_string(i)},
             {"position", {(i % 10) * 1.4 - 6.3, 1 + (i / 10) * 0.9}},
             {"components",
              {{{"type", "Image"}, {"sprite", "sandbox/ball"}, {"size", {0.7, 0.7}}},
               {{"type", "RigidBody"}},
               {{"type", "CircleCollider"}, {"radius", 0.35}, {"restitution", 0.2}}}}});
    return {{"objects", objects}};
}

// 150 static shelves and 50 balls dropped onto them over a floor, laid out as the probe's bare
// Box2D world is; every object is drawn, as on a real screen.
nlohmann::json shelvesScreen() {
    auto image = [](const char* sprite, nlohmann::json size) {
        return nlohmann::json{{"type", "Image"}, {"sprite", sprite}, {"size", size}};
    };
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "floor"},
                       {"position", {0, -5}},
                       {"components",
                        {image("sandbox/floor", {100, 1}),
                         {{"type", "BoxCollider"}, {"size", {100, 1}}, {"friction", 0.2}}}}});
    for (int i = 0; i < 150; ++i)
        objects.push_back({{"name", "shelf" + std::to_string(i)},
                           {"position", {(i % 15) - 7.5, (i / 15) * 0.8 - 3}},
                           {"components",
                            {image("sandbox/plank", {0.4, 0.1}),
                             {{"type", "BoxCollider"}, {"size", {0.4, 0.1}}, {"friction", 0.2}}}}});
    for (int i = 0; i < 50; ++i)
        objects.push_back({{"name", "ball" + std::to_string(i)},
                           {"position", {(i % 10) - 5.0, 6 + i / 10}},
                           {"components",
                            {image("sandbox/ball", {0.6, 0.6}),
                             {{"type", "RigidBody"}},
                             {{"type", "CircleCollider"}, {"radius", 0.3}, {"friction", 0.2}}}}});
    return {{"objects", objects}};
}

std::string writeBusyScreen() {
    std::string dir = "/tmp/qz-bench-scenes";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Busy.json") << busyScreen().dump();
    std::ofstream(dir + "/Shelves.json") << shelvesScreen().dump();
    std::ofstream(dir + "/Empty.json") << R"({"objects":[{"name":"only"}]})";
    return dir;
}

struct Rig {
    eng::HeadlessPlatform platform{1280, 720, QZ_FONT_DIR};
    eng::Prefs prefs;
    eng::ClassRegistry classes;
    std::unique_ptr<eng::Engine> engine;
    explicit Rig(const char* screen = "Busy") {
        eng::registerEngineClasses(classes);
        eng::EngineConfig c;
        c.assetsDir = QZ_SOURCE_ASSETS;
        c.fontDir = QZ_FONT_DIR;
        c.loadSounds = false;
        engine = std::make_unique<eng::Engine>(platform, prefs, classes, c);
        engine->resources().addSceneDir(writeBusyScreen());
        engine->openSceneNow(screen);
    }
};

void BM_FrameUpdateAndPhysics(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        // Bodies settle within seconds; reopen now and then so the step keeps real work.
        if (rig.engine->time().frame % 240 == 0) {
            state.PauseTiming();
            rig.engine->openSceneNow("Busy");
            state.ResumeTiming();
        }
        rig.engine->frame(1.0f / 60);
    }
}
BENCHMARK(BM_FrameUpdateAndPhysics)->Unit(benchmark::kMicrosecond);

// The shelves world as the probe runs it: a minute of steps from the drop, so the balls fall,
// bounce, settle and sleep. Every frame brings exactly one step, the costlier case beside the
// game's 60 frames a second.
constexpr int kShelvesSteps = 3000;

[[gnu::noinline]] void shelvesFrames(eng::Engine& engine) {
    for (int i = 0; i < kShelvesSteps; ++i) engine.frame(eng::PhysicsWorld::kStepSeconds);
}

[[gnu::noinline]] void shelvesBareSteps(b2World& world) {
    for (int i = 0; i < kShelvesSteps; ++i)
        world.Step(eng::PhysicsWorld::kStepSeconds, eng::PhysicsWorld::kVelocityIterations,
                   eng::PhysicsWorld::kPositionIterations);
}

benchmark::Counter perStep(const benchmark::State& state) {
    return benchmark::Counter(double(state.iterations()) * kShelvesSteps,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShelvesUpdateAndPhysics(benchmark::State& state) {
    Rig rig("Shelves");
    for (auto _ : state) {
        state.PauseTiming();
        rig.engine->openSceneNow("Shelves");
        state.ResumeTiming();
        shelvesFrames(*rig.engine);
    }
    state.counters["per_step"] = perStep(state);
}
BENCHMARK(BM_ShelvesUpdateAndPhysics)->Unit(benchmark::kMillisecond);

void BM_ShelvesBareBox2dStep(benchmark::State& state) {
    Rig rig("Shelves");
    if (rig.engine->physics().box2d().GetJointCount() != 0)
        state.SkipWithError("joints not copied");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<b2World> twin = box2dTwinOf(rig.engine->physics().box2d());
        state.ResumeTiming();
        shelvesBareSteps(*twin);
        state.PauseTiming();
        twin.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] = perStep(state);
    state.counters["bodies"] = rig.engine->physics().box2d().GetBodyCount();
}
BENCHMARK(BM_ShelvesBareBox2dStep)->Unit(benchmark::kMillisecond);

// Records what the engine draws, so the bare-SDL floor draws exactly the same sprites.
class RecordingRenderer : public eng::Renderer {
public:
    struct Draw {
        const eng::Sprite* sprite;
        eng::RectF rect;
        float angle;
        eng::Color tint;
    };
    explicit RecordingRenderer(eng::Renderer& inner) : inner_(inner) {}
    std::vector<Draw> draws;
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void begin(eng::Color c) override { inner_.begin(c); }
    void drawSprite(const eng::Sprite& s, const eng::RectF& r, float a, eng::Color t, bool fx,
                    bool fy) override {
        draws.push_back({&s, r, a, t});
        inner_.drawSprite(s, r, a, t, fx, fy);
    }
    // Only bars that fill up draw parts, and the measured screen has none.
    void drawSpritePart(const eng::Sprite& s, const eng::RectF& r, const eng::RectF& p,
                        eng::Color t) override {
        inner_.drawSpritePart(s, r, p, t);
    }
    void drawText(const std::string& u, const eng::TextStyle& s, const eng::RectF& b,
                  float a) override {
        inner_.drawText(u, s, b, a);
    }
    eng::Vec2 measureText(const std::string& u, const eng::TextStyle& s, float w) override {
        return inner_.measureText(u, s, w);
    }
    void fillRect(const eng::RectF& r, eng::Color c) override { inner_.fillRect(r, c); }
    void strokeRoundRect(const eng::RectF& r, float rad, float t, eng::Color c) override {
        inner_.strokeRoundRect(r, rad, t, c);
    }
    void setClip(const eng::RectF* r) override { inner_.setClip(r); }
    void end() override { inner_.end(); }
    bool savePng(const std::string& p) override { return inner_.savePng(p); }

private:
    eng::Renderer& inner_;
};

void BM_RenderFrameOurs(benchmark::State& state) {
    Rig rig;
    rig.engine->frame(1.0f / 60);
    rig.engine->render();  // rasterise once
    for (auto _ : state) rig.engine->render();
    // What one more frame draws, counted as it is drawn.
    RecordingRenderer counted(rig.platform.renderer());
    rig.engine->renderTo(counted);
    state.counters["sprites"] = double(counted.draws.size());
}
BENCHMARK(BM_RenderFrameOurs)->Unit(benchmark::kMicrosecond);

// The recorded list through our renderer alone: splits the engine's walk from the drawing.
void BM_RenderReplayOurRenderer(benchmark::State& state) {
    Rig rig;
    rig.engine->frame(1.0f / 60);
    RecordingRenderer rec(rig.platform.renderer());
    rig.engine->renderTo(rec);
    eng::Renderer& r = rig.platform.renderer();
    for (auto _ : state) {
        r.begin({30, 30, 40, 255});
        for (auto& d : rec.draws) r.drawSprite(*d.sprite, d.rect, d.angle, d.tint);
        r.end();
    }
}
BENCHMARK(BM_RenderReplayOurRenderer)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameBareSdl(benchmark::State& state) {
    // The same draw list, replayed with textures made once, straight through SDL.
    Rig rig;  // owns the sprites the draw list points at
    rig.engine->frame(1.0f / 60);
    RecordingRenderer rec(rig.platform.renderer());
    rig.engine->renderTo(rec);
    const std::vector<RecordingRenderer::Draw>& draws = rec.draws;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::map<std::tuple<const eng::Sprite*, int, int>, SDL_Texture*> textures;
    for (auto& d : draws) {
        auto key = std::make_tuple(d.sprite, int(d.rect.w + 0.5f), int(d.rect.h + 0.5f));
        if (textures.count(key)) continue;
        SDL_RWops* rw = SDL_RWFromConstMem(d.sprite->data.data(), int(d.sprite->data.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::get<1>(key), std::get<2>(key));
        SDL_RWclose(rw);
        textures[key] = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
        // Same filtering as ours: turned sprites are smoothed, not nearest-sampled.
        if (textures[key]) {
            SDL_SetTextureBlendMode(textures[key], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(textures[key], SDL_ScaleModeLinear);
        }
        SDL_FreeSurface(s);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
        SDL_RenderClear(r);
        for (auto& d : draws) {
            SDL_Texture* t =
                textures[std::make_tuple(d.sprite, int(d.rect.w + 0.5f), int(d.rect.h + 0.5f))];
            if (!t) continue;
            SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(t, d.tint.a);
            SDL_FRect dst{d.rect.x, d.rect.y, d.rect.w, d.rect.h};
            SDL_RenderCopyExF(r, t, nullptr, &dst, -d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = double(draws.size());
    for (auto& [k, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RenderFrameBareSdl)->Unit(benchmark::kMicrosecond);

void BM_OpenScreenWarm(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.engine->openSceneNow("Busy");
    state.counters["objects"] = double(rig.engine->objects().size());
}
BENCHMARK(BM_OpenScreenWarm)->Unit(benchmark::kMicrosecond);

long peakRssKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
long rssKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_HundredScreenChanges(benchmark::State& state) {
    Rig rig;
    long after10 = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            rig.engine->openSceneNow(i % 2 ? "Busy" : "Empty");
            rig.engine->frame(1.0f / 60);
            rig.engine->render();
            if (i == 9) after10 = rssKb();
        }
    }
    state.counters["rss_after_10_MB"] = after10 / 1024.0;
    state.counters["rss_after_100_MB"] = rssKb() / 1024.0;
    state.counters["peak_rss_MB"] = peakRssKb() / 1024.0;
}
BENCHMARK(BM_HundredScreenChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
