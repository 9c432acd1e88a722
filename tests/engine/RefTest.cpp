/*
 * Checks how object and component references behave when their target is destroyed and when a
 * required one is not set. Each test writes a small scene to disk, opens it through a Driver that
 * knows the extra component classes, and then looks at the references or at the load errors.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "SceneFiles.h"
#include "engine/core/Ref.h"
#include "support/Driver.h"

namespace {

// Holds references the way puzzle classes do: filled by the loader, one of them required.
class RefHolder : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<Probe> probe;
    // Stays -1 until onFrame has run, so a frame that never came is not mistaken for live
    // references (0).
    int seenNull = -1;

    static void describe(eng::ClassBuilder<RefHolder>& c) {
        // required() follows probe and applies to it alone; target may be left out.
        c.field("target", &RefHolder::target).field("probe", &RefHolder::probe).required();
    }
    void onFrame(float) override { seenNull = (!target && !probe) ? 1 : 0; }
};

DriverOptions options(const SceneFiles& files) {
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = [](eng::ClassRegistry& r) {
        Probe::registerIn(r);
        r.add<RefHolder>("RefHolder");
    };
    o.loadSounds = false;
    return o;
}

TEST(Refs, ReadNullOnceTheirTargetIsRemoved) {
    SceneFiles files;
    files.write("S", R"({"objects":[
        {"name":"other","components":[{"type":"Probe"}]},
        {"name":"holder","components":[{"type":"RefHolder","target":"other","probe":"other"}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("S")) << d.loadErrorText();
    auto* h = d.get<RefHolder>("holder");
    ASSERT_TRUE(h->target);
    EXPECT_EQ(h->probe.get(), d.get<Probe>("other"));
    d.engine().destroy(d.find("other"));
    EXPECT_TRUE(h->target) << "removal takes effect at the end of the frame";
    d.frames(1);
    EXPECT_FALSE(h->target);
    EXPECT_FALSE(h->probe);
    EXPECT_EQ(h->probe.get(), nullptr);
    // The first frame ends with the removal, so it takes a second one for onFrame to see both
    // references null.
    d.frames(1);
    EXPECT_EQ(h->seenNull, 1);
}

TEST(Refs, ARequiredFieldLeftOutOrNullIsOneLoadError) {
    const char* cases[] = {R"({"type":"RefHolder"})", R"({"type":"RefHolder","probe":null})"};
    for (const char* component : cases) {
        SceneFiles files;
        files.write("S", std::string(R"({"objects":[{"name":"holder","components":[)") + component +
                             "]}]}");
        Driver d(options(files));
        EXPECT_FALSE(d.open("S")) << component;
        EXPECT_TRUE(d.loadErrorAt("holder", "probe", "is required"))
            << component << ": " << d.loadErrorText();
        // The empty text matches no particular message: the optional target must not be reported
        // at all.
        EXPECT_FALSE(d.loadErrorAt("holder", "target", "")) << component;
    }
}

}  // namespace
