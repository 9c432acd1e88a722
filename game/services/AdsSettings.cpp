/*
 * Reads the advertising part of the settings file into an AdsSettings and reports what is wrong
 * with it. Each identifier goes through readId, which looks up its key, tests the text against an
 * IdForm and either stores it or adds a problem line. Checking goes on after a bad entry, so one
 * run lists every faulty one, but a single problem is enough for read to return nullopt instead of
 * a half-filled object.
 */
#include "game/services/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace {

// The forms the ad network issues: publisher number, then '~' and the app number for an
// application, '/' and the unit number for an ad unit.
struct IdForm {
    char separator;
    const char* text;
};
const IdForm kAppId{'~', "ca-app-pub-<16 digits>~<10 digits>"};
const IdForm kAdUnit{'/', "ca-app-pub-<16 digits>/<10 digits>"};

bool digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool matches(const std::string& id, const IdForm& form) {
    const std::string prefix = "ca-app-pub-";
    // The length test comes first and keeps the later indexing in range. The prefix has 11
    // characters, so a valid id has 11 + 16 + 1 + 10 = 38, with the separator at index 27 and the
    // last ten digits from index 28.
    return id.size() == prefix.size() + 16 + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
           digits(id, prefix.size(), 16) && id[prefix.size() + 16] == form.separator &&
           digits(id, prefix.size() + 17, 10);
}

void readId(const nlohmann::json& doc, const char* key, const IdForm& form, const char* what,
            std::string& out, const std::string& file, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        problems.push_back(file + ": missing '" + key + "' (" + what + ")");
    } else if (!it->is_string() || !matches(it->get<std::string>(), form)) {
        problems.push_back(file + ": '" + key + "' is not " + what + " of the form " + form.text);
    } else {
        out = it->get<std::string>();
    }
}

}  // namespace

std::optional<AdsSettings> AdsSettings::read(const std::string& file,
                                             std::vector<std::string>& problems) {
    // The caller's list may already hold lines, so success is judged by growth, not emptiness:
    // with 2 lines on entry, 2 at the end still means success.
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
