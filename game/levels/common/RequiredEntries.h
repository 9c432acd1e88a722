#pragma once
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"

// Refusals the tap puzzles share, reported under the context's current field: a puzzle that
// redraws an image or swaps in a sprite needs every one of them set in its screen.

template <class T>
void refuseUnsetEntries(const std::vector<T*>& list, const std::string& what,
                        eng::LoadContext& ctx) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) ctx.error(what + " " + std::to_string(i) + " is not set");
}

// The loader measures a list only when the screen gives one; one left out is empty.
template <class T>
void refuseMissingList(const std::vector<T>& list, size_t minLength, eng::LoadContext& ctx) {
    if (list.empty())
        ctx.error("needs at least " + std::to_string(minLength) + " entries, has none");
}

inline void refuseUnset(const void* value, const std::string& what, eng::LoadContext& ctx) {
    if (!value) ctx.error(what + " is not set");
}
