/*
 * Tests the ad settings from two sides: the file check must name what is wrong with a bad
 * settings.json, and a run started on bad or absent settings must play on without touching the ad
 * SDK. Cases about a single key start from one good JSON text and change only that key, so a
 * failure points at it. The run tests read the recorded calls of the fake SDK instead of any real
 * ad.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesRun.h"
#include "game/services/AdsManager.h"
#include "game/services/OptionalManagers.h"
#include "game/services/SettingsCheck.h"

namespace {

// Builds on the settings the other runs use and adds both addresses, because the check also
// refuses a file without gameStoreUrl.
std::string goodSettings() {
    auto j = nlohmann::json::parse(ServicesRun::settingsJson(60));
    j["promotedGameUrl"] = "https://example.com/maze";
    j["gameStoreUrl"] = "https://example.com/quizzlo";
    return j.dump();
}

// Changes one key of the good settings: null erases it, any other value replaces it. A file that
// holds a JSON null therefore cannot be made here.
std::string with(const char* key, nlohmann::json value) {
    auto j = nlohmann::json::parse(goodSettings());
    if (value.is_null())
        j.erase(key);
    else
        j[key] = value;
    return j.dump();
}

struct SettingsCase {
    const char* name;
    std::string text;     // "" : no file at all
    const char* problem;  // part of the line the check gives, "" when the file is good
};

const SettingsCase kSettingsCases[] = {
    {"good", goodSettings(), ""},
    {"missing", "", "settings.json"},
    {"not_json", "{\"admobAppId\": ", "settings.json"},
    {"not_an_object", "[1, 2]", "not one JSON object"},
    {"no_app_id", with("admobAppId", nullptr), "missing 'admobAppId'"},
    {"app_id_of_another_form", with("admobAppId", "ca-app-pub-123/456"), "'admobAppId' is not"},
    {"unit_not_text", with("admobRewardedUnitIos", 7), "'admobRewardedUnitIos' is not"},
    {"no_delay", with("adsDelaySeconds", nullptr), "missing 'adsDelaySeconds'"},
    {"negative_delay", with("adsDelaySeconds", -1), "'adsDelaySeconds' is not"},
    {"delay_with_fraction", with("adsDelaySeconds", 1.5), "'adsDelaySeconds' is not"},
    {"no_store_page", with("gameStoreUrl", nullptr), "'gameStoreUrl' is not a store address"},
};

class SettingsFileCheck : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFileCheck, RefusesWhatTheGameCannotRead) {
    TempFolder assets;
    // Writing the empty text would test an empty file, not an absent one.
    if (!GetParam().text.empty()) assets.write("settings.json", GetParam().text);
    auto problems = checkSettingsFile(assets.dir());
    if (!*GetParam().problem) {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // One matching line is enough, as the check may list several problems for one file.
    for (auto& p : problems) found |= p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(found) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileCheck, testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileCheck, TheGamesOwnSettingsPass) {
    auto problems = checkSettingsFile(QZ_SOURCE_ASSETS);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// At run time bad settings are logged and the game plays on without any ad.
class RunWithoutAdSettings : public testing::TestWithParam<const char*> {};

TEST_P(RunWithoutAdSettings, PlaysOnWithNoAdsAndNoVideo) {
    ServicesRun run;
    if (*GetParam())
        run.settingsText(GetParam());
    else
        run.noSettings();
    Driver& d = run.start();
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_TRUE(d.logged("No ad settings: the game runs without ads"));

    FakeAdsSdk& sdk = *run.fakes.ads;
    EXPECT_TRUE(sdk.initialized.empty());
    EXPECT_TRUE(sdk.banners.empty());
    EXPECT_TRUE(sdk.interstitials.empty());
    EXPECT_FALSE(OptionalManagers::showRewardAdsVideo());
    // Moves far past the 60 s delay, so the gap cannot be the reason that no interstitial appears.
    run.fakes.clock->advance(1000);
    OptionalManagers::showFullAds();
    OptionalManagers::showBanner();
    d.frames(3);
    EXPECT_TRUE(sdk.rewarded.loads().empty());
    EXPECT_EQ(sdk.rewarded.shows, 0);
    EXPECT_EQ(d.scene(), "Host");
}

// In turn: no file, text that does not parse, and valid JSON whose app id has the wrong type.
INSTANTIATE_TEST_SUITE_P(Bad, RunWithoutAdSettings,
                         testing::Values("", "not json", R"({"admobAppId": 5})"));

}  // namespace
