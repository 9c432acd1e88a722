#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/LevelRun.h"

// A level screen broken one way: it must not load, and its error must point at the fault.
struct Refusal {
    const char* name;
    const char* scene;
    std::vector<Patch> patches;
    const char* object;  // where the error must point
    const char* field;
    const char* says;  // part of the message
};

inline void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// The unpatched screen loads; the patched one does not and reports the fault where it lies.
inline void expectRefused(const Refusal& r) {
    Driver d;
    ASSERT_TRUE(sequences::openPatched(d, r.scene, {})) << d.loadErrorText();
    EXPECT_FALSE(sequences::openPatched(d, r.scene, r.patches));
    EXPECT_TRUE(d.loadErrorAt(r.object, r.field, r.says))
        << "expected '" << r.says << "' at " << r.object << "." << r.field << "; got:\n"
        << d.loadErrorText();
}

// A button bound to one handler call.
inline Patch pressBinding(const char* button, const char* target, const char* call, int arg) {
    return {button, "Button", "onClick",
            nlohmann::json::array({{{"target", target}, {"call", call}, {"arg", arg}}})};
}

// prefix0 .. prefix(n-1)
inline nlohmann::json numberedNames(const std::string& prefix, int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back(prefix + std::to_string(i));
    return list;
}

inline std::string refusalName(const ::testing::TestParamInfo<Refusal>& info) {
    return info.param.name;
}
