// A template a screen copies later is checked when the screen loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Kit.h"

namespace {

namespace fs = std::filesystem;

// Level 8's spark template without its timeExits: the level does not open, and the one error
// is the template's own.
TEST(BrokenTemplate, IsALoadErrorOfTheScreenThatCopiesIt) {
    fs::path copy = freshCopyFolder() / "assets";
    fs::copy(QZ_SOURCE_ASSETS, copy, fs::copy_options::recursive);
    fs::path spark = copy / "Prefabs" / "GS15Spark.json";
    nlohmann::json prefab = nlohmann::json::parse(std::ifstream(spark));
    bool removed = false;
    for (auto& comp : prefab["objects"][0]["components"])
        if (comp["type"] == "GS15_Destroy") removed = comp.erase("timeExits") == 1;
    ASSERT_TRUE(removed);
    std::ofstream(spark) << prefab.dump(2);

    DriverOptions o = quiet();
    o.assetsDir = copy.string();
    Driver d(o);
    EXPECT_FALSE(d.open("GamesScene15"));
    EXPECT_TRUE(d.loadErrorAt("GS15Spark", "timeExits", "is required and not set"))
        << d.loadErrorText();
    ASSERT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
    EXPECT_NE(d.engine().loadErrors().front().file.find("GS15Spark.json"), std::string::npos);
}

}  // namespace
