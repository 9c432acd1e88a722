#include "building_blocks/BlockScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Patched copies live for the whole test run, since a screen may reopen itself.
class CopyFolder {
public:
    CopyFolder() : root_(fs::temp_directory_path() / ("qz_blocks_" + std::to_string(getpid()))) {}
    ~CopyFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path next() {
        fs::path p = root_ / std::to_string(count_++);
        fs::create_directories(p);
        return p;
    }

private:
    fs::path root_;
    int count_ = 0;
};

CopyFolder& copies() {
    static CopyFolder folder;
    return folder;
}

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

void apply(nlohmann::json& screen, const Patch& p) {
    nlohmann::json* o = findObject(screen["objects"], p.object);
    ASSERT_NE(o, nullptr) << "the fixture has no object '" << p.object << "'";
    if (p.component.empty()) {
        setOrErase(*o, p.field, p.value);
        return;
    }
    for (auto& c : (*o)["components"])
        if (c.value("type", "") == p.component) {
            setOrErase(c, p.field, p.value);
            return;
        }
    FAIL() << "object '" << p.object << "' has no " << p.component;
}

}  // namespace

DriverOptions blockOptions(int width, int height) {
    DriverOptions o;
    o.sceneDirs = {QZ_TEST_FIXTURES};
    o.width = width;
    o.height = height;
    return o;
}

bool openBlock(Driver& d, const std::string& name, const std::vector<Patch>& patches) {
    if (patches.empty()) return d.open(name);
    std::ifstream in(std::string(QZ_TEST_FIXTURES) + "/" + name + ".json");
    nlohmann::json screen = nlohmann::json::parse(in);
    for (auto& p : patches) apply(screen, p);
    fs::path dir = copies().next();
    std::ofstream(dir / (name + ".json")) << screen.dump(2);
    d.engine().resources().addSceneDir(dir.string());
    return d.open(name);
}

std::string loadErrorText(Driver& d) {
    std::string s;
    for (auto& e : d.engine().loadErrors()) s += e.text() + "\n";
    return s;
}

std::vector<std::string> playedSince(Driver& d, size_t from) {
    const auto& all = d.audio().played();
    return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
}
