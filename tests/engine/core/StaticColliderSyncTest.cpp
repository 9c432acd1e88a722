/*
 * Checks that the Box2D body behind a collider without a RigidBody stays where its object is. One
 * group of cases lets the scene come to rest, changes an object in some way, runs two frames and
 * reads the body's position back through the collider's fixture. The last test moves the wall from
 * a contact handler instead, and reads the body straight after the frame in which that happened.
 * Both use the same scene, written by openWalls and opened by the test itself.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>

#include "SceneFiles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/Driver.h"

namespace {

// A ball falling onto a floor, beside a wall that has no body of its own: its collider's static
// body follows it.
constexpr const char* kWalls = R"({"gravity":[0,-10],"objects":[
    {"name":"floor","position":[0,-0.25],"components":[{"type":"BoxCollider","size":[10,0.5]}]},
    {"name":"ball","position":[0,2],"components":[{"type":"RigidBody"},
        {"type":"CircleCollider","radius":0.25}]},
    {"name":"holder","children":[
        {"name":"wall","position":[-4,1],"components":[{"type":"BoxCollider","size":[0.2,2]}]}]},
    {"name":"late","active":false,"position":[4,1],
        "components":[{"type":"BoxCollider","size":[0.2,2]}]}]})";

// Only writes the scene and builds the driver. The file is read later, when the caller opens
// "Walls", so `files` has to stay alive in the caller.
Driver openWalls(SceneFiles& files) {
    files.write("Walls", kWalls);
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.loadSounds = false;
    return Driver(o);
}

// Where Box2D has the object's body, which can differ from where the object says it is. With no
// collider or fixture it gives a point far outside the scene, so the comparison fails instead of a
// null pointer being followed.
eng::Vec2 bodyAt(const eng::GameObject& o) {
    const eng::Collider* c = o.get<eng::Collider>();
    if (!c || !c->fixture()) return {1e9f, 1e9f};
    b2Vec2 p = c->fixture()->GetBody()->GetPosition();
    return {p.x, p.y};
}

struct Change {
    const char* name;
    // Done once everything is at rest; gives the object to follow.
    std::function<eng::GameObject*(Driver&)> make;
    // In world units, even where the change sets a position relative to a parent.
    eng::Vec2 bodyNowAt;
};

// googletest finds this by the argument's namespace, so it must stay beside Change; otherwise a
// failing case would be printed as raw bytes.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class StaticColliderSync : public ::testing::TestWithParam<Change> {};

TEST_P(StaticColliderSync, FollowsItsObjectAfterFramesInWhichNothingMoved) {
    const Change& c = GetParam();
    SceneFiles files;
    Driver d = openWalls(files);
    ASSERT_TRUE(d.open("Walls")) << d.loadErrorText();
    // The ball drops 1.75 units, from 2 to its radius of 0.25 above the floor's top at 0, which
    // takes about 0.6 s at gravity 10. The 300 frames are five seconds, leaving ample time to
    // settle and fall asleep.
    d.frames(300);
    ASSERT_FALSE(d.get<eng::RigidBody>("ball")->body()->IsAwake()) << "the ball came to rest";
    eng::GameObject* o = c.make(d);
    // A frame is 1/60 s, shorter than a step of 0.02 s, so a single frame may pass without a step;
    // two last 0.033 s and hold at least one.
    d.frames(2);  // at least one step
    eng::Vec2 at = bodyAt(*o);
    EXPECT_NEAR(at.x, c.bodyNowAt.x, 1e-4);
    EXPECT_NEAR(at.y, c.bodyNowAt.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Changes, StaticColliderSync,
                         ::testing::Values(Change{"Moved",
                                                  [](Driver& d) {
                                                      d.find("wall")->setPosition({-3, 2, 0});
                                                      return d.find("wall");
                                                  },
                                                  {-3, 2}},
                                           Change{"ParentMoved",
                                                  [](Driver& d) {
                                                      // The wall itself is not touched: its own (-4, 1)
                                                      // plus the holder's (1, 1) gives (-3, 2).
                                                      d.find("holder")->setPosition({1, 1, 0});
                                                      return d.find("wall");
                                                  },
                                                  {-3, 2}},
                                           Change{"Reparented",
                                                  [](Driver& d) {
                                                      // The wall keeps its position relative to its
                                                      // parent, so under the floor at (0, -0.25) its (-4,
                                                      // 1) becomes (-4, 0.75) in the world.
                                                      d.find("wall")->setParent(d.find("floor"));
                                                      return d.find("wall");
                                                  },
                                                  {-4, 0.75f}},
                                           Change{"ActivatedAfterLoad",
                                                  [](Driver& d) {
                                                      d.find("late")->setActive(true);
                                                      // Keeps activation and move in separate frames, so
                                                      // that the move is a change to an object already
                                                      // active and not just the place it starts from.
                                                      d.frames(1);
                                                      d.find("late")->setPosition({3, 0, 0});
                                                      return d.find("late");
                                                  },
                                                  {3, 0}},
                                           Change{"AddedAfterLoad",
                                                  [](Driver& d) {
                                                      eng::GameObject* o = d.engine().createObject(
                                                          "added", nullptr, eng::Space::World);
                                                      // No size or position is set, so the only placement
                                                      // under test is the one made after the next frame.
                                                      o->add<eng::BoxCollider>();
                                                      d.frames(1);
                                                      o->setPosition({2, 3, 0});
                                                      return o;
                                                  },
                                                  {2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves the wall when its ball touches anything, from inside the physics step.
class MoveWallOnContact : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<MoveWallOnContact>&) {}
    // Box2D does not allow a body to be moved while its world is stepping. The handler moves only
    // the object, and the body has to be brought after it once the step is over.
    void onContact(eng::GameObject&) override {
        object().host().find("wall")->setPosition({-2, 5, 0});
    }
};

// The wall's body is where the handler put it as soon as the frame ends, before the next
// frame's steps, so that touches in between find it there.
TEST(StaticColliderMovedInAStep, IsFollowedBeforeTheFrameEnds) {
    SceneFiles files;
    Driver d = openWalls(files);
    ASSERT_TRUE(d.open("Walls")) << d.loadErrorText();
    d.find("ball")->add<MoveWallOnContact>();
    // Stops at the first frame that moved the wall, since one more frame could bring the body
    // along and hide a late update. The fall takes about 36 frames, well within the 120. Comparing
    // with 5 exactly is sound because the handler sets that very value.
    for (int i = 0; i < 120 && d.find("wall")->position().y != 5; ++i) d.frames(1);
    ASSERT_EQ(d.find("wall")->position().y, 5) << "the ball never touched the floor";
    eng::Vec2 at = bodyAt(*d.find("wall"));
    EXPECT_NEAR(at.x, -2, 1e-4);
    EXPECT_NEAR(at.y, 5, 1e-4);
}

}  // namespace
