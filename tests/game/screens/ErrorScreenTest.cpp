// A level screen that does not load, opened from the map: the error screen lists every error
// and leads back to the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/ScrollColumn.h"
#include "support/Kit.h"

namespace {

// Level 1's screen with a misspelt key on `count` of its objects: one error each.
std::vector<Patch> misspelt(int count) {
    const char* objects[] = {"clueNote",    "tiltArrow",   "clueDigit0",  "clueDigit1",
                             "clueDigit2",  "clueDigit3",  "padlock",     "arrObjText0",
                             "arrObjText1", "arrObjText2", "arrObjText3", "GamesScene9"};
    std::vector<Patch> p;
    for (int i = 0; i < count; ++i) p.push_back({objects[i], "", "positon", {0, 0}});
    return p;
}

struct BrokenLevel {
    Driver d{quiet()};
    explicit BrokenLevel(int errors) {
        if (addPatchedCopy(d, "GamesScene9", misspelt(errors)) && startToMap(d)) openLevel(d, 1);
    }
    std::vector<std::string> shownErrors() {
        std::vector<std::string> out;
        for (eng::GameObject* o : d.engine().objects())
            if (o->alive() && o->name() == "ErrorMessage")
                out.push_back(o->get<eng::Label>()->text);
        return out;
    }
};

class ErrorList : public ::testing::TestWithParam<int> {};

TEST_P(ErrorList, ShowsEveryErrorAndScrollsOnlyWhenLong) {
    BrokenLevel level(GetParam());
    const auto& errors = level.d.engine().loadErrors();
    ASSERT_EQ(errors.size(), size_t(GetParam())) << level.d.loadErrorText();
    std::vector<std::string> expected;
    for (auto& e : errors) expected.push_back(e.text());
    EXPECT_EQ(level.shownErrors(), expected);

    auto* list = level.d.get<eng::ScrollColumn>("ErrorList");
    ASSERT_NE(list, nullptr);
    bool longList = GetParam() > 4;
    EXPECT_EQ(list->maxOffset() > 0, longList);
    if (!longList) return;
    // A drag upwards brings the last errors into the box.
    level.d.drag(640, 500, 640, 150, 0.4);
    EXPECT_GT(list->offset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ErrorList, ::testing::Values(1, 12));

TEST(ErrorScreen, ItsButtonLeadsBackToTheMap) {
    BrokenLevel level(2);
    ASSERT_FALSE(level.d.engine().loadErrors().empty());
    ASSERT_TRUE(level.d.tapObject("ErrorBack"));
    level.d.frames(2);
    EXPECT_EQ(level.d.scene(), "MapsLevel");
    EXPECT_TRUE(level.d.engine().loadErrors().empty());
}

}  // namespace
