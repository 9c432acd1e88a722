/*
 * Runs each sample screen through the engine's file check and then through a real opening, and
 * requires both to give the same list of error texts. A sound screen must give none and open; a
 * broken one must give exactly one, holding the expected words, and fail to open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SceneFiles.h"
#include "support/Driver.h"

namespace {

// Turns errors into their one-line texts, so that two lists can be compared whole, order included,
// and printed readably on failure.
std::vector<std::string> texts(const std::vector<eng::LoadError>& errors) {
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.text());
    return out;
}

struct Screen {
    const char* what;
    const char* text;
    const char* says;  // part of the one error; empty: the screen is sound
};

// The asset check reads a screen exactly as opening it does: the same faults, each in one line.
class CheckAgreesWithOpening : public ::testing::TestWithParam<Screen> {};

TEST_P(CheckAgreesWithOpening, SameErrorsOnePerFault) {
    const Screen& c = GetParam();
    SceneFiles files;
    std::string file = files.write("S", c.text);
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.loadSounds = false;
    Driver d(o);
    // The check runs first, before the driver has opened the screen, so its result cannot be left
    // over from the opening.
    std::vector<std::string> checked = texts(d.engine().checkFile(file, false));
    bool opened = d.open("S");
    std::vector<std::string> opening = texts(d.engine().loadErrors());
    EXPECT_EQ(checked, opening);
    // A sound screen has no message to search for, and returning here keeps checked[0] below from
    // being reached with an empty list.
    if (*c.says == 0) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(checked.empty());
        return;
    }
    EXPECT_FALSE(opened);
    // One fault must not be reported twice, or bring further errors after it.
    ASSERT_EQ(checked.size(), 1u) << testing::PrintToString(checked);
    EXPECT_NE(checked[0].find(c.says), std::string::npos) << checked[0];
}

// The first member of each row becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TopLevel, CheckAgreesWithOpening,
    ::testing::Values(
        Screen{"Sound", R"({"background":[10,20,30],"gravity":[0,-5],"objects":[{"name":"a"}]})",
               ""},
        Screen{"MisspeltTopLevelKey", R"({"backgroud":[10,20,30],"objects":[]})",
               "field 'backgroud': unknown field 'backgroud' (did you mean 'background'?)"},
        Screen{"BadBackground", R"({"background":"blue","objects":[]})", "field 'background'"},
        Screen{"BadGravity", R"({"gravity":[0],"objects":[]})", "field 'gravity'"},
        Screen{"NoObjects", R"({"background":[1,2,3]})", "a screen holds a list under"},
        Screen{"ObjectsNotAList", R"({"objects":{"name":"a"}})", "a screen holds a list under"},
        Screen{"MalformedJson", R"({"objects":[)", "malformed JSON"},
        Screen{"UnknownObjectKey", R"({"objects":[{"name":"a","positon":[1,2]}]})",
               "field 'positon': unknown field"},
        Screen{"UnknownComponentField",
               R"({"objects":[{"name":"a","components":[{"type":"Image","sprte":"x"}]}]})",
               "field 'sprte': unknown field 'sprte' (did you mean 'sprite'?)"},
        Screen{"ListLeftOut",
               R"({"objects":[{"name":"a","components":[{"type":"ParticleEmitter"}]}]})",
               "needs at least 1 entries, has none"},
        Screen{"UnknownClass", R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})",
               "unknown class 'Nope'"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
