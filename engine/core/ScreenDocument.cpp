/*
 * Reads the top level of a screen or prefab file and returns its object list unbuilt, with a
 * screen's background and gravity when given. An unreadable file or a wrongly shaped object list
 * ends the read with one error. After that the loop carries on past a bad key, so one pass can
 * report several faults.
 */
#include "engine/core/ScreenDocument.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/Spelling.h"

namespace eng {

std::optional<ScreenDocument> ScreenDocument::read(ObjectHost& host, const std::string& file,
                                                   bool isPrefab, std::vector<LoadError>& errors) {
    // The caller's list may already hold errors, so only growth past this count fails the read.
    size_t before = errors.size();
    std::string error;
    auto doc = Resources::readJson(file, error);
    // The cut is capped at the message's length because substr throws on a start past the end.
    if (!doc) {
        // The reader's message starts with the file name, which the error already carries.
        errors.push_back({file, "", "", error.substr(std::min(error.size(), file.size() + 2))});
        return std::nullopt;
    }
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array() ||
        (isPrefab && (*doc)["objects"].size() != 1)) {
        errors.push_back({file, "", "objects",
                          isPrefab ? "a prefab holds exactly one root object under \"objects\""
                                   : "a screen holds a list under \"objects\""});
        return std::nullopt;
    }
    ScreenDocument out;
    LoadContext ctx(host, file, errors);
    for (auto& [k, v] : doc->items()) {
        LoadContext::At at(ctx, k);
        if (k == "objects" || k == "comment") continue;
        if (!isPrefab && k == "background") {
            Color c;
            if (FieldCodec<Color>::load(v, c, ctx)) out.background = c;
        } else if (!isPrefab && k == "gravity") {
            Vec2 g;
            if (FieldCodec<Vec2>::load(v, g, ctx)) out.gravity = g;
        } else {
            // In a prefab, background and gravity land here too, so neither is offered as a
            // suggestion.
            std::vector<std::string> keys = {"objects", "comment"};
            if (!isPrefab) keys.insert(keys.end(), {"background", "gravity"});
            ctx.error(unknownFieldMessage(k, closestName(k, keys)));
        }
    }
    if (errors.size() > before) return std::nullopt;
    out.objects = std::move((*doc)["objects"]);
    return out;
}

}  // namespace eng
