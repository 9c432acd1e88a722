/*
 * Carries a test from a fresh driver to the point it wants to look at, then reads back what is
 * shown or heard there. Progress is written to the driver's prefs, so it has to be stored before
 * the screen that reads it opens. The steps that wait run a bounded number of frames and, on
 * giving up, add a gtest failure and return false, so the caller decides whether to go on.
 */
#include "support/Kit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"

namespace {
// The loader hands over to the map well within this; a map that takes longer is a fault.
constexpr int kLoaderFramesAtMost = 120;
}  // namespace

DriverOptions quiet() {
    DriverOptions o;
    o.loadSounds = false;
    return o;
}

DriverOptions withFixtures(DriverOptions o, const std::string& folder) {
    o.sceneDirs.push_back(std::string(QZ_TEST_FIXTURES) + "/" + folder);
    return o;
}

std::string levelKey(int level) {
    return ControlData::levelKey(level);
}

// With `last` at 0 the loop stores nothing, which is what opening level 1 needs.
void reachLevels(Driver& d, int last, int32_t status) {
    for (int l = 1; l <= last; ++l) d.prefs().setInt(levelKey(l), status);
}

void store(Driver& d, const std::map<std::string, int32_t>& values) {
    for (auto& [k, v] : values) d.prefs().setInt(k, v);
}

bool framesUntil(Driver& d, const std::function<bool()>& done, int limit, const std::string& what) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        d.frames(1);
    }
    // The last frame run may be the one that makes the condition true, so it is asked once more; a
    // limit of 0 still gets this one check.
    if (done()) return true;
    ADD_FAILURE() << what << " did not come within " << limit << " frames";
    return false;
}

bool startToMap(Driver& d) {
    if (!d.open("LoadScene")) {
        ADD_FAILURE() << "the loader did not open:\n" << d.loadErrorText();
        return false;
    }
    for (int i = 0; i < kLoaderFramesAtMost && d.scene() != "MapsLevel"; ++i) d.frames(1);
    if (d.scene() != "MapsLevel") {
        ADD_FAILURE() << "the loader did not hand over to the map; " << d.scene() << " is up";
        return false;
    }
    return true;
}

bool openLevel(Driver& d, int level) {
    // sendLevel takes no argument, so the level has to be in mLevel first.
    ControlData::mLevel = level;
    ControlData::sendLevel();
    d.frames(1);
    if (d.scene() != ControlData::sceneOfLevel(level)) {
        ADD_FAILURE() << "level " << level << " opened " << d.scene();
        return false;
    }
    return true;
}

bool addPatchedCopy(Driver& d, const std::string& scene, const std::vector<Patch>& patches) {
    // No patches means no copy and no look-up, so a missing screen goes unreported here.
    if (patches.empty()) return true;
    std::string file = d.engine().resources().sceneFile(scene);
    if (!std::filesystem::exists(file)) {
        ADD_FAILURE() << "no screen file for " << scene;
        return false;
    }
    std::filesystem::path dir = writePatchedCopy(file, scene, patches);
    if (dir.empty()) return false;
    d.engine().resources().addSceneDir(dir.string());
    return true;
}

bool openPatched(Driver& d, const std::string& scene, const std::vector<Patch>& patches) {
    // A patch that does not apply stops here, before d.open is called.
    return addPatchedCopy(d, scene, patches) && d.open(scene);
}

std::vector<eng::GameObject*> named(Driver& d, const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (auto* o : d.engine().objects())
        if (o->alive() && o->name() == name) out.push_back(o);
    return out;
}

std::vector<std::string> playedSince(Driver& d, size_t mark) {
    const auto& all = d.audio().played();
    // A mark past the end is cut to the list's size: mark 5 with 3 clips played gives an empty
    // result instead of an invalid range.
    return {all.begin() + std::ptrdiff_t(std::min(mark, all.size())), all.end()};
}

int playedCount(Driver& d, const std::string& clip) {
    int n = 0;
    for (auto& c : d.audio().played()) n += c == clip;
    return n;
}

int playingCount(Driver& d, const std::string& clip) {
    int n = 0;
    for (auto& v : d.audio().voices()) n += v.clip == clip;
    return n;
}

// A missing image or sprite comes back as a bracketed note, so a failed comparison says which of
// the two was absent.
std::string spriteOf(const Driver& d, const std::string& object) {
    auto* img = d.get<eng::Image>(object);
    if (!img) return "(no image " + object + ")";
    return img->sprite ? img->sprite->path : "(no sprite)";
}

std::string textOf(const Driver& d, const std::string& object) {
    auto* l = d.get<eng::Label>(object);
    return l ? l->text : "(no label " + object + ")";
}

void click(Driver& d, const std::string& control) {
    auto* b = d.get<eng::Button>(control);
    if (!b) {
        ADD_FAILURE() << "no button '" << control << "' on " << d.scene();
        return;
    }
    b->click();
}
