// The quizzlo program itself, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

ProgramRun quizzlo(const std::string& args) {
    return runQuizzlo(args);
}

// Each case must give both its exit code and its message on stderr. Here 2 goes with a bad option,
// script or data folder, and 1 with a screen that cannot be opened.
TEST(Program, BadInputGivesOneMessageAndANonZeroExit) {
    TempDir dir;
    std::string badScript = dir.file("bad.txt", "frames 2\ntap 10\n");
    struct Case {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"--headless --flying", 2, "unknown option '--flying'"},
        {"--headless --data-dir " + dir.str() + " --script " + badScript, 2,
         "script line 2: 'tap' takes 2 argument(s)"},
        {"--headless --data-dir /proc/no-such-place/x", 2, "/proc/no-such-place/x"},
        {"--headless --data-dir " + dir.str() + " --scene NoSuchScreen", 1, "NoSuchScreen"},
    };
    for (const Case& c : cases) {
        ProgramRun r = quizzlo(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(Program, ScriptDrivesTheSandboxAndWritesAScreenshot) {
    TempDir dir;
    std::string png = dir.str() + "/shot.png";
    // The screenshot path is absolute because the run keeps the test's own working folder.
    std::string script = dir.file("s.txt",
                                  "# the sandbox answers a tap on its drop button\n"
                                  "frames 5\ntap-object btnDrop\nwait 0.5\nexpect-scene Sandbox\n"
                                  "screenshot " +
                                      png + "\n");
    ProgramRun r =
        quizzlo("--headless --data-dir " + dir.str() + " --scene Sandbox --script " + script);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(png));
    // A size floor, so that a file which merely exists, or holds next to nothing, does not pass.
    EXPECT_GT(fs::file_size(png), 10000u);

    // This script is well formed but its expectation fails while running, hence exit code 1 where
    // a script that does not parse gives 2.
    std::string wrong = dir.file("w.txt", "frames 2\nexpect-scene MapsLevel\n");
    r = quizzlo("--headless --data-dir " + dir.str() + " --scene Sandbox --script " + wrong);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("expected the screen 'MapsLevel', found 'Sandbox'"), std::string::npos)
        << r.err;

    // A tap on an object that is not there must fail the run, not be passed over.
    std::string missing = dir.file("m.txt", "tap-object nothingHere\n");
    r = quizzlo("--headless --data-dir " + dir.str() + " --scene Sandbox --script " + missing);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no object named 'nothingHere' is shown"), std::string::npos) << r.err;
}

TEST(Program, ProfileReportsEveryPhaseOfEveryFrame) {
    TempDir dir;
    ProgramRun r =
        quizzlo("--headless --data-dir " + dir.str() + " --scene Sandbox --frames 12 --profile");
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> phases;
    // The frame count in each line must equal the `--frames 12` asked for above.
    const std::regex form(R"(profile (\w+) median_ms=\d+\.\d+ p95_ms=\d+\.\d+ frames=12)");
    while (std::getline(lines, line)) {
        std::smatch m;
        // Other output on stdout is allowed; only lines that start with "profile " are held to the
        // form.
        if (line.rfind("profile ", 0) != 0) continue;
        EXPECT_TRUE(std::regex_match(line, m, form)) << line;
        // A failed match leaves `m` empty, so a malformed line adds no phase and the list
        // comparison below fails as well. The name is copied out here because `m` points into
        // `line`, which the next getline overwrites.
        if (m.size() > 1) phases.push_back(m[1]);
    }
    // Headless draws only what a screenshot needs, but a profiled run draws every frame.
    EXPECT_EQ(phases, (std::vector<std::string>{"update", "physics", "draw", "frame"})) << r.out;
}

TEST(Program, CheckAssetsPassesOnTheGamesAssets) {
    ProgramRun r = quizzlo("--check-assets");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
