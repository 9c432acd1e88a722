/*
 * Runs the game: owns the objects, loads screens and prefabs into them, and drives each frame
 * through starts, input, updates, physics, scheduled work, removals and drawing. Objects and
 * components are only marked when they go; flushRemovals() frees them late in the frame, so the
 * passes before it can keep raw pointers. A component gets onCreate once its load has succeeded
 * and its object is active, then onStart from runStarts(), and only after that frame, touch and
 * contact hooks. uiOrder() and worldOrder() give the back-to-front order for drawing, and
 * hitTest() picks the front object by matching rules.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScreenDocument.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/ErrorScreen.h"

namespace eng {
namespace {
// How far a finger may wander on a button inside a scroll view before the view takes over.
constexpr float kDragSlopCanvas = 12.0f;

using ClipsFuture = std::shared_future<std::shared_ptr<const ClipLibrary>>;

// Rendering the clips is the dearest part of a start, and no sound plays on the first frames, so
// it runs on workers while the loader shows, started after the first frame so that frame does not
// share the cores with them. Clips never change once made, so every engine of
// a process shares one library per assets folder (tests start many engines).
ClipsFuture sharedClips(const std::string& assetsDir) {
    static std::mutex m;
    static std::map<std::string, ClipsFuture> libraries;
    // The lock covers only the lookup and the launch, not the loading, so a second engine gets the
    // same future at once and waits only when it needs the clips.
    std::lock_guard<std::mutex> lock(m);
    auto& lib = libraries[assetsDir];
    if (!lib.valid()) {
        lib = std::async(std::launch::async, [assetsDir] {
                  auto fresh = std::make_shared<ClipLibrary>();
                  fresh->load(assetsDir);
                  for (auto& e : fresh->errors()) log(e);
                  return std::shared_ptr<const ClipLibrary>(fresh);
              }).share();
    }
    return lib;
}

// The future is ready from the start, so clips() never blocks on it and callers get an empty
// library instead of a special case.
ClipsFuture noClips() {
    std::promise<std::shared_ptr<const ClipLibrary>> p;
    p.set_value(std::make_shared<ClipLibrary>());
    return p.get_future().share();
}

// An object sorts by its first visual component that is not removed; one without any sorts as 0.
int objectSortKey(const GameObject* o) {
    for (auto& c : o->components())
        if (!c->removed() && c->isVisual()) return c->sortingOrder();
    return 0;
}
}  // namespace

// resources_ and random_ read config_, because the parameter has been moved from by then. This
// needs config_ to be declared before them in the class, as members are initialised in declaration
// order.
Engine::Engine(Platform& platform, Prefs& prefs, const ClassRegistry& classes, EngineConfig config)
    : platform_(platform),
      prefs_(prefs),
      classes_(classes),
      config_(std::move(config)),
      resources_(config_.assetsDir),
      random_(config_.seed) {
    syncView();
    renderer().setShippedRasterDir(config_.assetsDir + "/rasters");
    if (!config_.dataDir.empty()) renderer().setRasterCacheDir(config_.dataDir + "/cache/sprites");
    physics_ = std::make_unique<PhysicsWorld>();
}

Engine::~Engine() {
    // Persistent objects are marked too. The flush runs their onDestroy hooks and frees them while
    // the physics world still exists; the world goes last.
    for (auto* o : order_) o->markDead();
    removalsPending_ = true;
    flushRemovals();
    physics_.reset();
}

void Engine::startClips() const {
    if (!clips_.valid()) clips_ = config_.loadSounds ? sharedClips(config_.assetsDir) : noClips();
}

// Blocks until the library is loaded. The reference stays good because clips_ keeps its share of
// the future for the engine's life.
const ClipLibrary& Engine::clips() const {
    startClips();
    return *clips_.get();
}

void Engine::syncView() {
    view_.setScreen(renderer().width(), renderer().height());
}

// ---- objects ---------------------------------------------------------------------------

GameObject* Engine::createObject(const std::string& name, GameObject* parent, Space space) {
    // owned_ holds the object, while order_ lists the same objects in creation order for searches
    // and passes. Both must be purged together, as deleteNow() does.
    owned_.push_back(std::make_unique<GameObject>(*this, name, nextId_++));
    GameObject* o = owned_.back().get();
    order_.push_back(o);
    o->setSpace(space);
    if (parent) o->setParent(parent);
    return o;
}

void Engine::registerComponent(Behaviour* b) {
    behaviours_.push_back(b);
    // During a load onCreate is left to finishLoad(), when names and bindings are resolved. On an
    // inactive object it waits for activeChanged().
    if (loading_ == 0 && b->object().activeInHierarchy()) createComponent(b);
}

void Engine::createComponent(Behaviour* b) {
    if (b->created_ || b->removed_ || !b->object().alive()) return;
    // Set before the hook, so that an onCreate which switches its own object off and on does not
    // run a second time.
    b->created_ = true;
    b->onCreate();
    // onCreate may have removed the component or destroyed its object, and then no start is
    // queued.
    if (!b->removed_ && b->object().alive()) toStart_.push_back(b);
}

void Engine::componentRemoved(Behaviour*) {
    // The component stays in its object's list until flushRemovals(), so loops over that list are
    // not disturbed.
    removalsPending_ = true;
}

void Engine::activeChanged(GameObject* o) {
    // Taken from the whole hierarchy: switching an object on under an inactive parent leaves it
    // inactive, and the hooks are told so.
    bool active = o->activeInHierarchy();
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        if (!cur->alive()) continue;
        // Only objects whose own flag is on change state when an ancestor toggles.
        if (cur != o && !cur->activeSelf()) continue;
        // Walked by index with the size read afresh, because a hook may add components and move
        // the list's storage.
        for (size_t i = 0; i < cur->components().size(); ++i) {
            Behaviour* b = cur->components()[i].get();
            if (b->removed_) continue;
            if (active && !b->created_ && loading_ == 0) {
                // A component made here gets onCreate alone, without onActiveChanged, since it has
                // never seen another state.
                createComponent(b);
            } else if (b->created_) {
                // This can queue a component twice, for instance when it is toggled off and on
                // before its start. runStarts() skips entries that have already started.
                if (active && !b->started_) toStart_.push_back(b);
                b->onActiveChanged(active);
            }
        }
        for (auto* c : cur->children()) stack.push_back(c);
    }
}

void Engine::destroy(GameObject* object) {
    if (!object || !object->alive()) return;
    // Only marks the object; it stays allocated until flushRemovals(), so pointers held by the
    // running pass remain usable. A second call does nothing.
    object->markDead();
    removalsPending_ = true;
}

// An active object wins over an inactive one of the same name, whichever was made first. Among
// equals the earliest made is returned.
GameObject* Engine::find(const std::string& name) const {
    GameObject* inactive = nullptr;
    for (auto* o : order_) {
        if (!o->alive() || o->name() != name) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    for (auto* o : order_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto* o : order_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

// ---- loading ---------------------------------------------------------------------------

std::vector<GameObject*> Engine::loadObjects(const nlohmann::json& list, const std::string& file,
                                             GameObject* parent, std::vector<LoadError>& errors) {
    // A load succeeds whole or not at all: one error deletes everything it made, before any
    // onCreate has run. The caller's list may already hold errors, so only growth beyond this
    // count means failure.
    size_t before = errors.size();
    std::vector<LoadError> local;
    // A counter rather than a flag, so a load nested inside another does not end the outer one's
    // hold on onCreate.
    ++loading_;
    SceneLoader loader(*this, file, local);
    loader.create(list, parent);
    bool ok = loader.resolve();
    --loading_;
    std::vector<GameObject*> made = loader.made();
    errors.insert(errors.end(), local.begin(), local.end());
    if (!ok || errors.size() > before) {
        deleteNow(made);
        return {};
    }
    finishLoad(made);
    // Only the top objects are returned. A prefab made of a panel with two buttons gives the
    // panel, whose buttons have it as their parent.
    std::vector<GameObject*> roots;
    for (auto* o : made)
        if (o->parent() == parent) roots.push_back(o);
    return roots;
}

std::vector<LoadError> Engine::checkFile(const std::string& file, bool isPrefab) {
    std::vector<LoadError> errors;
    auto doc = ScreenDocument::read(*this, file, isPrefab, errors);
    if (!doc) return errors;
    // Does the same building and resolving as loadObjects(), but never calls finishLoad(), so no
    // hook runs and the objects are thrown away whatever the result.
    ++loading_;
    SceneLoader loader(*this, file, errors);
    loader.create(doc->objects, nullptr);
    loader.resolve();
    --loading_;
    deleteNow(loader.made());
    return errors;
}

void Engine::finishLoad(const std::vector<GameObject*>& made) {
    // The components are collected before the first hook runs, since onCreate may add components
    // and upset the lists being walked. Inactive objects are left out and created by
    // activeChanged() later.
    std::vector<Behaviour*> comps;
    for (auto* o : made)
        if (o->activeInHierarchy())
            for (auto& c : o->components()) comps.push_back(c.get());
    for (auto* b : comps) createComponent(b);
}

// Frees objects without calling onDestroy. It suits objects whose hooks never ran, as after a
// failed load, or have already run, as in flushRemovals().
void Engine::deleteNow(const std::vector<GameObject*>& objects) {
    std::vector<const GameObject*> gone(objects.begin(), objects.end());
    auto isGone = [&](const GameObject* o) {
        return std::find(gone.begin(), gone.end(), o) != gone.end();
    };
    // These filters read each component's object, so they must run before owned_ frees anything.
    std::erase_if(behaviours_, [&](Behaviour* b) { return isGone(&b->object()); });
    std::erase_if(toStart_, [&](Behaviour* b) { return isGone(&b->object()); });
    for (auto* o : objects)
        if (o->parent() && !isGone(o->parent())) std::erase(o->parent()->children_, o);
    std::erase_if(order_, isGone);
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& p) { return isGone(p.get()); });
}

GameObject* Engine::spawn(const std::string& prefabPath, GameObject* parent) {
    if (!resources_.prefab(prefabPath)) return nullptr;  // logged by the cache
    std::vector<LoadError> errors;
    // Wrapping the path as a one-object description sends prefabs through the same loader as
    // screens.
    auto roots = loadObjects(nlohmann::json{{"prefab", prefabPath}},
                             resources_.prefabFile(prefabPath), parent, errors);
    for (auto& e : errors) log(e.text());
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Engine::spawn(const std::string& prefabPath, Vec3 worldPosition) {
    GameObject* o = spawn(prefabPath, static_cast<GameObject*>(nullptr));
    // onCreate has already run at the prefab's own position; onStart is still queued and sees the
    // new one.
    if (o) o->setWorldPosition(worldPosition);
    return o;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    if (!original.source) {
        log("Cannot copy '" + original.name() + "': it was not made from screen data");
        return nullptr;
    }
    std::vector<LoadError> errors;
    // The copy is built from the screen data again, so changes made to the original while running
    // are not carried over.
    auto roots = loadObjects(*original.source, original.sourceFile, parent, errors);
    for (auto& e : errors) log(e.text());
    return roots.empty() ? nullptr : roots.front();
}

// ---- screens ---------------------------------------------------------------------------

void Engine::openScene(const std::string& name) {
    // Only notes the name; frame() switches after its passes are done. If several screens are
    // asked for in one frame, the last wins.
    pendingScene_ = name;
}

// Switches before returning, so pointers to the old screen's objects must not be used afterwards,
// except for persistent ones. An empty error list means the screen itself is up, not the error
// screen.
bool Engine::openSceneNow(const std::string& name) {
    pendingScene_ = name;
    switchScene();
    runStarts();
    return loadErrors_.empty();
}

void Engine::switchScene() {
    std::string name = pendingScene_;
    // Cleared before loading, so that an onCreate in the new screen can ask for yet another screen
    // and have it honoured on the next frame.
    pendingScene_.clear();
    for (auto* o : order_)
        if (!o->persistent()) o->markDead();
    removalsPending_ = true;
    // Old objects run onDestroy and are freed while their physics world still exists; only then is
    // it replaced.
    flushRemovals();
    resetPhysics();
    // Puts back the default, or a screen that gives no background would keep the previous one's.
    background_ = {30, 30, 40, 255};
    loadSceneFile(name);
}

void Engine::resetPhysics() {
    // A new world also drops the gravity set by the last screen.
    physics_ = std::make_unique<PhysicsWorld>();
}

void Engine::loadSceneFile(const std::string& name) {
    loadErrors_.clear();
    sceneName_ = name;
    std::string file = resources_.sceneFile(name);
    if (auto doc = ScreenDocument::read(*this, file, false, loadErrors_)) {
        // Background and gravity go in before the objects, because loadObjects() runs onCreate and
        // those hooks should find the screen's own settings.
        if (doc->background) background_ = *doc->background;
        if (doc->gravity) physics_->setGravity(*doc->gravity);
        loadObjects(doc->objects, file, nullptr, loadErrors_);
    }
    if (!loadErrors_.empty()) showErrorScreen(name);
}

// Needs at least one entry in loadErrors_: every error is logged, but the screen shows the first.
void Engine::showErrorScreen(const std::string& name) {
    for (auto& e : loadErrors_) log("Load error: " + e.text());
    // Anything a half-made screen left behind goes; the error screen stands alone.
    for (auto* o : order_)
        if (!o->persistent()) o->markDead();
    removalsPending_ = true;
    flushRemovals();
    background_ = {24, 26, 36, 255};
    buildErrorScreen(*this, name, loadErrors_.front().text());
}

// ---- the frame ---------------------------------------------------------------------------

void Engine::frame() {
    frame(float(platform_.frameSeconds()));
}

void Engine::frame(float realSeconds) {
    FrameProfiler::FrameScope timed(profiler_);
    // The first frame is out by now (shown, or headless, ready to be drawn on request).
    if (time_.frame >= 1) startClips();
    syncView();
    time_.advance(realSeconds);
    // These hold for one frame only. A press and release arriving in the same frame set both.
    input_.began_ = input_.ended_ = false;
    events_.clear();
    if (!platform_.pollEvents(events_)) quit_ = true;
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    // Emptied before any hook runs, so events injected during this frame are kept for the next.
    injected_.clear();

    // Starts run before input, because dispatchPointer() passes over components that have not
    // started.
    runStarts();
    for (auto& e : events_) dispatchPointer(e);

    // Components added during this pass wait for the next frame.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->onFrame(time_.delta);
    }
    stepPhysics();
    scheduler_.run(time_.now);
    // Components made by the updates, physics or scheduled work start in this frame and get their
    // first onFrame in the next.
    runStarts();
    flushRemovals();
    if (!pendingScene_.empty()) {
        switchScene();
        runStarts();
    }
    // A profiled run draws every frame, headless too, so that drawing is measured.
    if (platform_.drawsEveryFrame() || profiler_) render();
}

void Engine::runStarts() {
    // The size is read on each turn, so components queued by an onStart are started in the same
    // pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i];
        // One that is skipped because its object is inactive leaves the queue with the rest;
        // activeChanged() queues it again when the object comes back.
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->onStart();
    }
    toStart_.clear();
}

void Engine::stepPhysics() {
    FrameProfiler::Scope timed(profiler_, FrameProfiler::Phase::Physics);
    // The list is fixed for this frame's physics, so a body added by a contact hook joins on the
    // next frame. Hooks can remove members, hence the checks before each later use.
    std::vector<Behaviour*> bodies;
    for (auto* b : behaviours_)
        if (b->isPhysics() && b->created_ && !b->removed_ && b->object().alive())
            bodies.push_back(b);
    for (auto* b : bodies) b->beforePhysicsStep();
    // Each callback finishes one step and prepares the next. With two callbacks the bodies see
    // before, after, before, after, before.
    physics_->advance(time_.delta, [&](const std::vector<ContactEvent>& contacts) {
        for (auto* b : bodies)
            if (!b->removed_ && b->object().alive()) b->afterPhysicsStep();
        for (const ContactEvent& c : contacts) {
            auto* ca = static_cast<Behaviour*>(c.a);
            auto* cb = static_cast<Behaviour*>(c.b);
            if (!ca || !cb) continue;
            GameObject& oa = ca->object();
            GameObject& ob = cb->object();
            auto tell = [&](GameObject& self, GameObject& other) {
                auto& comps = self.components();
                for (size_t i = 0; i < comps.size(); ++i) {
                    Behaviour* b = comps[i].get();
                    // Checked for each component, because an earlier hook may have destroyed the
                    // other object. Both stay allocated until flushRemovals(), so the references
                    // hold.
                    if (!b->isActiveAndEnabled() || !other.alive() || !b->started_) continue;
                    if (!c.sensor)
                        b->onContact(other);
                    else if (c.begin)
                        b->onSensorEnter(other);
                    else
                        b->onSensorExit(other);
                }
            };
            // Solid contacts are told only when they begin; sensors are told of both entering and
            // leaving.
            if (!c.sensor && !c.begin) continue;
            if (!oa.alive() || !ob.alive()) continue;
            tell(oa, ob);
            tell(ob, oa);
        }
        for (auto* b : bodies)
            if (!b->removed_ && b->object().alive()) b->beforePhysicsStep();
    });
}

void Engine::flushRemovals() {
    // Each round clears the flag first, so a removal made by an onDestroy raises it again and
    // brings another round.
    while (removalsPending_) {
        removalsPending_ = false;
        std::vector<GameObject*> dead;
        for (auto* o : order_)
            if (!o->alive()) dead.push_back(o);
        // onDestroy may remove more; the loop picks those up.
        for (auto* o : dead) {
            for (size_t i = 0; i < o->components().size(); ++i) {
                Behaviour* b = o->components()[i].get();
                if (b->created_ && !b->removed_) {
                    // Marked before the hook, so the component already counts as removed while
                    // onDestroy runs and is not taken again if another round comes.
                    b->removed_ = true;
                    b->onDestroy();
                }
            }
            scheduler_.cancel(o);
            // A finger may still be down on the object; without this the next move would follow a
            // freed pointer.
            if (captured_ == o) captured_ = nullptr;
        }
        // Now the components removed from objects that live on. They are gathered first, since an
        // onDestroy may add components to the lists being walked.
        std::vector<Behaviour*> removedComps;
        for (auto* o : order_)
            if (o->alive())
                for (auto& c : o->components())
                    if (c->removed_) removedComps.push_back(c.get());
        for (auto* b : removedComps)
            if (b->created_) {
                b->created_ = false;  // onDestroy once
                b->onDestroy();
            }
        auto gone = [&](Behaviour* b) { return b->removed_ || !b->object().alive(); };
        // The lists of raw pointers are purged before the components are freed below, because the
        // test reads the components themselves.
        std::erase_if(behaviours_, gone);
        std::erase_if(toStart_, gone);
        for (auto* o : order_)
            if (o->alive()) std::erase_if(o->components_, [](auto& c) { return c->removed_; });
        deleteNow(dead);
    }
}

// ---- input -------------------------------------------------------------------------------

Touch Engine::makeTouch(Vec2 screen) const {
    Touch t;
    t.screen = screen;
    t.canvas = view_.fromScreen(Space::Ui, screen);
    Vec2 w = view_.fromScreen(Space::World, screen);
    t.world = {w.x, w.y, 0};
    return t;
}

Vec3 Engine::screenToWorld(Vec2 screen) const {
    return makeTouch(screen).world;
}

Vec2 Engine::worldToScreen(Vec3 world) const {
    return view_.toScreen(Space::World, {world.x, world.y});
}

void Engine::dispatchPointer(const PointerEvent& e) {
    Touch t = makeTouch(e.position);
    auto send = [&](GameObject* o, auto hook) {
        // Hooks earlier in the same event may have destroyed the target, so it is checked at each
        // send.
        if (!o || !o->alive()) return;
        auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Behaviour* b = comps[i].get();
            if (b->isActiveAndEnabled() && b->started_) hook(b);
        }
    };
    switch (e.type) {
        case PointerEvent::Type::Down:
            input_.began_ = input_.down_ = true;
            input_.touch_ = t;
            downScreen_ = e.position;
            // The object hit here receives the rest of the gesture, even when the finger leaves
            // it. It is null when nothing was hit, and then input_ alone records the touch.
            captured_ = hitTest(e.position);
            send(captured_, [&](Behaviour* b) { b->onTouchDown(t); });
            break;
        case PointerEvent::Type::Move: {
            // Moves without a press, such as a mouse hovering, are ignored.
            if (!input_.down_) break;
            input_.touch_ = t;
            if (!captured_ || !captured_->alive()) break;
            bool takes = false;
            for (auto& c : captured_->components()) takes |= c->takesOverDrags();
            // Measured from the press, not from the last move, and in canvas units so that it
            // feels alike on every screen. At a scale of 3, 36 pixels make 12 and stay with the
            // button; 39 make 13 and hand over.
            float moved = (e.position - downScreen_).length() / view_.canvasScale();
            if (!takes && moved > kDragSlopCanvas) {
                for (GameObject* p = captured_->parent(); p; p = p->parent()) {
                    bool owner = false;
                    for (auto& c : p->components())
                        owner |= c->takesOverDrags() && c->isActiveAndEnabled();
                    if (!owner) continue;
                    // The button is cancelled rather than released, so it never sees onTouchUp for
                    // this gesture. The nearest ancestor that takes drags becomes the target.
                    send(captured_, [&](Behaviour* b) { b->onTouchCancel(); });
                    captured_ = p;
                    // The new owner gets a press at the original point and then the drag below, so
                    // it sees the whole movement. For a press at y 500 now at 540 it can scroll by
                    // the full 40.
                    Touch down = makeTouch(downScreen_);
                    send(captured_, [&](Behaviour* b) { b->onTouchDown(down); });
                    break;
                }
            }
            send(captured_, [&](Behaviour* b) { b->onTouchDrag(t); });
            break;
        }
        case PointerEvent::Type::Up:
            if (!input_.down_) break;
            input_.down_ = false;
            input_.ended_ = true;
            input_.touch_ = t;
            send(captured_, [&](Behaviour* b) { b->onTouchUp(t); });
            captured_ = nullptr;
            break;
    }
}

// Lists UI components back to front: a parent before its children, siblings by sort key, ties in
// their existing order. Inactive and non-visual components are included, so callers filter for
// themselves.
std::vector<Engine::UiEntry> Engine::uiOrder() const {
    std::vector<UiEntry> out;
    std::vector<GameObject*> roots;
    for (auto* o : order_)
        if (!o->parent() && o->space() == Space::Ui) roots.push_back(o);
    auto sorted = [](std::vector<GameObject*> v) {
        std::stable_sort(v.begin(), v.end(), [](GameObject* a, GameObject* b) {
            return objectSortKey(a) < objectSortKey(b);
        });
        return v;
    };
    struct Frame {
        GameObject* o;
        bool clipped;
        RectF clip;
    };
    auto visit = [&](auto&& self, GameObject* o, bool clipped, RectF clip) -> void {
        if (!o->alive() || !o->activeSelf()) return;
        bool childClipped = clipped;
        RectF childClip = clip;
        for (auto& c : o->components()) {
            if (c->removed()) continue;
            // An object's own components keep the clip it inherited; a clip set by one of them
            // applies only to its children.
            out.push_back({c.get(), clipped, clip});
            RectF r;
            if (c->isActiveAndEnabled() && c->clipsChildren(view_, r)) {
                if (childClipped) {
                    // Nested clips are intersected. An inherited span of 0..100 and a new one of
                    // 60..140 leave x 60 and width 40. Spans that do not meet would give a
                    // negative width, which is held at 0.
                    float x0 = std::max(r.x, childClip.x), y0 = std::max(r.y, childClip.y);
                    float x1 = std::min(r.x + r.w, childClip.x + childClip.w);
                    float y1 = std::min(r.y + r.h, childClip.y + childClip.h);
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                childClipped = true;
                childClip = r;
            }
        }
        for (auto* ch : sorted(o->children())) self(self, ch, childClipped, childClip);
    };
    for (auto* r : sorted(roots)) visit(visit, r, false, {});
    return out;
}

std::vector<Behaviour*> Engine::worldOrder() const {
    struct Item {
        Behaviour* b;
        int order;
        float z;
        uint64_t id;
    };
    std::vector<Item> items;
    for (auto* b : behaviours_) {
        if (!b->isVisual() || !b->isActiveAndEnabled() || b->object().space() != Space::World)
            continue;
        items.push_back({b, b->sortingOrder(), b->object().worldPosition().z, b->object().id()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // larger z lies further back
        // Ids rise with creation, so ties draw the older object first and do not flicker between
        // frames.
        return a.id < b.id;
    });
    std::vector<Behaviour*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.b);
    return out;
}

GameObject* Engine::hitTest(Vec2 screen) const {
    auto ui = uiOrder();
    Vec2 canvas = view_.fromScreen(Space::Ui, screen);
    // Walked from the front, so the first hit is the topmost one, and any UI hit wins over the
    // world.
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        // Clip rectangles are in screen units, unlike the canvas point passed to the component's
        // own test.
        if (it->clipped && !it->clip.contains(screen)) continue;
        Behaviour* b = it->component;
        if (b->isActiveAndEnabled() && b->hitTest(canvas)) return &b->object();
    }
    Vec2 w = view_.fromScreen(Space::World, screen);
    GameObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    // World objects are found through their physics shapes, so one without a shape cannot be
    // touched.
    for (void* user : physics_->queryPoint(w)) {
        auto* b = static_cast<Behaviour*>(user);
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(b); col && !col->touchable) continue;
        GameObject* o = &b->object();
        int order = objectSortKey(o);
        float z = o->worldPosition().z;
        // The reverse of worldOrder(): higher order, then smaller z, then newer id is in front. At
        // equal order, z -1 beats z 0.
        bool better = !best || order > bestOrder || (order == bestOrder && z < bestZ) ||
                      (order == bestOrder && z == bestZ && o->id() > best->id());
        if (better) {
            best = o;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

// ---- drawing -----------------------------------------------------------------------------

void Engine::draw(Renderer& r, const std::string* pngPath, bool& saved) {
    syncView();
    r.begin(background_);
    std::vector<Behaviour*> world = worldOrder();
    // world is sorted by order first, so this one position splits it: all before it draws under
    // the UI, all from it on draws over the UI.
    auto overlay = std::find_if(world.begin(), world.end(),
                                [](Behaviour* b) { return b->sortingOrder() >= kOverlayOrder; });
    for (auto it = world.begin(); it != overlay; ++it) (*it)->draw(r, view_);
    bool clipOn = false;
    RectF current;
    for (auto& e : uiOrder()) {
        if (!e.component->isVisual() || !e.component->isActiveAndEnabled()) continue;
        // The clip is sent to the renderer only when it changes, so a run of entries under the
        // same scroll view shares one setting.
        if (e.clipped != clipOn ||
            (e.clipped && (e.clip.x != current.x || e.clip.y != current.y ||
                           e.clip.w != current.w || e.clip.h != current.h))) {
            r.setClip(e.clipped ? &e.clip : nullptr);
            clipOn = e.clipped;
            current = e.clip;
        }
        e.component->draw(r, view_);
    }
    // The last UI entry may have left a clip set, which would cut the overlay.
    r.setClip(nullptr);
    for (auto it = overlay; it != world.end(); ++it) (*it)->draw(r, view_);
    // Saved after everything is drawn but before end() closes the frame.
    saved = pngPath ? r.savePng(*pngPath) : false;
    r.end();
}

void Engine::render() {
    FrameProfiler::Scope timed(profiler_, FrameProfiler::Phase::Draw);
    bool saved = false;
    draw(renderer(), nullptr, saved);
}

// Not counted in the profiler's draw phase, unlike render().
void Engine::renderTo(Renderer& r) {
    bool saved = false;
    draw(r, nullptr, saved);
}

// Draws the current state afresh without advancing time, so it also works when frames are not
// being drawn.
bool Engine::screenshot(const std::string& pngPath) {
    bool saved = false;
    draw(renderer(), &pngPath, saved);
    if (!saved) log("Could not write the screenshot " + pngPath);
    return saved;
}

}  // namespace eng
