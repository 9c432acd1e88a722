/*
 * Feeds short scripts to the parser and compares the whole error text, so the wording, the line
 * number and the number as it was typed are all part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/automation/ScriptRunner.h"

namespace {

struct ScriptCase {
    const char* text;
    const char* error;  // "" when the script is good
};

// Past its range a number would no longer fit the counters that run it.
const ScriptCase kScripts[] = {
    {"frames 5184000\n", ""},
    {"wait 86400\ntap 100000 0\n", ""},
    {"frames 2\nframes 3000000000\n", "script line 2: '3000000000' is out of range (0 to 5184000)"},
    {"wait 1e30\n", "script line 1: '1e30' is out of range (0 to 86400)"},
    {"tap 5 1e20\n", "script line 1: '1e20' is out of range (0 to 100000)"},
    {"# long drag\ndrag 0 0 10 10 90000\n", "script line 2: '90000' is out of range (0 to 86400)"},
    {"drag-object piece 100001 0 1\n", "script line 1: '100001' is out of range (0 to 100000)"},
    {"wait 1e39\n", "script line 1: '1e39' is not a number of 0 or more"},
};

TEST(ScriptParse, NumbersOutsideTheirRangeAreAnErrorOnTheirLine) {
    for (const ScriptCase& c : kScripts) {
        std::string error;
        auto script = eng::ScriptRunner::parse(c.text, error);
        // A script must come back exactly when no error text is expected.
        EXPECT_EQ(script.has_value(), *c.error == '\0') << c.text << error;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
