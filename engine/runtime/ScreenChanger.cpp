/*
 * Swaps one screen for the next in a fixed order: the old objects go before the physics world is
 * replaced, then the named scene file is read and its objects are loaded. Errors from both steps
 * gather in one list, and a single entry in it is enough to bring up the error screen instead.
 */
#include "engine/runtime/ScreenChanger.h"

#include "engine/core/Log.h"
#include "engine/core/ScreenDocument.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ObjectStore.h"
#include "engine/ui/ErrorScreen.h"

namespace eng {
namespace {
constexpr Color kDefaultBackground{30, 30, 40, 255};
constexpr Color kErrorBackground{24, 26, 36, 255};
}  // namespace

ScreenChanger::ScreenChanger(Engine& engine, ObjectStore& store)
    : engine_(engine), store_(store), physics_(std::make_unique<PhysicsWorld>()) {}

ScreenChanger::~ScreenChanger() = default;

void ScreenChanger::change() {
    // Copied and cleared before loading, so a change asked for while the new screen loads stays
    // pending instead of being wiped.
    std::string name = pending_;
    pending_.clear();
    store_.clearScreen();
    physics_ = std::make_unique<PhysicsWorld>();
    engine_.renderer().screenChanged();
    background_ = kDefaultBackground;
    load(name);
}

void ScreenChanger::load(const std::string& name) {
    errors_.clear();
    name_ = name;
    std::string file = engine_.resources().sceneFile(name);
    if (auto doc = ScreenDocument::read(engine_, file, false, errors_)) {
        // Both settings are optional: without them the default background set in change() and the
        // new world's own gravity stay.
        if (doc->background) background_ = *doc->background;
        if (doc->gravity) physics_->setGravity(*doc->gravity);
        store_.load(doc->objects, file, nullptr, errors_, true);
    }
    if (!errors_.empty()) showErrorScreen(name);
}

void ScreenChanger::showErrorScreen(const std::string& name) {
    for (auto& e : errors_) log("Load error: " + e.text());
    // Anything a half-made screen left behind goes; the error screen stands alone.
    store_.clearScreen();
    background_ = kErrorBackground;
    buildErrorScreen(engine_, name, errors_, exit_);
}

}  // namespace eng
