/*
 * Checks that one change turns a loading screen into one that is refused with a single error, and
 * builds the JSON values such changes need.
 */
#include "support/Refusal.h"

#include <gtest/gtest.h>

#include "support/Kit.h"

void expectRefusedOnce(const Refusal& r, DriverOptions options) {
    Driver d(std::move(options));
    // The plain screen goes first, because a patched copy stays among this driver's screen folders
    // once added.
    ASSERT_TRUE(openPatched(d, r.scene, {})) << "the unpatched screen loads:\n"
                                             << d.loadErrorText();
    EXPECT_FALSE(openPatched(d, r.scene, r.patches)) << "the broken screen loaded";
    EXPECT_TRUE(d.loadErrorAt(r.object, r.field, r.says))
        << "expected an error at '" << r.object << "', field '" << r.field << "' saying '" << r.says
        << "'; got:\n"
        << d.loadErrorText();
    EXPECT_EQ(d.loadErrorCount(r.object, r.field), 1) << d.loadErrorText();
    // Counts errors anywhere on the screen, so a second one at another object fails the row too.
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << "one fault, one error; got:\n"
                                                  << d.loadErrorText();
}

// The patch replaces the whole onClick list, leaving this call as its single entry.
Patch binding(const char* button, const char* target, const char* call, int arg) {
    return {button, "Button", "onClick",
            nlohmann::json::array({{{"target", target}, {"call", call}, {"arg", arg}}})};
}

// With n at 0 this is an empty array, not null, so a patch sets the field instead of erasing it.
nlohmann::json names(const char* prefix, int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back(prefix + std::to_string(i));
    return list;
}
