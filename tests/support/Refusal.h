#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/ScreenPatch.h"

// One row of a refusal table: a screen that loads as it stands, the change that breaks it, and
// the one error that must say so.
struct Refusal {
    const char* name;
    std::string scene;
    std::vector<Patch> patches;
    const char* object;  // where the error must point
    const char* field;
    const char* says;  // part of the message
};

inline void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

// The unpatched screen opens; the patched one does not, with exactly one error, at the row's
// object and field, saying what the row says.
void expectRefusedOnce(const Refusal& r, DriverOptions options = {});

// The name gtest gives the row's test.
struct RefusalName {
    std::string operator()(const testing::TestParamInfo<Refusal>& info) const {
        return info.param.name;
    }
};

// A button of the screen bound to call `call` on `target` with `arg`.
Patch binding(const char* button, const char* target, const char* call, int arg);
// The names prefix0 .. prefix(n-1), as a list field gives them.
nlohmann::json names(const char* prefix, int n);
