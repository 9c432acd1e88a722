#include "game/services/AdsSettings.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Resources.h"

namespace {

// The forms the ad network issues: publisher number, then "~" and the app number for an
// application, "/" and the unit number for an ad unit.
const std::regex kAppId(R"(ca-app-pub-\d{16}~\d{10})");
const std::regex kAdUnit(R"(ca-app-pub-\d{16}/\d{10})");

void readId(const nlohmann::json& doc, const char* key, const std::regex& form, const char* what,
            std::string& out, const std::string& file, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        problems.push_back(file + ": missing '" + key + "' (" + what + ")");
    } else if (!it->is_string() || !std::regex_match(it->get<std::string>(), form)) {
        problems.push_back(file + ": '" + key + "' is not " + what + " of the form " +
                           (&form == &kAppId ? "ca-app-pub-<16 digits>~<10 digits>"
                                             : "ca-app-pub-<16 digits>/<10 digits>"));
    } else {
        out = it->get<std::string>();
    }
}

}  // namespace

std::optional<AdsSettings> AdsSettings::read(const std::string& file,
                                             std::vector<std::string>& problems) {
    size_t before = problems.size();
    std::string error;
    auto doc = eng::Resources::readJson(file, error);
    if (!doc) {
        problems.push_back(error);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        problems.push_back(file + ": the settings are not one JSON object");
        return std::nullopt;
    }
    AdsSettings s;
    readId(*doc, KEY_APP_ID, kAppId, "an application identifier", s.ID, file, problems);
    readId(*doc, KEY_BANNER_ANDROID, kAdUnit, "an ad unit", s.idBannerAdmobAndroid, file, problems);
    readId(*doc, KEY_FULL_ANDROID, kAdUnit, "an ad unit", s.idFullAdmobAndroid, file, problems);
    readId(*doc, KEY_FULL_IOS, kAdUnit, "an ad unit", s.idFullAdmobIos, file, problems);
    readId(*doc, KEY_REWARD_ANDROID, kAdUnit, "an ad unit", s.idRewardAndroid, file, problems);
    readId(*doc, KEY_REWARD_IOS, kAdUnit, "an ad unit", s.idRewardIos, file, problems);
    auto delay = doc->find(KEY_DELAY);
    if (delay == doc->end()) {
        problems.push_back(file + ": missing '" + KEY_DELAY + "' (seconds between interstitials)");
    } else if (!delay->is_number_integer() || delay->get<int64_t>() < 0 ||
               delay->get<int64_t>() > MAX_DELAY) {
        problems.push_back(file + ": '" + KEY_DELAY +
                           "' is not a whole number of seconds from 0 to " +
                           std::to_string(MAX_DELAY));
    } else {
        s.delay = int32_t(delay->get<int64_t>());
    }
    if (problems.size() != before) return std::nullopt;
    return s;
}
