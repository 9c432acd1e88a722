#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "SceneFiles.h"
#include "engine/physics/RigidBody.h"
#include "support/Driver.h"

namespace {

// The frame and physics passes leave out classes that keep Behaviour's empty hooks; a hook
// defined only in a base must still be reached.
class Ticks : public eng::Behaviour {
public:
    int frames = 0, afterSteps = 0;
    void onFrame(float) override { ++frames; }
    bool isPhysics() const override { return true; }
    void afterPhysicsStep() override { ++afterSteps; }
};
class TicksByInheritance : public Ticks {};
class Still : public eng::Behaviour {};

struct Made {
    const char* name;
    bool fromScreen;  // else added from code
};

void PrintTo(const Made& m, std::ostream* os) {
    *os << m.name;
}

class HookPasses : public testing::TestWithParam<Made> {};

TEST_P(HookPasses, ReachHooksDefinedInABaseAndSkipClassesWithout) {
    SceneFiles files;
    files.write("S", R"({"objects":[{"name":"o","components":[
        {"type":"TicksByInheritance"},{"type":"Still"}]}]})");
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.loadSounds = false;
    o.extraClasses = [](eng::ClassRegistry& r) {
        r.add<TicksByInheritance>("TicksByInheritance");
        r.add<Still>("Still");
    };
    Driver d(o);
    ASSERT_TRUE(d.open("S")) << d.loadErrorText();
    TicksByInheritance* ticks = d.get<TicksByInheritance>("o");
    Still* still = d.get<Still>("o");
    if (!GetParam().fromScreen) {
        eng::GameObject* made = d.engine().createObject("made");
        ticks = made->add<TicksByInheritance>();
        still = made->add<Still>();
    }
    ASSERT_TRUE(ticks && still);
    EXPECT_TRUE(ticks->hasFrameHook());
    EXPECT_TRUE(ticks->hasPhysicsHooks());
    EXPECT_FALSE(still->hasFrameHook());
    EXPECT_FALSE(still->hasPhysicsHooks());

    d.frames(1);  // a component made in a frame starts at the next
    int frames = ticks->frames, steps = ticks->afterSteps;
    d.frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(ticks->frames - frames, 60);
    EXPECT_EQ(ticks->afterSteps - steps, 50);
}

INSTANTIATE_TEST_SUITE_P(Made, HookPasses,
                         testing::Values(Made{"FromScreen", true}, Made{"FromCode", false}),
                         [](const auto& info) { return info.param.name; });

// A ball resting on a floor, inside a crate object that may be moved by hand.
constexpr const char* kResting = R"({"gravity":[0,-10],"objects":[
    {"name":"floor","position":[0,-0.25],"components":[{"type":"BoxCollider","size":[10,0.5]}]},
    {"name":"crate","children":[
        {"name":"ball","position":[0,0.25],"components":[{"type":"RigidBody"},
            {"type":"CircleCollider","radius":0.25}]}]}]})";

TEST(RestingBody, LeavesItsObjectUntouchedUntilItsParentMovesThenHoldsItsPlace) {
    SceneFiles files;
    files.write("Rest", kResting);
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.loadSounds = false;
    Driver d(o);
    ASSERT_TRUE(d.open("Rest"));
    eng::GameObject* ball = d.find("ball");
    b2Body* body = d.get<eng::RigidBody>("ball")->body();
    d.frames(180);
    ASSERT_FALSE(body->IsAwake()) << "the ball fell asleep on the floor";
    eng::Vec3 rest = ball->worldPosition();
    uint64_t version = ball->transformVersion();
    d.frames(30);
    EXPECT_EQ(ball->transformVersion(), version) << "a sleeping body rewrote its object";

    // The body, not the crate, decides where the ball is.
    d.find("crate")->setPosition({3, 2, 0});
    d.frames(2);  // at least one step
    EXPECT_NEAR(ball->worldPosition().x, rest.x, 1e-4);
    EXPECT_NEAR(ball->worldPosition().y, rest.y, 1e-4);
}

}  // namespace
