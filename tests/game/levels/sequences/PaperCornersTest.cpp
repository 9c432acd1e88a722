/*
 * Checks the paper whose four corners must be pressed in the order 0, 1, 2, 3, with the picture
 * "Lv1/30_<n>" showing how many are done. A table replays right and wrong presses and compares the
 * picture after each one. The other tests separate two things: corners count in whatever status
 * the game is in, while the win is given only in play, so a paper finished during a pause wins
 * once play resumes.
 */
#include <gtest/gtest.h>

#include "game/levels/sequences/Object30.h"
#include "support/LevelScreen.h"

namespace {

// btnGames<k> is the corner whose clue is the (k+1)-pip die: the k-th corner of the order.
std::string corner(int place) {
    return name("btnGames", place);
}
std::string progress(int done) {
    return "Lv1/30_" + std::to_string(done);
}

struct CornerRun {
    const char* name;
    std::vector<int> presses;
    // Runs parallel to presses, and its last entry is also the expected cornersDone(), so a row
    // needs at least one press.
    std::vector<int> pictures;  // progress shown after each press
    // Counts the "number" sounds only; the "pass" of a win is left out.
    size_t sounds;
};
void PrintTo(const CornerRun& v, std::ostream* os) {
    *os << v.name;
}

class PaperCorners : public ::testing::TestWithParam<CornerRun> {};

TEST_P(PaperCorners, ThePaperShowsTheCornersDoneInOrder) {
    const CornerRun& r = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kPaperCorners)) << d.loadErrorText();
    size_t mark = soundMark(d);
    for (size_t i = 0; i < r.presses.size(); ++i) {
        ASSERT_TRUE(d.tapObject(corner(r.presses[i])));
        EXPECT_EQ(spriteOf(d, "paper"), progress(r.pictures[i])) << "after press " << i + 1;
    }
    EXPECT_EQ(d.get<Object30>("paper")->cornersDone(), r.pictures.back());
    auto played = playedSince(d, mark);
    EXPECT_EQ(std::count(played.begin(), played.end(), "number"), long(r.sounds));
}

// In {0, 2, 0} the 2 comes where 1 is due and clears the paper, and the next 0 is a fresh first
// corner: pictures 1, 0, 1 and three sounds. In the last row presses five and six find the paper
// finished, so six presses give four sounds.
INSTANTIATE_TEST_SUITE_P(
    Presses, PaperCorners,
    ::testing::Values(CornerRun{"WrongCornerGoesBackToNothing", {0, 1, 3}, {1, 2, 0}, 3},
                      CornerRun{
                          "TheWrongPressIsNotTheFirstCornerOfANewTry", {0, 2, 0}, {1, 0, 1}, 3},
                      CornerRun{"RepeatingACornerIsWrong", {0, 0}, {1, 0}, 2},
                      CornerRun{"AllFourThenSilence", {0, 1, 2, 3, 0, 3}, {1, 2, 3, 4, 4, 4}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct Status {
    const char* name;
    int status;
};
void PrintTo(const Status& v, std::ostream* os) {
    *os << v.name;
}

class PaperCornersInEveryStatus : public ::testing::TestWithParam<Status> {};

TEST_P(PaperCornersInEveryStatus, CornersCountUntilFourAreDone) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kPaperCorners)) << d.loadErrorText();
    enterStatus(d, GetParam().status);
    size_t mark = soundMark(d);
    // Corners 0 and 1 are right and bring the picture to 2; corner 3 then comes where 2 is due and
    // takes it back to 0. All three presses sound.
    click(d, corner(0));
    click(d, corner(1));
    EXPECT_EQ(spriteOf(d, "paper"), progress(2));
    click(d, corner(3));
    EXPECT_EQ(spriteOf(d, "paper"), progress(0));
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>(3, "number"));
}

INSTANTIATE_TEST_SUITE_P(Status, PaperCornersInEveryStatus,
                         ::testing::Values(Status{"Paused", ControlGames::GAMES_PAUSE},
                                           Status{"Won", ControlGames::GAMES_WIN},
                                           Status{"Lost", ControlGames::GAMES_LOSE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaperCorners, TheFinishedPaperWinsTheLevel) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kPaperCorners)) << d.loadErrorText();
    for (int place = 0; place < 3; ++place) ASSERT_TRUE(d.tapObject(corner(place)));
    // Time passes with no press, so a win given too early, on three corners, would show here.
    d.frames(10);
    EXPECT_FALSE(won());
    // Set after the first three corners, which leaves just the fourth one's "number" and the
    // "pass" after it.
    size_t mark = soundMark(d);
    ASSERT_TRUE(d.tapObject(corner(3)));
    EXPECT_TRUE(won());
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"number", "pass"}));
    EXPECT_EQ(ControlData::getLevelStatus(kPaperCorners.number), ControlGames::LEVEL_WIN);
}

TEST(PaperCorners, AFourthCornerDuringThePauseWinsWhenPlayResumes) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kPaperCorners)) << d.loadErrorText();
    for (int place = 0; place < 3; ++place) ASSERT_TRUE(d.tapObject(corner(place)));
    enterStatus(d, ControlGames::GAMES_PAUSE);
    // The press itself counts under the pause, as the picture 4 shows; only the win has to wait.
    click(d, corner(3));
    d.frames(30);
    EXPECT_EQ(spriteOf(d, "paper"), progress(4));
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE) << "no win under the panel";
    closeHelpPanel(d);
    // No corner is pressed after the panel closes, so the win comes from the paper finished
    // earlier.
    EXPECT_TRUE(won());
}

TEST(PaperCorners, TheHandlerIgnoresACornerThatIsNotThere) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kPaperCorners)) << d.loadErrorText();
    ASSERT_TRUE(d.tapObject(corner(0)));
    size_t mark = soundMark(d);
    auto* paper = d.get<Object30>("paper");
    // Corners run from 0 to 3, so 4 is the first one past the end. With one corner done
    // beforehand, a reset to 0 would be noticed.
    for (int bad : {-1, 4}) paper->btnGames(bad);
    EXPECT_EQ(paper->cornersDone(), 1) << "a bad argument is not a wrong corner";
    EXPECT_TRUE(playedSince(d, mark).empty());
}

}  // namespace
