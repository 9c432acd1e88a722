/*
 * Runs small screens through a Driver and checks what objects do over their life: surviving a
 * change of screen, following the screen's edges, animating, emitting particles, losing a
 * component and drawing in order. Each test writes its JSON with SceneFiles and opens it, and
 * where time matters it steps frames or seconds by hand. A change of screen is asked for first and
 * checked after a frame, since it waits for the end of that frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Probe.h"
#include "SceneFiles.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "support/Driver.h"

namespace {

// Keep files alive as long as the Driver built from these options: they hold only the folder's
// path, and the folder is deleted together with files. The default size matches the 1280x720
// reference canvas, where one canvas unit is one pixel.
DriverOptions options(const SceneFiles& files, int w = 1280, int h = 720) {
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = Probe::registerIn;
    o.loadSounds = false;
    o.width = w;
    o.height = h;
    return o;
}

TEST(Objects, PersistentObjectsOutliveScreenChangesAndTagsFindLiveObjects) {
    SceneFiles files;
    files.write(
        "A",
        R"({"objects":[{"name":"keeper","persistent":true,"tag":"k","components":[{"type":"Probe"}]},
                                    {"name":"local","tag":"k","components":[{"type":"Probe"}]}]})");
    files.write("B", R"({"objects":[{"name":"other"}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("A"));
    EXPECT_EQ(d.engine().findAllWithTag("k").size(), 2u);
    Probe* keeper = d.get<Probe>("keeper");
    Probe* local = d.get<Probe>("local");
    d.engine().openScene("B");
    EXPECT_EQ(d.scene(), "A");  // takes effect at the end of the frame
    d.frames(1);
    EXPECT_EQ(d.scene(), "B");
    // The same pointer means the component itself was carried over, not made anew from the file.
    EXPECT_EQ(d.get<Probe>("keeper"), keeper);
    EXPECT_EQ(keeper->destroyed, 0);
    EXPECT_EQ(d.find("local"), nullptr);
    EXPECT_EQ(d.engine().findWithTag("k"), d.find("keeper"));
    (void)local;
}

TEST(Objects, InterfaceAnchorsFollowTheScreensEdgesWithoutLetterbox) {
    SceneFiles files;
    files.write("Edges", R"({"objects":[
        {"name":"topRight","space":"ui","anchor":"top-right","position":[-50,-40]},
        {"name":"bottomLeft","space":"ui","anchor":"bottom-left","position":[50,40]}]})");
    // The whole 1280x720 canvas and the 17.78 x 10 field stay in sight: the spare axis grows.
    struct Screen {
        // Width and height are pixels; the half sizes are in world units of 72 canvas units each.
        // At 2340x1080 the scale is min(1.828, 1.5) = 1.5, so the canvas is 2340 / 1.5 = 1560
        // wide, and half of that over 72 gives 10.833.
        int w, h;
        float canvasWidth, canvasHeight, halfWidth, halfHeight;
    } screens[] = {
        {1280, 720, 1280, 720, 8.889f, 5},           {1920, 1080, 1280, 720, 8.889f, 5},
        {2340, 1080, 1560, 720, 10.833f, 5},         {2560, 1080, 1706.67f, 720, 11.852f, 5},
        {1280, 960, 1280, 960, 8.889f, 6.667f},      {2048, 1536, 1280, 960, 8.889f, 6.667f},
        {720, 1280, 1280, 2275.56f, 8.889f, 15.802f}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Driver d(options(files, s.w, s.h));
        ASSERT_TRUE(d.open("Edges"));
        const eng::View& v = d.engine().view();
        EXPECT_NEAR(v.canvasWidth(), s.canvasWidth, 0.01);
        EXPECT_NEAR(v.canvasHeight(), s.canvasHeight, 0.01);
        EXPECT_NEAR(v.worldHalfWidth(), s.halfWidth, 1e-3);
        EXPECT_NEAR(v.halfHeight, s.halfHeight, 1e-3);
        // The smaller ratio fits the whole reference canvas: at 720x1280 it is min(0.5625, 1.778)
        // = 0.5625, and the height grows to 1280 / 0.5625 = 2275.56.
        float k = std::min(s.w / 1280.0f, s.h / 720.0f);
        eng::Vec2 tr = v.toScreen(eng::Space::Ui, d.find("topRight")->worldMatrix().apply({}));
        // Canvas y points up while pixel y points down, so an offset of -40 from the top lands at
        // 40 * k. At 2340x1080 the expected point is (2340 - 75, 60).
        EXPECT_NEAR(tr.x, s.w - 50 * k, 0.5);
        EXPECT_NEAR(tr.y, 40 * k, 0.5);
        eng::Vec2 bl = v.toScreen(eng::Space::Ui, d.find("bottomLeft")->worldMatrix().apply({}));
        EXPECT_NEAR(bl.x, 50 * k, 0.5);
        EXPECT_NEAR(bl.y, s.h - 40 * k, 0.5);
        // A point of the reference field lands where the canvas puts the same point.
        eng::Vec2 fieldCorner = v.toScreen(eng::Space::World, {-8.889f, 5});
        // (-640, 360) is the same point as (-8.889, 5) at 72 canvas units per world unit.
        eng::Vec2 canvasCorner = v.toScreen(eng::Space::Ui, {-640, 360});
        EXPECT_NEAR(fieldCorner.x, canvasCorner.x, 0.5);
        EXPECT_NEAR(fieldCorner.y, canvasCorner.y, 0.5);
    }
}

TEST(Objects, AnimatorParametersSelectStatesAndFramesAdvance) {
    SceneFiles files;
    files.write("Anim", R"({"objects":[{"name":"bot","components":[
        {"type":"Image","sprite":"sandbox/bot0"},
        {"type":"Animator","parameters":{"a":0},"states":[
            {"name":"idle","when":{"a":0},"frames":["sandbox/bot0","sandbox/bot1"],"fps":2},
            {"name":"win","when":{"a":2},"frames":["sandbox/bot2"],"property":"scale","from":[1],"to":[2],"seconds":1,"loop":false}]}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Anim"));
    auto* anim = d.get<eng::Animator>("bot");
    auto* img = d.get<eng::Image>("bot");
    EXPECT_EQ(anim->currentName(), "idle");
    // At 2 frames a second each sprite lasts 0.5 s, so 0.55 s falls inside the second one.
    d.seconds(0.55);
    EXPECT_EQ(img->sprite->path, "sandbox/bot1");
    anim->setInteger("a", 1);  // no state matches: the pose is left as it is
    EXPECT_EQ(anim->current(), nullptr);
    anim->setInteger("a", 2);
    // No frame runs between setInteger and these checks, so the new state and its first sprite
    // must be in place right after the call.
    EXPECT_EQ(anim->currentName(), "win");
    EXPECT_EQ(img->sprite->path, "sandbox/bot2");
    // Runs past the 1 s length; as win does not loop, the scale stays at its end value 2 instead
    // of starting over.
    d.seconds(1.5);
    EXPECT_NEAR(d.find("bot")->scale().x, 2.0f, 1e-3);
}

TEST(Objects, ParticleEmitterRemovesItsObjectWhenAllParticlesDied) {
    SceneFiles files;
    files.write("Fx", R"({"objects":[{"name":"holder"}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("Fx"));
    eng::GameObject* burst = d.engine().spawn("Prefabs/SandboxBurst", eng::Vec3{1, 2, 0});
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->worldPosition().x, 1, 1e-4);
    d.frames(1);
    EXPECT_GT(burst->get<eng::ParticleEmitter>()->alive(), 0u);
    d.seconds(1.0);  // longest life is 0.8 s
    // Searched by name because burst may point at a destroyed object by now.
    EXPECT_EQ(d.find("SandboxBurst"), nullptr);
    // A missing prefab comes back absent with a log line; the caller skips the step.
    EXPECT_EQ(d.engine().spawn("Prefabs/NoSuchThing", eng::Vec3{}), nullptr);
    EXPECT_TRUE(d.logged("Missing prefab: Prefabs/NoSuchThing"));
}

TEST(Objects, RemovingOneComponentKeepsTheObject) {
    SceneFiles files;
    files.write(
        "One",
        R"({"objects":[{"name":"o","components":[{"type":"Probe"},{"type":"Image","sprite":"sandbox/ball"}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("One"));
    Probe* p = d.get<Probe>("o");
    int framesBefore = p->frames;
    p->remove();
    EXPECT_EQ(d.get<Probe>("o"), nullptr);  // gone from lookups at once
    d.frames(2);
    ASSERT_NE(d.find("o"), nullptr);
    EXPECT_NE(d.get<eng::Image>("o"), nullptr);
    EXPECT_EQ(d.find("o")->components().size(), 1u);
    (void)framesBefore;
}

}  // namespace

namespace {

TEST(Objects, EffectsAtOverlayOrderDrawAboveTheInterface) {
    SceneFiles files;
    for (int order : {0, eng::Engine::kOverlayOrder}) {
        // The panel and the spark both cover the middle of the screen, so the colour there tells
        // which was drawn last. At 1280x720 the 2x2 spark is 144 pixels wide.
        files.write("Over", R"({"objects":[
            {"name":"panel","space":"ui","components":[{"type":"ColorRect","color":[200,0,0,255]}]},
            {"name":"spark","components":[{"type":"ColorRect","size":[2,2],"color":[0,0,200,255],
             "order":)" + std::to_string(order) +
                                "}]}]}");
        Driver d(options(files));
        ASSERT_TRUE(d.open("Over"));
        // No frames are stepped here, so the picture is drawn explicitly before a pixel is read
        // back.
        d.engine().render();
        eng::Color c = d.platform().sdlRenderer().readPixel(640, 360);
        if (order == 0)
            EXPECT_EQ(c.r, 200) << "the interface covers the field";
        else
            EXPECT_EQ(c.b, 200) << "an overlay effect shows over the interface";
    }
}

}  // namespace
