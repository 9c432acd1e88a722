/*
 * Pins how the argument list is read. Bad input must give no result and an error that tells what
 * is wrong; good input must land in the matching field.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The message needs to be only a part of the error text.
struct BadArgs {
    std::vector<std::string> args;
    const char* message;
};

TEST(CommandLine, RefusesBadInputWithOneMessage) {
    // Two rows are less plain than the rest. 10x10 has the right form and is still refused, with
    // the same message as a malformed size. --scene followed by --headless shows that an option is
    // not swallowed as the value of the one before.
    const BadArgs cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
        {{"--seed", "12abc"}, "--seed takes a whole number"},
        {{"--frames", "1.5"}, "--frames takes a whole number"},
        {{"--size", "100"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
        {{"--scene", "--headless"}, "--scene needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = CommandLine::parse(
        {"--headless", "--data-dir", "/tmp/d", "--seed", "7", "--scene", "MapsLevel", "--script",
         "s.txt", "--frames", "25", "--screenshot", "o.png", "--from-notification", "--size",
         "2340x1080", "--profile", "--make-loader-rasters", "assets/rasters"},
        error);
    // Stops here on failure, as the lines below dereference the result.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->scene, "MapsLevel");
    EXPECT_EQ(cl->script, "s.txt");
    EXPECT_EQ(cl->frames, 25);
    EXPECT_EQ(cl->screenshot, "o.png");
    EXPECT_TRUE(cl->fromNotification);
    EXPECT_EQ(cl->width, 2340);
    EXPECT_EQ(cl->height, 1080);
    EXPECT_TRUE(cl->profile);
    EXPECT_EQ(cl->makeLoaderRasters, "assets/rasters");
}

}  // namespace
