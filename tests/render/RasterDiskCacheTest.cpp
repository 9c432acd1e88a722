/*
 * Draws the same sprite three times against one folder, each time on a new platform, so the folder
 * is what carries over between draws. The first draw must leave one .bmp, the second must leave
 * that file untouched, and the third must replace it after the test has overwritten it with text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"

namespace fs = std::filesystem;

namespace {

// Draws the halves sprite at 40x40 on a fresh headless target that keeps rasters in `dir`.
eng::Color drawnTopAndCount(const std::string& dir, int& filesAfter) {
    eng::HeadlessPlatform p(64, 64);
    p.sdlRenderer().setRasterCacheDir(dir);
    eng::Sprite s = qztest::halvesSprite();
    p.renderer().begin({0, 0, 0, 255});
    p.renderer().drawSprite(s, {0, 0, 40, 40}, 0, {255, 255, 255, 255});
    eng::Color top = p.sdlRenderer().readPixel(20, 5);
    p.renderer().end();
    filesAfter = 0;
    for (auto& e : fs::directory_iterator(dir)) filesAfter += e.path().extension() == ".bmp";
    return top;
}

TEST(RasterDiskCache, KeepsRastersBetweenRunsAndRemakesADamagedOne) {
    fs::path dir = fs::temp_directory_path() / ("qz-raster-" + std::to_string(getpid()));
    fs::remove_all(dir);
    int files = 0;
    eng::Color made = drawnTopAndCount(dir.string(), files);
    EXPECT_EQ(made.r, 255);
    ASSERT_EQ(files, 1);
    // Dereferencing the iterator needs a folder with an entry in it, which the ASSERT on the count
    // has just established.
    fs::path bmp = fs::directory_iterator(dir)->path();
    auto written = fs::last_write_time(bmp);
    eng::Color kept = drawnTopAndCount(dir.string(), files);
    EXPECT_EQ(kept, made);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(fs::last_write_time(bmp), written) << "read back, not made and written again";

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next draw.
    std::ofstream(bmp, std::ios::trunc) << "not a bitmap";
    eng::Color remade = drawnTopAndCount(dir.string(), files);
    EXPECT_EQ(remade, made);
    // The text above is 12 bytes long, so a size over 1000 shows the file was written anew.
    EXPECT_GT(fs::file_size(bmp), 1000u);
    fs::remove_all(dir);
}

}  // namespace
