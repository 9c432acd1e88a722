#include "engine/runtime/Engine.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenDocument.h"
#include "engine/core/Workers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Platform.h"

namespace eng {
namespace {
using ClipsFuture = std::shared_future<std::shared_ptr<const ClipLibrary>>;

// Rendering the clips is the dearest part of a start, and no sound plays on the first frames, so
// it runs on workers while the loader shows, started after the first frame so that frame does not
// share the cores with them. Clips never change once made, so every engine of
// a process shares one library per assets and disk folder (tests start many engines).
ClipsFuture sharedClips(const std::string& assetsDir, const std::string& diskDir) {
    static std::mutex m;
    static std::map<std::pair<std::string, std::string>, ClipsFuture> libraries;
    std::lock_guard<std::mutex> lock(m);
    auto& lib = libraries[{assetsDir, diskDir}];
    if (!lib.valid()) {
        lib = std::async(backgroundLaunch(), [assetsDir, diskDir] {
                  auto fresh = std::make_shared<ClipLibrary>();
                  fresh->load(assetsDir, diskDir);  // logs each recipe it refuses, once
                  return std::shared_ptr<const ClipLibrary>(fresh);
              }).share();
    }
    return lib;
}

ClipsFuture noClips() {
    std::promise<std::shared_ptr<const ClipLibrary>> p;
    p.set_value(std::make_shared<ClipLibrary>());
    return p.get_future().share();
}
}  // namespace

Engine::Engine(Platform& platform, Prefs& prefs, const ClassRegistry& classes, EngineConfig config)
    : ObjectHost(*this, view_),
      platform_(platform),
      prefs_(prefs),
      classes_(classes),
      config_(std::move(config)),
      resources_(config_.assetsDir),
      random_(config_.seed),
      store_(*this,
             [this](GameObject& o) {
                 scheduler_.cancel(&o);
                 router_.forget(o);
             }),
      drawOrder_(store_, view_),
      router_(drawOrder_, view_),
      screens_(*this, store_) {
    syncView();
    renderer().setShippedRasterDir(config_.assetsDir + "/rasters");
    if (!config_.dataDir.empty()) renderer().setRasterCacheDir(config_.dataDir + "/cache/sprites");
}

// Every object goes, with its onDestroy, while the physics world its bodies live in still stands.
Engine::~Engine() {
    store_.clearAll();
}

void Engine::startClips() const {
    if (clips_.valid()) return;
    clips_ = config_.loadSounds ? sharedClips(config_.assetsDir, config_.soundDiskDir) : noClips();
    // Without workers the clips are made here, on the frame after the first (the loader's),
    // rather than under the first sound that a press starts.
    if (!workerThreadsAllowed()) clips_.wait();
}

const ClipLibrary& Engine::clips() const {
    startClips();
    return *clips_.get();
}

Renderer& Engine::renderer() {
    return platform_.renderer();
}

AudioDevice& Engine::audio() {
    return platform_.audio();
}

void Engine::syncView() {
    view_.setScreen(renderer().width(), renderer().height());
}

Vec2 Engine::worldToScreen(Vec3 world) const {
    return view_.toScreen(Space::World, {world.x, world.y});
}

// ---- loading -----------------------------------------------------------------------------

std::vector<LoadError> Engine::checkFile(const std::string& file, bool isPrefab) {
    std::vector<LoadError> errors;
    auto doc = ScreenDocument::read(*this, file, isPrefab, errors);
    if (doc) store_.check(doc->objects, file, errors, !isPrefab);
    return errors;
}

GameObject* Engine::spawn(const std::string& prefabPath, GameObject* parent) {
    const Prefab* prefab = resources_.prefab(prefabPath);  // a missing one is logged by the cache
    return prefab ? spawn(*prefab, parent) : nullptr;
}

GameObject* Engine::spawn(const std::string& prefabPath, Vec3 worldPosition) {
    const Prefab* prefab = resources_.prefab(prefabPath);
    return prefab ? spawn(*prefab, worldPosition) : nullptr;
}

GameObject* Engine::spawn(const Prefab& prefab, GameObject* parent) {
    std::vector<LoadError> errors;
    auto roots = loadObjects(*prefab.root, prefab.file, parent, errors);
    for (auto& e : errors) log(e.text());
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Engine::spawn(const Prefab& prefab, Vec3 worldPosition) {
    GameObject* o = spawn(prefab, static_cast<GameObject*>(nullptr));
    if (o) o->setWorldPosition(worldPosition);
    return o;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    if (!original.source) {
        log("Cannot copy '" + original.name() + "': it was not made from screen data");
        return nullptr;
    }
    std::vector<LoadError> errors;
    auto roots = loadObjects(*original.source, original.sourceFile, parent, errors);
    for (auto& e : errors) log(e.text());
    return roots.empty() ? nullptr : roots.front();
}

// ---- the frame ---------------------------------------------------------------------------

bool Engine::openSceneNow(const std::string& name) {
    screens_.open(name);
    screens_.change();
    store_.runStarts();
    return loadErrors().empty();
}

void Engine::frame() {
    frame(float(platform_.frameSeconds()));
}

void Engine::frame(float realSeconds) {
    FrameProfiler::FrameScope timed(profiler_);
    // The first frame is out by now (shown, or headless, ready to be drawn on request).
    if (time_.frame >= 1) startClips();
    syncView();
    time_.advance(realSeconds);
    router_.newFrame();
    events_.clear();
    if (!platform_.pollEvents(events_)) quit_ = true;
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    injected_.clear();

    store_.runStarts();
    for (auto& e : events_) router_.route(e, physics());

    // Components added during this pass wait for the next frame.
    const std::vector<Behaviour*>& all = store_.behaviours();
    size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = all[i];
        if (b && b->hasFrameHook() && b->started() && b->isActiveAndEnabled())
            b->onFrame(time_.delta);
    }
    {
        FrameProfiler::Scope timedPhysics(profiler_, FrameProfiler::Phase::Physics);
        physicsDispatch_.step(store_.physicsBehaviours(), store_.physicsStateVersion(), *this,
                              physics(), time_.delta);
    }
    scheduler_.run(time_.now);
    store_.runStarts();
    store_.flushRemovals();
    if (screens_.changeAsked()) {
        screens_.change();
        store_.runStarts();
    }
    // A profiled run draws every frame, headless too, so that drawing is measured.
    if (platform_.drawsEveryFrame() || profiler_) render();
}

// ---- drawing -----------------------------------------------------------------------------

void Engine::draw(Renderer& r, const std::string* pngPath, bool& saved) {
    syncView();
    r.begin(screens_.background());
    drawOrder_.draw(r);
    saved = pngPath ? r.savePng(*pngPath) : false;
    r.end();
}

void Engine::render() {
    FrameProfiler::Scope timed(profiler_, FrameProfiler::Phase::Draw);
    bool saved = false;
    draw(renderer(), nullptr, saved);
}

void Engine::renderTo(Renderer& r) {
    bool saved = false;
    draw(r, nullptr, saved);
}

bool Engine::screenshot(const std::string& pngPath) {
    bool saved = false;
    draw(renderer(), &pngPath, saved);
    if (!saved) log("Could not write the screenshot " + pngPath);
    return saved;
}

}  // namespace eng
