#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One change to a screen file before a test opens it: a field of an object (component empty)
// or of one of its components. A null value removes the field.
struct Patch {
    std::string object, component, field;
    nlohmann::json value;
};

// Applies the patches to screen data; a patch naming an object or component the screen does not
// hold fails the test and returns false.
bool applyPatches(nlohmann::json& screen, const std::vector<Patch>& patches);

// Writes `file` with the patches applied as `name`.json into a fresh folder and returns the
// folder (to add as a screen folder), or an empty path when a patch did not apply.
std::filesystem::path writePatchedCopy(const std::string& file, const std::string& name,
                                       const std::vector<Patch>& patches);

// A new empty folder for patched copies, removed with the others when the test program ends
// (a screen may reopen itself, so copies live for the whole run).
std::filesystem::path freshCopyFolder();
