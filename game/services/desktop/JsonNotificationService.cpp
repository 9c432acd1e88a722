/*
 * Keeps the scheduled notifications as JSON entries in memory and mirrors them in a file that is
 * rewritten whole. The constructor loads the file, and a cancel or send changes the list and then
 * calls save(), which only notes the change while changes are held together. Channels are not
 * written out, so they have to be registered again in a new run before anything is sent. With an
 * empty file name the schedule lives in memory alone.
 */
#include "game/services/desktop/JsonNotificationService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"
#include "game/services/IsoLocalTime.h"
#include "game/services/desktop/ReplaceTextFile.h"

namespace {

// Ids are handed out as int, while nextId_ is 64 bits wide and can step one past this limit
// without overflowing.
constexpr int64_t kMaxId = std::numeric_limits<int32_t>::max();

bool isEntry(const nlohmann::ordered_json& e) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) return false;
    const auto& id = e["id"];
    // The parser stores non-negative integers as unsigned. Subtracting 1 lets one comparison
    // reject both ends: 0 wraps to the largest value, 2147483648 becomes kMaxId, while 2147483647
    // still passes. Negative ids fall to the signed test.
    if (id.is_number_unsigned() ? id.get<uint64_t>() - 1 >= uint64_t(kMaxId)
                                : id.get<int64_t>() < 1)
        return false;
    for (const char* key : {"channel", "title", "text", "small_icon", "large_icon", "fire_at"})
        if (!e.contains(key) || !e[key].is_string()) return false;
    if (!e.contains("color") || !e["color"].is_array() || e["color"].size() != 4) return false;
    return std::all_of(e["color"].begin(), e["color"].end(),
                       [](const nlohmann::ordered_json& c) { return c.is_number(); });
}

}  // namespace

JsonNotificationService::JsonNotificationService(std::string file, bool openedByNotification)
    : file_(std::move(file)), opened_(openedByNotification) {
    load();
}

JsonNotificationService::~JsonNotificationService() = default;

void JsonNotificationService::load() {
    if (file_.empty()) return;
    std::string contents, error;
    eng::ReadStatus status = eng::readWholeFile(file_, contents, error);
    if (status == eng::ReadStatus::Missing) return;
    if (status == eng::ReadStatus::Failed) {
        eng::log("Notifications: " + error);
        return;
    }
    std::optional<nlohmann::ordered_json> doc;
    if (status == eng::ReadStatus::Ok) doc = eng::parseOrderedJson(contents, error);
    // All or nothing: a single bad entry rejects the whole file, while an empty array is accepted.
    if (doc && doc->is_array() && std::all_of(doc->begin(), doc->end(), isEntry)) {
        for (auto& e : *doc) {
            scheduled_.push_back(e);
            // New ids continue above the highest one loaded: after 3 and 7 comes 8.
            nextId_ = std::max(nextId_, e["id"].get<int64_t>() + 1);
        }
        return;
    }
    const char* what = status == eng::ReadStatus::Ok ? "was damaged" : "was not a regular file";
    std::string aside;
    // If the file can't be moved away, load() returns without saving, so it doesn't overwrite the
    // contents itself.
    if (!eng::keepAside(file_, true, aside, error)) {
        eng::log("Notifications: " + file_ + " " + what + " and cannot be set aside: " + error);
        return;
    }
    eng::log("Notifications: " + file_ + " " + what + "; set aside as " + aside);
    save();
}

void JsonNotificationService::cancelAllScheduled() {
    scheduled_.clear();
    nextId_ = 1;
    save();
}

void JsonNotificationService::registerChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
}

int JsonNotificationService::send(const LocalNotification& n, const std::string& channelId) {
    // Ids start at 1, so 0 can only mean that nothing was scheduled.
    if (!channels_.count(channelId)) {
        eng::log("Notifications: no channel '" + channelId + "'; the notification is dropped");
        return 0;
    }
    int id = freshId();
    // Floats widened as they are print as 0.9399999976158142; three places say what was meant.
    nlohmann::ordered_json color = nlohmann::ordered_json::array();
    for (float c : n.color) color.push_back(std::round(double(c) * 1000) / 1000);
    scheduled_.push_back({{"id", id},
                          {"channel", channelId},
                          {"title", n.title},
                          {"text", n.text},
                          {"small_icon", n.smallIcon},
                          {"large_icon", n.largeIcon},
                          {"color", color},
                          {"fire_at", isoLocalTime(n.fireTime)}});
    save();
    return id;
}

int JsonNotificationService::freshId() {
    // Once past the limit, nextId_ stays there until cancelAllScheduled() resets it, and each call
    // searches instead: with 1, 2 and 4 held, it returns 3.
    if (nextId_ <= kMaxId) return int(nextId_++);
    // Every id up to the largest was handed out: take the lowest one no reminder holds now.
    for (int id = 1;; ++id)
        if (std::none_of(scheduled_.begin(), scheduled_.end(),
                         [id](const nlohmann::ordered_json& e) { return e["id"] == id; }))
            return id;
}

void JsonNotificationService::endChanges() {
    // Only the outermost end writes, and only if something changed: a cancel and eight sends
    // inside one hold cost one write. An end without a begin does nothing.
    if (holding_ > 0 && --holding_ == 0 && unsaved_) save();
}

void JsonNotificationService::save() {
    if (file_.empty()) return;
    if (holding_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    std::string error;
    // One reminder a line: short enough to read, and a diff shows which one changed.
    std::string text = "[";
    for (size_t i = 0; i < scheduled_.size(); ++i)
        text += (i ? ",\n  " : "\n  ") + scheduled_[i].dump();
    text += scheduled_.empty() ? "]\n" : "\n]\n";
    // A failure is logged once, not at each later save; a successful write arms the message again.
    // The list in memory stays intact, so the next change tries to write all of it.
    if (replaceTextFile(file_, text, error)) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        eng::log("Notifications: the schedule is kept in memory only: " + error);
    }
}
