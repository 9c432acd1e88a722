#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Driver.h"

// With QZ_DOC_SHOTS set to a folder (docs/levels), a test also writes the frame it checks as
// `<name>.png` there, so the screenshots in the docs come from the very runs the tests make.
inline void shootForDocs(Driver& d, const std::string& name) {
    const char* dir = std::getenv("QZ_DOC_SHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    std::string path = std::string(dir) + "/" + name + ".png";
    EXPECT_TRUE(d.engine().screenshot(path)) << path;
}
