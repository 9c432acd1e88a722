/*
 * Checks how eng::Ref fields are filled by the loader and what they read after their target is
 * destroyed. RefHolder and RefListHolder declare such fields, some of them required; the tests
 * load them from JSON, then either destroy a target and step frames, or expect the load to fail.
 * Destruction waits for the end of the frame, so a reference is still set right after destroy and
 * null once a frame has passed.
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
    // Stays -1 until the first onFrame, then is 1 if both references are null and 0 if either is
    // set.
    int seenNull = -1;

    static void describe(eng::ClassBuilder<RefHolder>& c) {
        // required applies to probe alone, the field just declared; target may be left out.
        c.field("target", &RefHolder::target).field("probe", &RefHolder::probe).required();
    }
    void onFrame(float) override { seenNull = (!target && !probe) ? 1 : 0; }
};

// A required list of references, as the puzzle classes hold their images.
class RefListHolder : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> marks;

    static void describe(eng::ClassBuilder<RefListHolder>& c) {
        // The list must be present and needs two entries. As it starts empty, leaving it out
        // breaks both rules but must still give one error.
        c.field("marks", &RefListHolder::marks, 2).required();
    }
};

DriverOptions options(const SceneFiles& files) {
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = [](eng::ClassRegistry& r) {
        Probe::registerIn(r);
        r.add<RefHolder>("RefHolder");
        r.add<RefListHolder>("RefListHolder");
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
    // The screen names an object for probe, and the loader resolves it to that object's Probe
    // component.
    EXPECT_EQ(h->probe.get(), d.get<Probe>("other"));
    d.engine().destroy(d.find("other"));
    EXPECT_TRUE(h->target) << "removal takes effect at the end of the frame";
    d.frames(1);
    EXPECT_FALSE(h->target);
    EXPECT_FALSE(h->probe);
    EXPECT_EQ(h->probe.get(), nullptr);
    // In the first frame onFrame ran while the target was still there, so a second frame is needed
    // for seenNull to become 1.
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
        EXPECT_FALSE(d.loadErrorAt("holder", "target", "")) << component;
    }
}

TEST(Refs, AnEntryOfAListRemovedReadsNullTheNextFrameAndTheOthersStay) {
    SceneFiles files;
    files.write("S", R"({"objects":[{"name":"m0"},{"name":"m1"},
        {"name":"holder","components":[{"type":"RefListHolder","marks":["m0","m1"]}]}]})");
    Driver d(options(files));
    ASSERT_TRUE(d.open("S")) << d.loadErrorText();
    auto* h = d.get<RefListHolder>("holder");
    ASSERT_EQ(h->marks.size(), 2u);
    d.engine().destroy(d.find("m1"));
    d.frames(1);
    // The emptied entry keeps its slot, so the indexes of the others do not shift.
    EXPECT_EQ(h->marks[0].get(), d.find("m0"));
    EXPECT_EQ(h->marks[1].get(), nullptr);
}

struct ListFault {
    const char* what;
    const char* component;
    const char* says;
};

class RequiredList : public ::testing::TestWithParam<ListFault> {};

TEST_P(RequiredList, IsRefusedWithOneErrorAtTheField) {
    const ListFault& c = GetParam();
    SceneFiles files;
    files.write("S", std::string(R"({"objects":[{"name":"m0"},{"name":"m1"},
        {"name":"holder","components":[)") +
                         c.component + "]}]}");
    Driver d(options(files));
    EXPECT_FALSE(d.open("S"));
    EXPECT_TRUE(d.loadErrorAt("holder", "marks", c.says)) << d.loadErrorText();
    // One fault must not be reported twice: the unknown name ghost leaves entry 1 without a target
    // too, yet only the name is reported.
    EXPECT_EQ(d.loadErrorCount("holder", "marks"), 1) << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

// The what strings become test names, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refs, RequiredList,
    ::testing::Values(
        ListFault{"LeftOut", R"({"type":"RefListHolder"})", "is required and not set"},
        ListFault{"Null", R"({"type":"RefListHolder","marks":null})", "is required and not set"},
        ListFault{"NullEntry", R"({"type":"RefListHolder","marks":["m0",null]})",
                  "entry 1 is not set"},
        ListFault{"Short", R"({"type":"RefListHolder","marks":["m0"]})",
                  "needs at least 2 entries, has 1"},
        ListFault{"UnknownName", R"({"type":"RefListHolder","marks":["m0","ghost"]})",
                  "no object named 'ghost'"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
