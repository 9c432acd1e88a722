/*
 * Reads typed, range-checked values out of one JSON object and turns mistakes into a RecipeError
 * that names the field's path. The readers fetch their value through `child`, which also records
 * the key as known. `finish` rejects the keys that were never asked for, so it has to come after
 * all the reads. Fallbacks for absent keys are returned as given, without a range check.
 */
#include "engine/audio/RecipeFields.h"

#include <sstream>

#include "engine/audio/NoteSequence.h"
#include "engine/audio/RecipeError.h"

namespace eng {
namespace {
std::string range(double lo, double hi) {
    std::ostringstream s;
    s << "between " << lo << " and " << hi;
    return s.str();
}
}  // namespace

RecipeFields::RecipeFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw RecipeError(path_, "expected an object");
}

std::string RecipeFields::pathOf(const std::string& key) const {
    // Key "env" under "parts[2]" gives "parts[2].env"; with an empty path the key stands alone.
    return path_.empty() ? key : path_ + "." + key;
}

void RecipeFields::fail(const std::string& key, const std::string& problem) const {
    // An empty key puts the blame on the object itself.
    throw RecipeError(key.empty() ? path_ : pathOf(key), problem);
}

const nlohmann::json* RecipeFields::child(const std::string& key) {
    // Recorded even if absent. A key holding JSON null counts as present, so the readers refuse it
    // instead of using the fallback.
    read_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// `where` is a full path, not a key, because curve points have paths of their own. With `notes`,
// text is a pitch and a number is taken as it is: "60" becomes MIDI 60, about 261.6 Hz, while 60
// stays 60. Limits apply after the conversion, so they are in hertz there.
double RecipeFields::value(const nlohmann::json& v, const std::string& where, double lo, double hi,
                           bool notes) const {
    double x = 0;
    if (v.is_number()) {
        x = v.get<double>();
    } else if (notes && v.is_string()) {
        auto midi = NoteSequence::midiOf(v.get<std::string>());
        if (!midi) throw RecipeError(where, "\"" + v.get<std::string>() + "\" is not a note name");
        x = NoteSequence::hzOf(*midi);
    } else {
        throw RecipeError(where, notes ? "expected a number or a note name" : "expected a number");
    }
    // Written as a negated test so that NaN fails too.
    if (!(x >= lo && x <= hi)) throw RecipeError(where, "must be " + range(lo, hi));
    return x;
}

double RecipeFields::number(const std::string& key, double fallback, double lo, double hi) {
    const nlohmann::json* v = child(key);
    return v ? value(*v, pathOf(key), lo, hi, false) : fallback;
}

int RecipeFields::integer(const std::string& key, int fallback, int lo, int hi) {
    const nlohmann::json* v = child(key);
    if (!v) return fallback;
    // A number written as 3.0 is refused as well, since the parser stores it as floating point.
    if (!v->is_number_integer()) fail(key, "expected a whole number");
    // Compared before narrowing to int, so 5000000000 is refused rather than wrapping into the
    // range.
    long long x = v->get<long long>();
    if (x < lo || x > hi) fail(key, "must be " + range(lo, hi));
    return int(x);
}

bool RecipeFields::flag(const std::string& key, bool fallback) {
    const nlohmann::json* v = child(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "expected true or false");
    return v->get<bool>();
}

std::string RecipeFields::text(const std::string& key, const std::string& fallback) {
    const nlohmann::json* v = child(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(key, "expected a string");
    return v->get<std::string>();
}

// Returns a position in `choices`, so their order must match what the caller makes of the number.
// Case matters. The list for the message grows during the search and is complete once nothing has
// matched.
int RecipeFields::choice(const std::string& key, int fallback,
                         std::initializer_list<const char*> choices) {
    const nlohmann::json* v = child(key);
    if (!v) return fallback;
    std::string list;
    int i = 0;
    for (const char* c : choices) {
        if (v->is_string() && v->get<std::string>() == c) return i;
        list += (i++ ? ", " : "") + std::string(c);
    }
    fail(key, "expected one of " + list);
}

Curve RecipeFields::curve(const std::string& key, double fallback, double lo, double hi,
                          Curve::Glide glide, bool notes) {
    const nlohmann::json* v = child(key);
    if (!v) return Curve(fallback);
    std::string where = pathOf(key);
    // A bare value makes a constant curve, for which `glide` plays no part.
    if (!v->is_array()) return Curve(value(*v, where, lo, hi, notes));
    if (v->empty()) fail(key, "expected at least one [seconds, value] point");
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < v->size(); ++i) {
        const auto& p = (*v)[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2) throw RecipeError(at, "expected [seconds, value]");
        double t = value(p[0], at, 0.0, 3600.0, false);
        // Equal times are allowed; only a step back in time is refused.
        if (!points.empty() && t < points.back().first) {
            throw RecipeError(at, "points must be in time order");
        }
        points.push_back({t, value(p[1], at, lo, hi, notes)});
    }
    return Curve(std::move(points), glide);
}

// A misspelt key such as "atack" is reported here instead of quietly leaving the fallback in
// force. Only this object's own keys are checked, not those of objects nested in it.
void RecipeFields::finish() const {
    for (const auto& item : object_.items()) {
        if (!read_.count(item.key())) throw RecipeError(pathOf(item.key()), "unknown field");
    }
}

}  // namespace eng
