/*
 * Opens building-block fixture screens in a test driver, patched or as they are, and turns its
 * load errors and played clips into text that tests can compare.
 */
#include "building_blocks/BlockScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {}  // namespace

DriverOptions blockOptions(int width, int height) {
    DriverOptions o;
    o.sceneDirs = {QZ_TEST_FIXTURES};
    o.width = width;
    o.height = height;
    return o;
}

bool openBlock(Driver& d, const std::string& name, const std::vector<Patch>& patches) {
    if (patches.empty()) return d.open(name);
    fs::path dir =
        writePatchedCopy(std::string(QZ_TEST_FIXTURES) + "/" + name + ".json", name, patches);
    if (dir.empty()) return false;
    // Must come before the open, or the name would still lead to the unpatched fixture.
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
    // Clamping makes a mark past the end, say 5 with 3 clips played, give an empty list.
    return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
}
