#include <gtest/gtest.h>

#include "Probe.h"
#include "SceneFiles.h"
#include "support/Driver.h"

namespace {

struct Carry {
    const char* name;
    eng::Vec3 parentAt;
    float parentTurn;
    eng::Vec2 childNowAt;  // where the child's centre is then, in world units
};

void PrintTo(const Carry& c, std::ostream* os) {
    *os << c.name;
}

class CarriedTouchArea : public ::testing::TestWithParam<Carry> {};

// A touch area on a child follows the child when only the parent moves or turns.
TEST_P(CarriedTouchArea, AnswersWhereItsParentCarriedIt) {
    const Carry& c = GetParam();
    SceneFiles files;
    files.write("S", R"({"objects":[
        {"name":"arm","children":[
          {"name":"hand","position":[2,0],"components":[{"type":"BoxCollider","size":[0.6,0.6]},{"type":"Probe"}]}]}]})");
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.loadSounds = false;
    o.extraClasses = [](eng::ClassRegistry& r) { Probe::registerIn(r); };
    Driver d(o);
    ASSERT_TRUE(d.open("S")) << d.loadErrorText();
    d.frames(1);
    eng::Engine& e = d.engine();
    Probe& hand = *d.get<Probe>("hand");
    // Whether a finger put down at a world point reaches the hand.
    auto touches = [&](eng::Vec2 w) {
        int before = hand.downs;
        eng::Vec2 s = e.view().toScreen(eng::Space::World, w);
        d.input().down(s);
        d.frames(1);
        d.input().up(s);
        d.frames(1);
        return hand.downs > before;
    };
    ASSERT_TRUE(touches({2, 0}));

    d.find("arm")->setPosition(c.parentAt);
    d.find("arm")->setRotation(c.parentTurn);
    d.frames(1);
    EXPECT_TRUE(touches(c.childNowAt));
    EXPECT_FALSE(touches({2, 0})) << "the old place still answers";
}

INSTANTIATE_TEST_SUITE_P(Moves, CarriedTouchArea,
                         ::testing::Values(Carry{"Moved", {0, -3, 0}, 0, {2, -3}},
                                           Carry{"Turned", {0, 0, 0}, 90, {0, 2}},
                                           Carry{"MovedAndTurned", {-1, 1, 0}, 180, {-3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
