/*
 * Writes small screens to disk, opens them through a Driver and checks what the loader makes of
 * them. A table of broken screens feeds one parameterised test, which wants the first error to
 * name the file, object and field, and the error screen to stand in place of the broken one. The
 * other tests open sound screens and look at how names behave: references to objects, names shared
 * between controls, and names inside a copy loaded under an existing object. Each test builds its
 * own SceneFiles and Driver, with Probe registered so that screens can use it as a component type.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Probe.h"
#include "SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/Driver.h"
#include "support/Kit.h"

namespace {

// Without the registration a screen that uses Probe would fail with an unknown class error, like
// the one for 'Nope' below, and the tests would stop there instead of at the fault they are about.
DriverOptions withProbe(const SceneFiles& files) {
    DriverOptions o;
    o.sceneDirs = {files.dir()};
    o.extraClasses = Probe::registerIn;
    o.loadSounds = false;
    return o;
}

// One broken screen and the first error that opening it must give. The members are bare pointers,
// so the text behind them has to outlive the tests: string literals do, and so does kDeepScreen at
// namespace scope.
struct BadScreen {
    const char* what;
    const char* text;
    // The bare name, even where the message gives a path such as 'hit/icon'. An object whose name
    // is not text is reported as "Object".
    const char* object;
    const char* field;
    // Only a part of the message, searched for with find; object and field must match in full.
    const char* message;
};

// Deep enough to overflow the stack of anything that recurses once a level.
const std::string kDeepValue = std::string(100000, '[') + std::string(100000, ']');
// The table takes this string's c_str(), so it has to be defined above the table: objects in one
// source file that are initialised at run time are set up in order of definition. Its 100000
// levels are far past the limit of 256 that the error names.
const std::string kDeepScreen = R"({"objects":[{"name":"a","comment":)" + kDeepValue + "}]}";

const BadScreen kBadScreens[] = {
    {"unknown class", R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})", "a", "type",
     "unknown class 'Nope'"},
    {"unknown field", R"({"objects":[{"name":"a","components":[{"type":"Probe","cuont":1}]}]})",
     "a", "cuont", "unknown field"},
    {"wrong type", R"({"objects":[{"name":"a","components":[{"type":"Probe","count":"3"}]}]})", "a",
     "count", "expected a whole number"},
    {"unknown object reference",
     R"({"objects":[{"name":"a","components":[{"type":"Probe","target":"ghost"}]}]})", "a",
     "target", "no object named 'ghost'"},
    {"unknown handler",
     R"({"objects":[{"name":"p","components":[{"type":"Probe"}]},
        {"name":"b","size":[10,10],"components":[{"type":"Button","onClick":[{"target":"p","call":"nope"}]}]}]})",
     "b", "onClick", "has no handler 'nope'"},
    {"list shorter than declared",
     R"({"objects":[{"name":"a","components":[{"type":"Probe","list":[1]}]}]})", "a", "list",
     "at least 2 entries"},
    {"bound argument out of range",
     R"({"objects":[{"name":"p","components":[{"type":"Probe"}]},
        {"name":"b","size":[10,10],"components":[{"type":"Button","onClick":[{"target":"p","call":"hitArg","arg":3}]}]}]})",
     "b", "onClick", "argument 3 of 'hitArg' is outside 0..2"},
    {"argument outside the list it indexes",
     R"({"objects":[{"name":"p","components":[{"type":"Probe","list":[5,6]}]},
        {"name":"b","size":[10,10],"components":[{"type":"Button","onClick":[{"target":"p","call":"pick","arg":2}]}]}]})",
     "b", "onClick", "outside 0..1"},
    {"malformed JSON", R"({"objects":[{"name":"a",}]})", "", "", "malformed JSON"},
    {"missing sprite",
     R"({"objects":[{"name":"a","components":[{"type":"Image","sprite":"ui/no_such_sprite"}]}]})",
     "a", "sprite", "missing sprite 'ui/no_such_sprite'"},
    {"list left out", R"({"objects":[{"name":"a","components":[{"type":"ParticleEmitter"}]}]})",
     "a", "sprites", "needs at least 1 entries, has none"},
    {"unknown object key", R"({"objects":[{"name":"a","positon":[1,2]}]})", "a", "positon",
     "unknown field"},
    {"name that is not text", R"({"objects":[{"name":5,"position":[1,2]}]})", "Object", "name",
     "expected a string, got 5"},
    {"prefab copy renamed with a list",
     R"({"objects":[{"prefab":"Prefabs/StarExplosion","name":["a"]}]})", "Object", "name",
     "expected a string, got [\"a\"]"},
    {"binding argument past 32 bits",
     R"({"objects":[{"name":"p","components":[{"type":"Probe"}]},
        {"name":"b","size":[10,10],"components":[{"type":"Button","onClick":[{"target":"p","call":"hitArg","arg":4294967297}]}]}]})",
     "b", "onClick", "binding argument must be a whole number"},
    {"colour channel past 32 bits",
     R"({"objects":[{"name":"a","components":[{"type":"Image","color":[4294967296,0,0]}]}]})", "a",
     "color", "expected a colour"},
    {"number no double holds", R"({"objects":[{"name":"a","position":[1e400,2]}]})", "", "",
     "number overflow parsing '1e400'"},
    {"value nested too deep", kDeepScreen.c_str(), "", "", "nested deeper than 256 levels"},
    // Box2D aborted the game on a position no float holds.
    {"position no float holds",
     R"({"objects":[{"name":"a","position":[0,1e39],"components":[{"type":"BoxCollider"}]}]})", "a",
     "position", "number out of range (-100000 to 100000): 1e+39"},
    {"position past the world", R"({"objects":[{"name":"a","position":[0,2e5]}]})", "a", "position",
     "number out of range"},
    {"negative size", R"({"objects":[{"name":"a","size":[-4,2]}]})", "a", "size",
     "number out of range (0 to 100000)"},
    {"scale past the world", R"({"objects":[{"name":"a","scale":5e3}]})", "a", "scale",
     "number out of range (-1000 to 1000)"},
    {"field no float holds",
     R"({"objects":[{"name":"a","components":[{"type":"CircleCollider","radius":1e39}]}]})", "a",
     "radius", "number out of range (-1e+06 to 1e+06)"},
    {"speed no float holds",
     R"({"objects":[{"name":"a","components":[{"type":"RigidBody","velocity":[3.5e38,0]}]}]})", "a",
     "velocity", "number out of range"},
    {"negative damping",
     R"({"objects":[{"name":"a","components":[{"type":"RigidBody","linearDamping":-1}]}]})", "a",
     "linearDamping", "must be zero or more"},
    // Two thousand million particles, each to be moved and drawn every frame.
    {"particles past what a frame can draw",
     R"({"objects":[{"name":"a","components":[{"type":"ParticleEmitter","sprites":["ui/star_on"],
        "burst":2000000000}]}]})",
     "a", "burst", "must be 0 to 2000"},
    // Accepted in silence before: a reference by the name reached whichever came first.
    {"two objects of one name", R"({"objects":[{"name":"a"},{"name":"b"},{"name":"a"}]})", "a",
     "name", "two objects are named 'a': 'a' and 'a'"},
    {"a prefab copy named as an object of the screen",
     R"({"objects":[{"name":"a"},{"prefab":"Prefabs/StarExplosion","name":"a"}]})", "a", "name",
     "two objects are named 'a': 'a' and 'a'"},
    {"two parts of one control of one name",
     R"({"objects":[{"name":"p","components":[{"type":"Probe"}]},
        {"name":"hit","size":[10,10],"components":[{"type":"Button","onClick":[{"target":"p","call":"hit"}]}],
         "children":[{"name":"icon"},{"name":"icon"}]}]})",
     "icon", "name", "two objects are named 'icon': 'hit/icon' and 'hit/icon'"},
    {"a child named as an object of the screen",
     R"({"objects":[{"name":"a"},{"name":"b","children":[{"name":"a"}]}]})", "a", "name",
     "two objects are named 'a': 'a' and 'b/a'"},
};

class LoaderRejects : public ::testing::TestWithParam<BadScreen> {};

// Opens one row's screen and compares the first load error with the row. Later errors are not
// looked at, so a row may cause more than one as long as the expected one comes first.
TEST_P(LoaderRejects, NamingFileObjectAndField) {
    const BadScreen& c = GetParam();
    SceneFiles files;
    std::string file = files.write("Bad", c.text);
    Driver d(withProbe(files));
    EXPECT_FALSE(d.open("Bad")) << c.what;
    // This has to stop the test, since front() on an empty list is undefined.
    ASSERT_FALSE(d.engine().loadErrors().empty()) << c.what;
    const eng::LoadError& e = d.engine().loadErrors().front();
    EXPECT_EQ(e.file, file) << c.what;
    EXPECT_EQ(e.object, c.object) << c.what;
    EXPECT_EQ(e.field, c.field) << c.what;
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.text();
    // Nothing of the broken screen is left half-made: only the error screen stands.
    EXPECT_EQ(d.find("a"), nullptr) << c.what;
    EXPECT_NE(d.find("ErrorMessage"), nullptr) << c.what;
    // The log must hold the same text as the error object, behind a fixed prefix.
    EXPECT_TRUE(d.logged("Load error: " + e.text())) << c.what;
}

// No name generator is given, so googletest numbers the cases and `what` may hold spaces. That is
// why the checks append it to their failure messages.
INSTANTIATE_TEST_SUITE_P(Engine, LoaderRejects, ::testing::ValuesIn(kBadScreens));

// The probe on "first" refers to "second", which comes later in the file, so the name can only be
// resolved once the later object exists.
TEST(SceneLoad, AllCreatedThenAllStartedAndNamesResolved) {
    SceneFiles files;
    files.write("Good", R"({"objects":[
        {"name":"first","components":[{"type":"Probe","target":"second","list":[1,2,3]}]},
        {"name":"second","children":[{"name":"kid","components":[{"type":"Probe"}]}]}]})");
    Driver d(withProbe(files));
    ASSERT_TRUE(d.open("Good"));
    auto* first = d.get<Probe>("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->target, d.find("second"));
    EXPECT_EQ(first->list, (std::vector<int>{1, 2, 3}));
    // Both hooks must have run exactly once by the time open returns; a second pass over the
    // objects would show up here as 2.
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(first->started, 1);
    EXPECT_EQ(d.find("kid")->parent(), d.find("second"));
}

// A control carries the name of the handler it is bound to, so two controls bound to one handler
// (an earning button on each of two panels) share their name, and so do the parts they hold.
TEST(SceneLoad, ControlsBoundToOneHandlerShareTheirNameAndTheirParts) {
    SceneFiles files;
    // The name is the call and its argument run together: "hitArg" with 1 gives "hitArg1". The
    // same text is pasted under both panels, so the control and its "icon" each occur twice in the
    // screen.
    const std::string control = R"({"name":"hitArg1","size":[10,10],
        "components":[{"type":"Button","onClick":[{"target":"p","call":"hitArg","arg":1}]}],
        "children":[{"name":"icon"}]})";
    files.write("Panels", R"({"objects":[{"name":"p","components":[{"type":"Probe"}]},
        {"name":"left","children":[)" +
                              control + R"(]},
        {"name":"right","children":[)" +
                              control + R"(]}]})");
    Driver d(withProbe(files));
    // Opening is itself the check for the two icons: if their shared name counted as a duplicate,
    // this would fail with "two objects are named". Two icons inside one control are still
    // refused, as a row of the table above shows.
    EXPECT_TRUE(d.open("Panels")) << d.loadErrorText();
    // Both controls must exist, so that accepting the shared name does not mean dropping one of
    // them.
    EXPECT_EQ(named(d, "hitArg1").size(), 2u);
}

// Loads a piece under an object of a screen that is already open, and checks which of two objects
// of the same name the piece's reference reaches.
TEST(SceneLoad, NamesInsideASpawnedCopyResolveWithinTheCopyFirst) {
    SceneFiles files;
    // Both the screen and the copy hold an object called "mark"; the copy's probe must see its own.
    files.write("Host", R"({"objects":[{"name":"mark"},{"name":"holder"}]})");
    std::string prefabDir = files.dir() + "/Prefabs";
    // An ofstream does not create missing directories, so without this the file below would
    // silently not be written.
    std::filesystem::create_directories(prefabDir);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before readJson opens the file.
    std::ofstream(prefabDir + "/Piece.json") << R"({"objects":[{"name":"piece","children":[
        {"name":"mark"},{"name":"probe","components":[{"type":"Probe","target":"mark"}]}]}]})";
    DriverOptions o = withProbe(files);
    Driver d(o);
    ASSERT_TRUE(d.open("Host"));
    // The prefab lives outside the game's assets: load it through a copy of its data.
    std::string error;
    auto doc = eng::Resources::readJson(prefabDir + "/Piece.json", error);
    ASSERT_TRUE(doc) << error;
    std::vector<eng::LoadError> errors;
    // The new objects go under "holder", and the returned list holds the top objects of the piece:
    // one here, "piece", with "mark" and "probe" as its children.
    auto roots = d.engine().loadObjects((*doc)["objects"], "Piece.json", d.find("holder"), errors);
    ASSERT_EQ(roots.size(), 1u);
    auto* probe = roots[0]->findChild("probe")->get<Probe>();
    // The target is compared with both marks, since each is a valid object and a check for null
    // alone would not tell them apart.
    EXPECT_EQ(probe->target, roots[0]->findChild("mark"));
    EXPECT_NE(probe->target, d.find("mark"));
}

}  // namespace
