#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LoadContext.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/View.h"
#include "engine/runtime/DrawOrder.h"
#include "engine/runtime/FrameProfiler.h"
#include "engine/runtime/InputRouter.h"
#include "engine/runtime/ObjectStore.h"
#include "engine/runtime/PhysicsDispatch.h"
#include "engine/runtime/ScreenChanger.h"

namespace eng {

class AudioDevice;
class ClipLibrary;
class PhysicsWorld;
class Platform;
class Prefs;
class Renderer;

struct EngineConfig {
    std::string assetsDir;
    std::string fontDir;
    std::string dataDir;  // where services keep their files; empty: keep nothing on disk
    bool openedFromNotification = false;
    uint64_t seed = 5489u;
    // Clips are rendered once at start-up; tests that never listen may skip it.
    bool loadSounds = true;
    // Where long loops are kept and played from disk (ClipLibrary::load); empty: all in memory.
    std::string soundDiskDir;
};

// What every component reaches through engine(): the open objects, screens, time, input, the
// physics world, drawing and the platform. It runs the frame; the pieces it ties together are
// its members (the object store, the input router, the draw order, the screen changer, the
// physics dispatch).
class Engine final : public ObjectHost {
public:
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr int kOverlayOrder = DrawOrder::kOverlayOrder;

    Engine(Platform& platform, Prefs& prefs, const ClassRegistry& classes, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Screens. openScene takes effect at the end of the current frame.
    void openScene(const std::string& name) { screens_.open(name); }
    // Opens a screen at once (start-up, tests); false after showing the error screen.
    bool openSceneNow(const std::string& name);
    const std::string& sceneName() const { return screens_.name(); }
    const std::string& pendingScene() const { return screens_.pending(); }
    // The errors of the last screen that failed to load (empty after a good load).
    const std::vector<LoadError>& loadErrors() const { return screens_.loadErrors(); }
    // The screen the error screen's button goes back to, and the button's text.
    void setErrorScreenExit(std::string scene, std::string label) {
        screens_.setErrorScreenExit({std::move(scene), std::move(label)});
    }

    // Loads screen data into the open screen; nullptr (and errors) when it does not load.
    // Used by prefab spawning and by copies of objects; names resolve within the new part first.
    GameObject* spawn(const std::string& prefabPath, GameObject* parent = nullptr);
    GameObject* spawn(const std::string& prefabPath, Vec3 worldPosition);
    // The same for a prefab already at hand, made from what it holds.
    GameObject* spawn(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* spawn(const Prefab& prefab, Vec3 worldPosition);
    GameObject* instantiate(const GameObject& original, GameObject* parent);
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr,
                             Space space = Space::World) override {
        return store_.create(name, parent, space);
    }
    void destroy(GameObject* object) { store_.destroy(object); }

    // The object the current or last touch went down on; null when it hit nothing.
    GameObject* touchTarget() const { return router_.target(); }

    // Lookup among live objects, active ones first.
    GameObject* find(const std::string& name) const override { return store_.find(name); }
    GameObject* findWithTag(const std::string& tag) const { return store_.findWithTag(tag); }
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const {
        return store_.findAllWithTag(tag);
    }
    template <class T>
    T* findComponent() const {
        return store_.findComponent<T>();
    }
    const std::vector<GameObject*>& objects() const { return store_.objects(); }

    // One frame: input, starts, per-frame hooks, physics, delayed calls, removals, screen change,
    // then drawing when the backend draws every frame.
    void frame();
    void frame(float realSeconds);
    void render();
    // Draws the frame through another renderer (one that records or wraps the backend's).
    void renderTo(Renderer& renderer);
    bool screenshot(const std::string& pngPath);
    bool quitRequested() const { return quit_; }
    // Times every frame's phases from now on (and draws every frame); nullptr stops.
    void setProfiler(FrameProfiler* profiler) { profiler_ = profiler; }
    void requestQuit() { quit_ = true; }

    // Pointer events not from the backend (scripts, tests), in target pixels.
    void injectPointer(const PointerEvent& e) { injected_.push_back(e); }

    Time& time() override { return time_; }
    void setTimeScale(float s) { time_.scale = s; }
    float timeScale() const { return time_.scale; }
    const Input& input() const { return router_.input(); }
    Vec3 screenToWorld(Vec2 screen) const { return router_.touchAt(screen).world; }
    Vec2 worldToScreen(Vec3 world) const;

    Platform& platform() { return platform_; }
    Renderer& renderer();
    AudioDevice& audio();
    Prefs& prefs() { return prefs_; }
    Resources& resources() override { return resources_; }
    Random& random() { return random_; }
    Scheduler& scheduler() override { return scheduler_; }
    PhysicsWorld& physics() { return screens_.physics(); }
    // The game's clips; rendered in the background once the first frame is out, waited for on
    // first use.
    const ClipLibrary& clips() const;
    const ClassRegistry& classes() const override { return classes_; }
    const EngineConfig& config() const { return config_; }
    void setBackground(Color c) { screens_.setBackground(c); }

    void registerComponent(Behaviour* b) override { store_.registerComponent(b); }
    void componentRemoved(Behaviour*) override { store_.componentRemoved(); }
    void activeChanged(GameObject* o) override { store_.activeChanged(o); }

    // Loads a screen or prefab file through both phases and throws the result away, to report
    // what is wrong with it without running any of its behaviours.
    std::vector<LoadError> checkFile(const std::string& file, bool isPrefab);

    // Load screen data (an object description or a list of them) under parent.
    std::vector<GameObject*> loadObjects(const nlohmann::json& list, const std::string& file,
                                         GameObject* parent, std::vector<LoadError>& errors) {
        return store_.load(list, file, parent, errors);
    }

private:
    void syncView();
    void draw(Renderer& r, const std::string* pngPath, bool& saved);
    void startClips() const;

    Platform& platform_;
    Prefs& prefs_;
    const ClassRegistry& classes_;
    EngineConfig config_;
    Resources resources_;
    Random random_;
    Scheduler scheduler_;
    Time time_;
    View view_;
    mutable std::shared_future<std::shared_ptr<const ClipLibrary>> clips_;

    ObjectStore store_;
    DrawOrder drawOrder_;
    InputRouter router_;
    ScreenChanger screens_;
    PhysicsDispatch physicsDispatch_;

    std::vector<PointerEvent> injected_, events_;
    bool quit_ = false;
    FrameProfiler* profiler_ = nullptr;
};

}  // namespace eng
