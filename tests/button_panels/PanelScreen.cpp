#include "button_panels/PanelScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/core/ControlAudio.h"

namespace fs = std::filesystem;

namespace panels {
namespace {

// Patched copies stay on disk for the whole run: a screen may reopen itself.
fs::path copyFolder() {
    static int count = 0;
    fs::path p = fs::temp_directory_path() / ("qz_panels_" + std::to_string(getpid())) /
                 std::to_string(count++);
    fs::create_directories(p);
    return p;
}

struct CleanUp {
    ~CleanUp() {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("qz_panels_" + std::to_string(getpid())), ec);
    }
} cleanUp;

nlohmann::json* findObject(nlohmann::json& list, const std::string& name) {
    for (auto& o : list) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (auto* c = findObject(o["children"], name)) return c;
    }
    return nullptr;
}

void setOrErase(nlohmann::json& target, const std::string& key, const nlohmann::json& value) {
    if (value.is_null())
        target.erase(key);
    else
        target[key] = value;
}

bool apply(nlohmann::json& screen, const Patch& p) {
    nlohmann::json* o = findObject(screen["objects"], p.object);
    if (!o) {
        ADD_FAILURE() << "the screen has no object '" << p.object << "'";
        return false;
    }
    if (p.component.empty()) {
        setOrErase(*o, p.field, p.value);
        return true;
    }
    for (auto& c : (*o)["components"])
        if (c.value("type", "") == p.component) {
            setOrErase(c, p.field, p.value);
            return true;
        }
    ADD_FAILURE() << "object '" << p.object << "' has no " << p.component;
    return false;
}

}  // namespace

bool openLevel(Driver& d, const Level& level, const std::vector<Patch>& patches) {
    if (!ControlAudio::_instance && !d.open("MapsLevel")) {
        ADD_FAILURE() << "the level map did not open: " << loadErrorText(d);
        return false;
    }
    if (!ControlAudio::_instance) {
        ADD_FAILURE() << "the level map brought no audio manager, so no sound could be heard";
        return false;
    }
    if (!patches.empty()) {
        std::ifstream in(std::string(QZ_SOURCE_ASSETS) + "/scenes/" + level.scene + ".json");
        nlohmann::json screen = nlohmann::json::parse(in);
        for (auto& p : patches)
            if (!apply(screen, p)) return false;
        fs::path dir = copyFolder();
        std::ofstream(dir / (level.scene + ".json")) << screen.dump(2);
        d.engine().resources().addSceneDir(dir.string());
    }
    ControlData::mLevel = level.number;
    if (!d.open(level.scene)) return false;
    d.frames(1);
    return true;
}

void enterStatus(Driver& d, int status) {
    if (status != ControlGames::GAMES_PAUSE) {
        ControlGames::inStatus = status;
        return;
    }
    ASSERT_TRUE(d.tapObject("buttonHint"));
    ASSERT_NE(d.shown("mPanelSupport"), nullptr) << "the hint button opens the support panel";
    ASSERT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
}

void closeHelpPanel(Driver& d) {
    ASSERT_TRUE(d.tapObject("PanelCancel"));
    ASSERT_NE(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
}

std::string loadErrorText(Driver& d) {
    std::string s;
    for (auto& e : d.engine().loadErrors()) s += e.text() + "\n";
    return s;
}

bool refusedAt(Driver& d, const std::string& object, const std::string& field,
               const std::string& says) {
    for (auto& e : d.engine().loadErrors())
        if (e.object == object && e.field == field && e.message.find(says) != std::string::npos)
            return true;
    return false;
}

std::string spriteOf(Driver& d, const std::string& object) {
    auto* img = d.get<eng::Image>(object);
    if (!img) return "(no image " + object + ")";
    return img->sprite ? img->sprite->path : "(no sprite)";
}

std::vector<std::string> playedSince(Driver& d, size_t mark) {
    const auto& all = d.audio().played();
    return {all.begin() + std::ptrdiff_t(std::min(mark, all.size())), all.end()};
}

}  // namespace panels
