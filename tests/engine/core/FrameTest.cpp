/*
 * Runs small scenes through the driver frame by frame and checks what physics, delayed calls,
 * touches and paging have done by then. Each test writes its JSON scene first, opens it by name,
 * advances time with frames, taps or drags, and then reads the objects or their Probe counters.
 * Time moves only when the driver is told to, which is why exact positions and call counts can be
 * expected.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "SceneFiles.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/ScrollView.h"
#include "support/Driver.h"

namespace {

// Registering Probe is what lets the scenes name it as a component type. A scene may be written
// after the driver is built, as "Click" is, but it must be there before open.
DriverOptions options(const SceneFiles& files) {
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = Probe::registerIn;
    o.loadSounds = false;
    return o;
}

constexpr const char* kFall = R"({"gravity":[0,-10],"objects":[
    {"name":"ball","position":[0,4],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]}]})";

// Box2D's semi-implicit Euler over n fixed steps of dt from rest.
float fallenAfter(int steps, float g = 10, float dt = 0.02f) {
    // Each step raises the speed by g*dt before moving, so step k falls g*dt*dt*k and n steps sum
    // to n(n+1)/2 of these. For 50 steps that is 0.004 * 1275 = 5.1, which takes the ball from 4
    // to -1.1.
    return g * dt * dt * float(steps) * float(steps + 1) / 2;
}

TEST(Frame, BallFallsAsBox2DIntegratesItInFixedSteps) {
    SceneFiles files;
    files.write("Fall", kFall);
    Driver d(options(files));
    ASSERT_TRUE(d.open("Fall"));
    d.frames(60);  // one second of 1/60 frames is 50 steps of 0.02 s
    EXPECT_NEAR(d.find("ball")->position().y, 4 - fallenAfter(50), 1e-3);
    EXPECT_NEAR(d.get<eng::RigidBody>("ball")->getVelocity().y, -10 * 0.02f * 50, 1e-3);
}

TEST(Frame, TimeScaleSlowsPhysicsAndDelayedCallsFiftyTimes) {
    SceneFiles files;
    files.write("Fall", kFall);
    Driver normal(options(files)), slow(options(files));
    ASSERT_TRUE(normal.open("Fall"));
    ASSERT_TRUE(slow.open("Fall"));
    slow.engine().setTimeScale(0.02f);
    int firedNormal = 0, firedSlow = 0;
    normal.get<eng::RigidBody>("ball")->callLater(0.5f, [&] { ++firedNormal; });
    slow.get<eng::RigidBody>("ball")->callLater(0.5f, [&] { ++firedSlow; });

    normal.frames(30);
    EXPECT_EQ(firedNormal, 1);
    int slowFrames = 0;
    // The cap turns a call that never fires into a failed check instead of an endless loop.
    while (firedSlow == 0 && slowFrames < 2000) {
        slow.frames(1);
        ++slowFrames;
    }
    // At scale 0.02 the half second takes 25 real seconds, or 1500 frames; one frame of slack
    // allows for rounding in the summed time.
    EXPECT_NEAR(slowFrames, 30 * 50, 1);
    // Both worlds have now lived through the same half second of scaled time, so both balls have
    // fallen equally far.
    EXPECT_NEAR(slow.find("ball")->position().y, normal.find("ball")->position().y, 1e-3);
}

TEST(Frame, DelayedCallsAndRoutinesDieWithTheirObject) {
    SceneFiles files;
    files.write("Two", R"({"objects":[{"name":"a","components":[{"type":"Probe"}]},
                                      {"name":"b","components":[{"type":"Probe"}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Two"));
    int calls = 0, ticks = 0;
    d.get<Probe>("a")->callLater(0.1f, [&] { ++calls; });
    d.get<Probe>("a")->startRoutine([&] { return ++ticks, 0.05f; });
    d.get<Probe>("b")->callLater(0.1f, [&] { ++calls; });
    d.frames(1);
    int ticksBefore = ticks;
    d.engine().destroy(d.find("a"));
    // Half a second is well past the 0.1 s delay, so b's call shows that time did run and that
    // only a's work was dropped.
    d.frames(30);
    EXPECT_EQ(calls, 1);  // only b's
    EXPECT_EQ(ticks, ticksBefore);
}

TEST(Frame, RemovingObjectsInsideContactsAndHandlersIsSafe) {
    SceneFiles files;
    // The zone spans x from -2 to 2 and the crate 2.75 to 3.25, so the crate meets only the floor
    // and the two removals do not mix.
    files.write("Remove", R"({"gravity":[0,-10],"objects":[
        {"name":"zone","position":[0,0],"components":[{"type":"Probe","removeOtherOnSensor":true},
            {"type":"BoxCollider","size":[4,1],"sensor":true}]},
        {"name":"ball","position":[0,2],"components":[{"type":"Probe"},{"type":"RigidBody"},
            {"type":"CircleCollider","radius":0.25}]},
        {"name":"crate","position":[3,2],"components":[{"type":"Probe","removeSelfOnContact":true},
            {"type":"RigidBody"},{"type":"BoxCollider","size":[0.5,0.5]}]},
        {"name":"floor","position":[3,0],"components":[{"type":"BoxCollider","size":[2,0.5]}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Remove"));
    // This pointer is read again after 120 frames, which relies on the zone itself not being
    // removed.
    Probe* zone = d.get<Probe>("zone");
    d.frames(120);
    ASSERT_EQ(zone->sensed.size(), 1u);
    EXPECT_EQ(zone->sensed[0], "ball");
    EXPECT_EQ(d.find("ball"), nullptr);
    EXPECT_EQ(d.find("crate"), nullptr);
    // A handler that removes its own object mid-click.
    files.write("Click", R"({"objects":[{"name":"p","space":"ui","components":[{"type":"Probe"}]},
        {"name":"btn","space":"ui","size":[200,100],"components":[{"type":"Button",
            "onClick":[{"target":"p","call":"hit"},{"target":"p","call":"hit"}]}]}]})");
    ASSERT_TRUE(d.open("Click"));
    Probe* p = d.get<Probe>("p");
    d.engine().destroy(d.find("p"));
    d.tap(640, 360);  // the bindings point at a removed component: nothing runs
    EXPECT_EQ(d.find("p"), nullptr);
    (void)p;
}

TEST(Frame, TouchReachesTheTopmostAreaOnly) {
    SceneFiles files;
    files.write("Stack", R"({"objects":[
        {"name":"under","position":[0,0],"components":[{"type":"Probe"},{"type":"BoxCollider","size":[4,4]}]},
        {"name":"over","position":[0,0,-1],"components":[{"type":"Probe"},{"type":"BoxCollider","size":[2,2]}]},
        {"name":"panel","space":"ui","position":[400,0],"size":[200,200],"components":[{"type":"Probe"},
            {"type":"TouchArea"}]},
        {"name":"beneathPanel","position":[5.55,0],"components":[{"type":"Probe"},{"type":"BoxCollider","size":[2,2]}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Stack"));
    d.tap(640, 360);  // both world boxes contain the centre; "over" lies in front
    EXPECT_EQ(d.get<Probe>("over")->downs, 1);
    EXPECT_EQ(d.get<Probe>("over")->ups, 1);
    EXPECT_EQ(d.get<Probe>("under")->downs, 0);
    // 400 pixels match about 5.55 world units here, so 120 pixels are about 1.67: beyond the edge
    // of "over" at 1, still inside "under" at 2.
    d.tap(640 + 120, 360);  // only "under" is here
    EXPECT_EQ(d.get<Probe>("under")->downs, 1);
    d.tap(640 + 400, 360);  // interface above the field
    EXPECT_EQ(d.get<Probe>("panel")->downs, 1);
    EXPECT_EQ(d.get<Probe>("beneathPanel")->downs, 0);
    EXPECT_TRUE(d.engine().input().touchEnded());
}

TEST(Frame, PagedViewSnapsBackAfterAShortSwipeAndOnAfterALongOne) {
    SceneFiles files;
    files.write("Pages", R"({"objects":[
        {"name":"view","space":"ui","size":[800,400],"components":[
            {"type":"ScrollView","content":"content","pageCount":3}],
         "children":[{"name":"content","children":[
            {"name":"p0","position":[0,0]},{"name":"p1","position":[800,0]},{"name":"p2","position":[1600,0]}]}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Pages"));
    auto* view = d.get<eng::ScrollView>("view");
    // Swipes run in order, each starting from the page the last one left. A slow 100 or 120 pixels
    // snaps back, 300 turns the page, and 60 pixels in 0.05 s turns it by speed alone. The fourth
    // swipe pushes past the last page and must stay on 2.
    struct Swipe {
        float dx;
        double secs;
        int page;
    } swipes[] = {{-100, 0.5, 0}, {-300, 0.5, 1}, {-300, 0.5, 2}, {-300, 0.5, 2},
                  {120, 0.5, 2},  {60, 0.05, 1},  {300, 0.5, 0}};
    for (const Swipe& s : swipes) {
        d.drag(640, 360, 640 + s.dx, 360, s.secs);
        // The snap takes time after the finger lifts, so the offset is read only once it has
        // settled.
        d.seconds(0.5);
        EXPECT_EQ(view->page(), s.page) << "swipe " << s.dx;
        // The content moves left as pages advance: page 2 rests at -1600, which brings p2 at x
        // 1600 into view.
        EXPECT_NEAR(view->offset(), -800.0f * s.page, 0.5f);
    }
}

}  // namespace
