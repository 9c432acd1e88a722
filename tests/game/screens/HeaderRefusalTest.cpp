#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Kit.h"

namespace {

// The level frame with the scene controller a level screen carries beside it, as a file.
std::string frameWithController() {
    std::ifstream in(std::string(QZ_SOURCE_ASSETS) + "/Prefabs/LevelFrame.json");
    nlohmann::json screen = nlohmann::json::parse(in);
    screen["objects"].push_back(
        {{"name", "Controller"}, {"components", {{{"type", "GameScene1"}}}}});
    std::string file = (freshCopyFolder() / "FrameWithController.json").string();
    std::ofstream(file) << screen.dump(2);
    return file;
}

// The level frame opened on a screen of its own, with one part of its header left out.
class HeaderPartLeftOut : public ::testing::TestWithParam<const char*> {};

TEST_P(HeaderPartLeftOut, IsRefusedOnceAtThatField) {
    std::string file = frameWithController();
    auto whole = writePatchedCopy(file, "FrameAlone", {});
    auto broken =
        writePatchedCopy(file, "FrameBroken", {{"LevelFrame", "GameHeader", GetParam(), nullptr}});
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(broken.empty());
    DriverOptions o = quiet();
    o.sceneDirs = {whole.string(), broken.string()};
    Driver d(o);
    ASSERT_TRUE(d.open("FrameAlone")) << d.loadErrorText();
    EXPECT_FALSE(d.open("FrameBroken"));
    EXPECT_TRUE(d.loadErrorAt("LevelFrame", GetParam(), "is required and not set"))
        << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

INSTANTIATE_TEST_SUITE_P(Header, HeaderPartLeftOut,
                         ::testing::Values("mTextLevel", "mIcMusic", "mPanelSupport", "mPanelWin",
                                           "textSkip", "mPanelIcHint"));

}  // namespace
