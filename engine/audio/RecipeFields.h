#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/Curve.h"

namespace eng {

// Reads the fields of one JSON object of a recipe, checking types and ranges, and throws a
// RecipeError naming the field at the first problem. Any field left unread at finish() is an
// error too: a misspelt field would otherwise be silently ignored and the sound be wrong.
class RecipeFields {
public:
    RecipeFields(const nlohmann::json& object, std::string path);

    bool has(const std::string& key) const { return object_.contains(key); }
    double number(const std::string& key, double fallback, double lo, double hi);
    int integer(const std::string& key, int fallback, int lo, int hi);
    bool flag(const std::string& key, bool fallback);
    std::string text(const std::string& key, const std::string& fallback);
    // Index of the value among `choices`.
    int choice(const std::string& key, int fallback, std::initializer_list<const char*> choices);
    // A number, or breakpoints [[seconds, value], ...] in time order. With `notes` a value may
    // also be a note name ("A4") standing for its frequency.
    Curve curve(const std::string& key, double fallback, double lo, double hi, Curve::Glide glide,
                bool notes = false);
    // The raw child, marked as read; nullptr when absent.
    const nlohmann::json* child(const std::string& key);

    std::string pathOf(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    void finish() const;

private:
    double value(const nlohmann::json& v, const std::string& where, double lo, double hi,
                 bool notes) const;

    const nlohmann::json& object_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace eng
