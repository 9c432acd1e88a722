#pragma once
#include <string>

// Puts `contents` under `path` through a scratch file and a rename, so a crash or a full disk
// leaves either the old file or the new one, never half of one. False with the reason.
bool replaceTextFile(const std::string& path, const std::string& contents, std::string& error);
