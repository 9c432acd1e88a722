/*
 * Checks that each load error names the object and field it belongs to, even when loading goes
 * down into children or a step is left by an exception. The first test drives LoadContext directly
 * with nested At scopes. The second loads whole faulty screens through a Driver and compares the
 * places of all errors, in order. Both reduce errors to object and field pairs with placesOf, so
 * the wording of messages does not matter here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "Probe.h"
#include "SceneFiles.h"
#include "engine/core/LoadContext.h"
#include "support/Driver.h"

namespace {

using Place = std::pair<std::string, std::string>;

std::vector<Place> placesOf(const std::vector<eng::LoadError>& errors) {
    std::vector<Place> out;
    for (auto& e : errors) out.push_back({e.object, e.field});
    return out;
}

// Each At sets the current place, and leaving its scope puts the former one back, so the four
// errors read piece/mRigid, board/arrAnswer twice, then two empty strings.
TEST(LoadPosition, ANestedStepPutsBackThePlaceItFound) {
    Driver d;
    std::vector<eng::LoadError> errors;
    eng::LoadContext ctx(d.engine(), "screen.json", errors);
    {
        eng::LoadContext::At outer(ctx, "board", "arrAnswer");
        {
            eng::LoadContext::At inner(ctx, "piece", "inButton");
            // Changes just the field: the object stays piece while inButton becomes mRigid.
            inner.to("mRigid");
            ctx.error("inner");
        }
        ctx.error("after a nested step");
        try {
            // Stack unwinding destroys thrown before the catch is entered, so the place is board
            // again for the next error.
            eng::LoadContext::At thrown(ctx, "broken");
            throw std::runtime_error("a step gave up");
        } catch (const std::runtime_error&) {
        }
        ctx.error("after a step that threw");
    }
    ctx.error("outside every step");
    EXPECT_EQ(placesOf(errors),
              (std::vector<Place>{
                  {"piece", "mRigid"}, {"board", "arrAnswer"}, {"board", "arrAnswer"}, {"", ""}}));
}

struct NestedFault {
    const char* what;
    const char* text;
    std::vector<Place> places;
};

// Every entry holds two faults, so a place left over from the first would show up in the second.
const NestedFault kNestedFaults[] = {
    {"a child's fault, then its parent's sibling",
     R"({"objects":[{"name":"outer","children":[{"name":"inner","bogus":1}]},
                    {"name":"next","components":[{"type":"Probe","cuont":1}]}]})",
     {{"inner", "bogus"}, {"next", "cuont"}}},
    {"a child that is no object, then the next child",
     R"({"objects":[{"name":"outer","children":[3,{"name":"kid","components":[{"type":"Nope"}]}]}]})",
     {{"", ""}, {"kid", "type"}}},
    {"a component's fault, then the object's own children list",
     R"({"objects":[{"name":"outer","components":[{"type":"Probe","count":"3"}],"children":5}]})",
     {{"outer", "count"}, {"outer", "children"}}},
};

class NestedFaults : public ::testing::TestWithParam<NestedFault> {};

TEST_P(NestedFaults, EachErrorNamesItsOwnPlace) {
    const NestedFault& c = GetParam();
    SceneFiles files;
    files.write("Bad", c.text);
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = Probe::registerIn;
    o.loadSounds = false;
    Driver d(o);
    EXPECT_FALSE(d.open("Bad")) << c.what;
    EXPECT_EQ(placesOf(d.engine().loadErrors()), c.places) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Engine, NestedFaults, ::testing::ValuesIn(kNestedFaults));

}  // namespace
