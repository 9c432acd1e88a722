#pragma once
#include <string>

// Thin POSIX helpers for files that must survive a crash or power loss at any instant. Every
// function that can fail returns false and puts the reason (with the path) in error.
namespace eng {

// Only a regular file is read: a pipe, a device or a folder under the name is NotRegular (with
// the reason in error), and opening it never waits.
enum class ReadStatus { Ok, Missing, Failed, NotRegular };
ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error);

// Removes whatever is under path (a link is removed, not followed) and creates a new file there
// for writing (and reading back, if asked). The descriptor, or -1 with the reason in error.
int createScratchFile(const std::string& path, std::string& error, bool readBack = false);

// Writes and fsyncs path as a new file (see createScratchFile); on failure the partial file is
// removed.
bool writeFileSynced(const std::string& path, const std::string& contents, std::string& error);

// Makes `to` another name for the file at `from`, and `to` is never absent meanwhile: the link
// goes in under a scratch name first and a rename swaps it in.
bool replaceWithLink(const std::string& from, const std::string& to, std::string& error);

bool renameFile(const std::string& from, const std::string& to, std::string& error);
bool syncDirectory(const std::string& dir, std::string& error);

// Gives path's contents a new name "<path>.damaged-<unix time>[-n]" that no earlier file holds,
// so nothing set aside is ever overwritten. With removeOriginal the file leaves its old name.
bool keepAside(const std::string& path, bool removeOriginal, std::string& asidePath,
               std::string& error);

// Probes by creating a file, which catches read-only mounts that permission bits do not show.
bool checkDirectoryWritable(const std::string& dir, std::string& error);

}  // namespace eng
