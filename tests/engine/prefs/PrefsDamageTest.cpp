/*
 * Opens stores whose JSON was spoiled and checks what survives. One value of the wrong kind costs
 * just its own key, and the original text is set aside by the next save that changes something. A
 * main file that cannot be used as a whole is set aside at opening, and prefs.json.bak is read in
 * its place; with both gone, defaults are left. The tests plant text through the data folder, open
 * the store, then compare values, the log and the set-aside copies.
 */
#include <gtest/gtest.h>

#include "support/DataDir.h"
#include "support/LogLines.h"

namespace eng {
namespace {

class PrefsDamageTest : public testing::Test {
protected:
    // Leaves prefs.json holding coins 2 and its backup coins 1.
    void saveTwoStates() {
        // Two saves are needed: the first has no earlier state to keep, so the backup appears with
        // the second.
        auto prefs = dir.openPrefs();
        prefs->setInt("coins", 1);
        ASSERT_TRUE(prefs->save());
        prefs->setInt("coins", 2);
        ASSERT_TRUE(prefs->save());
    }

    DataDir dir;
    LogLines logs;
};

struct BadValue {
    const char* name;
    const char* json;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failure message would
// show the struct as raw bytes.
void PrintTo(const BadValue& c, std::ostream* out) {
    *out << c.name;
}

class PrefsBadValueTest : public PrefsDamageTest, public testing::WithParamInterface<BadValue> {};

TEST_P(PrefsBadValueTest, ReadsTheDefaultAndKeepsTheFileAsideBeforeTheNextSave) {
    // The fragment is spliced in as it stands, so "1.5" gives {"good": 5, "bad": 1.5}: valid JSON
    // with one unfit value in it.
    const std::string original = std::string(R"({"good": 5, "bad": )") + GetParam().json + "}";
    dir.write("prefs.json", original);

    auto prefs = dir.openPrefs();
    EXPECT_EQ(prefs->getInt("bad", 42), 42);
    EXPECT_FALSE(prefs->hasKey("bad"));
    EXPECT_EQ(prefs->getInt("good", 42), 5);
    EXPECT_TRUE(logs.mentions("\"bad\"")) << logs.all();

    prefs->setInt("good", 6);
    ASSERT_TRUE(prefs->save());
    // The save below drops the bad key from prefs.json, so this copy is the last place where its
    // text exists. It must match byte for byte.
    EXPECT_EQ(dir.setAsideContents(), std::vector<std::string>{original});
    EXPECT_EQ(dir.readJson("prefs.json"), nlohmann::json({{"good", 6}}));

    // The first opening logged the bad key. With that cleared, an empty log proves that the
    // rewritten file opens without complaint.
    logs.lines.clear();
    EXPECT_EQ(dir.openPrefs()->getInt("good", 42), 6);
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

// 2.0 and 1e3 are whole numbers, but the JSON parser types them as floating point, so they are
// refused like 1.5. 2147483648 and -2147483649 lie one step outside int32_t, and the twenty-digit
// value is too large even for uint64_t.
INSTANTIATE_TEST_SUITE_P(Values, PrefsBadValueTest,
                         testing::Values(BadValue{"String", R"("12")"}, BadValue{"Float", "1.5"},
                                         BadValue{"WholeFloat", "2.0"}, BadValue{"Exponent", "1e3"},
                                         BadValue{"AboveInt32", "2147483648"},
                                         BadValue{"BelowInt32", "-2147483649"},
                                         BadValue{"AboveUInt32", "3000000000"},
                                         BadValue{"AboveUInt64", "99999999999999999999"},
                                         BadValue{"Null", "null"}, BadValue{"Bool", "true"},
                                         BadValue{"Object", R"({"x": 1})"},
                                         BadValue{"Array", "[1]"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsDamageTest, BadValueFileIsLeftAloneWhenNothingIsSaved) {
    const std::string original = R"({"bad": "x"})";
    dir.write("prefs.json", original);
    auto prefs = dir.openPrefs();
    // No value was set, so the save succeeds without rewriting the file, and nothing has to be set
    // aside.
    ASSERT_TRUE(prefs->save());

    EXPECT_EQ(dir.read("prefs.json"), original);
    EXPECT_TRUE(dir.setAsideContents().empty());
}

struct Damage {
    const char* name;
    std::string (*spoil)(const std::string& goodText);
};
void PrintTo(const Damage& c, std::ostream* out) {
    *out << c.name;
}

class PrefsDamagedMainTest : public PrefsDamageTest, public testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedMainTest, FallsBackToTheBackupAndKeepsTheDamagedFile) {
    saveTwoStates();
    const std::string damaged = GetParam().spoil(dir.read("prefs.json"));
    dir.write("prefs.json", damaged);

    // 1 can come from nowhere but the backup: the main file held 2 and the default is 0.
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 1);
    EXPECT_TRUE(logs.mentions("damaged")) << logs.all();
    EXPECT_EQ(dir.setAsideContents(), std::vector<std::string>{damaged});
    // Still the backup when the program stops before saving again.
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 1);

    // Saving after the fallback must store the new value and add no second copy, although the
    // store has been opened several times since the damage.
    auto prefs = dir.openPrefs();
    prefs->setInt("coins", 3);
    ASSERT_TRUE(prefs->save());
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 3);
    EXPECT_EQ(dir.setAsideContents(), std::vector<std::string>{damaged});
}

// Binary passes its length because the text starts with a zero byte and would otherwise end there.
// 1e400 is correct JSON grammar but beyond the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsDamagedMainTest,
    testing::Values(
        Damage{"Truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"NotAnObject", [](const std::string&) { return std::string("[1, 2]"); }},
        Damage{"Binary", [](const std::string&) { return std::string("\x00\xff\x7b\x13", 4); }},
        Damage{"NumberNoDoubleHolds",
               [](const std::string&) { return std::string(R"({"coins": 1e400})"); }},
        Damage{"NestedTooDeep",
               [](const std::string&) {
                   // The brackets balance, so the depth alone makes this text unusable; a parser
                   // that recursed per level could run out of stack.
                   return R"({"coins": )" + std::string(100000, '[') + std::string(100000, ']') +
                          "}";
               }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsDamageTest, BothFilesDamagedGivesDefaultsAndKeepsBoth) {
    saveTwoStates();
    dir.write("prefs.json", "{\"coins\": ");
    dir.write("prefs.json.bak", "garbage");

    auto prefs = dir.openPrefs();
    // -5 differs from both saved values and from zero, so it can only be the default passed in.
    EXPECT_EQ(prefs->getInt("coins", -5), -5);
    EXPECT_TRUE(prefs->keys().empty());
    auto kept = dir.setAsideContents();
    // Sorted by content, since the order of the set-aside names is not what is tested here; 'g'
    // comes before '{'.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage", "{\"coins\": "}));

    prefs->setInt("coins", 4);
    ASSERT_TRUE(prefs->save());
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 4);
}

TEST_F(PrefsDamageTest, DamageTwiceInTheSameSecondKeepsBothCopies) {
    saveTwoStates();
    for (const char* damaged : {"first", "second"}) {
        dir.write("prefs.json", damaged);
        auto prefs = dir.openPrefs();
        // Adding 10 guarantees a changed value, so the save really writes. In the first pass the
        // backup gives 1 and 11 is stored.
        prefs->setInt("coins", prefs->getInt("coins", 0) + 10);
        ASSERT_TRUE(prefs->save());
    }
    auto kept = dir.setAsideContents();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace eng
