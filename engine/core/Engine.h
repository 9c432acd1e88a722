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
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/View.h"
#include "engine/runtime/FrameProfiler.h"

namespace eng {

class PhysicsWorld;
class ClipLibrary;
class Prefs;

struct EngineConfig {
    std::string assetsDir;
    std::string fontDir;
    std::string dataDir;  // where services keep their files; empty: keep nothing on disk
    bool openedFromNotification = false;
    uint64_t seed = 5489u;
    // Clips are rendered once at start-up; tests that never listen may skip it.
    bool loadSounds = true;
};

// The main loop's owner: objects and screens, time, input routing, physics, drawing.
class Engine {
public:
    static constexpr float kPhysicsStep = 0.02f;
    // Play-field visuals at this sorting order or above are drawn over the interface (effects).
    static constexpr int kOverlayOrder = 1000;

    Engine(Platform& platform, Prefs& prefs, const ClassRegistry& classes, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Screens. openScene takes effect at the end of the current frame.
    void openScene(const std::string& name);
    // Opens a screen at once (start-up, tests); false after showing the error screen.
    bool openSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& pendingScene() const { return pendingScene_; }
    // The errors of the last screen that failed to load (empty after a good load).
    const std::vector<LoadError>& loadErrors() const { return loadErrors_; }

    // Loads screen data into the open screen; nullptr (and errors) when it does not load.
    // Used by prefab spawning and by copies of objects; names resolve within the new part first.
    GameObject* spawn(const std::string& prefabPath, GameObject* parent = nullptr);
    GameObject* spawn(const std::string& prefabPath, Vec3 worldPosition);
    GameObject* instantiate(const GameObject& original, GameObject* parent);
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr,
                             Space space = Space::World);
    void destroy(GameObject* object);

    // The object the current or last touch went down on; null when it hit nothing.
    GameObject* touchTarget() const { return captured_; }

    // Lookup among live objects, active ones first.
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findComponent() const {
        for (auto* o : order_)
            if (o->alive())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<GameObject*>& objects() const { return order_; }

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

    Time& time() { return time_; }
    void setTimeScale(float s) { time_.scale = s; }
    float timeScale() const { return time_.scale; }
    const Input& input() const { return input_; }
    const View& view() const { return view_; }
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;

    Platform& platform() { return platform_; }
    Renderer& renderer() { return platform_.renderer(); }
    AudioDevice& audio() { return platform_.audio(); }
    Prefs& prefs() { return prefs_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }
    // The game's clips; rendered in the background once the first frame is out, waited for on
    // first use.
    const ClipLibrary& clips() const;
    const ClassRegistry& classes() const { return classes_; }
    const EngineConfig& config() const { return config_; }
    void setBackground(Color c) { background_ = c; }

    // Objects and components report their changes here, so the engine keeps its lists.
    void registerComponent(Behaviour* b);
    void componentRemoved(Behaviour* b);
    void activeChanged(GameObject* o);

    // Loads a screen or prefab file through both phases and throws the result away, to report
    // what is wrong with it without running any of its behaviours.
    std::vector<LoadError> checkFile(const std::string& file, bool isPrefab);

    // Load screen data (an object description or a list of them) under parent.
    std::vector<GameObject*> loadObjects(const nlohmann::json& list, const std::string& file,
                                         GameObject* parent, std::vector<LoadError>& errors);

private:
    friend class SceneLoader;
    void dispatchPointer(const PointerEvent& e);
    GameObject* hitTest(Vec2 screen) const;
    void runStarts();
    void flushRemovals();
    void switchScene();
    void showErrorScreen(const std::string& name);
    void resetPhysics();
    void syncView();
    void stepPhysics();
    void finishLoad(const std::vector<GameObject*>& made);
    void createComponent(Behaviour* b);
    void deleteNow(const std::vector<GameObject*>& objects);
    void loadSceneFile(const std::string& name);
    void draw(Renderer& r, const std::string* pngPath, bool& saved);
    struct UiEntry {
        Behaviour* component;
        bool clipped;
        RectF clip;
    };
    std::vector<UiEntry> uiOrder() const;
    std::vector<Behaviour*> worldOrder() const;
    Touch makeTouch(Vec2 screen) const;

    Platform& platform_;
    Prefs& prefs_;
    const ClassRegistry& classes_;
    EngineConfig config_;
    Resources resources_;
    Random random_;
    Scheduler scheduler_;
    Time time_;
    Input input_;
    View view_;
    Color background_{30, 30, 40, 255};
    std::unique_ptr<PhysicsWorld> physics_;
    void startClips() const;
    mutable std::shared_future<std::shared_ptr<const ClipLibrary>> clips_;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // creation order
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> toStart_;
    bool removalsPending_ = false;
    int loading_ = 0;
    uint64_t nextId_ = 1;

    std::string sceneName_, pendingScene_;
    std::vector<LoadError> loadErrors_;
    std::vector<PointerEvent> injected_, events_;
    GameObject* captured_ = nullptr;  // the object that got the touch down
    Vec2 downScreen_;
    bool quit_ = false;
    FrameProfiler* profiler_ = nullptr;
};

}  // namespace eng
