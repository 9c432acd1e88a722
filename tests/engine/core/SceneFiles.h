/*
 * Gives each instance its own temporary folder, named from the process id and a running number, so
 * parallel test processes and several instances in one process do not share files.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

// A folder of screen files written by a test, removed afterwards.
class SceneFiles {
public:
    SceneFiles() {
        dir_ = std::filesystem::temp_directory_path() /
               ("qz-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
    }
    ~SceneFiles() { std::filesystem::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }
    std::string write(const std::string& name, const std::string& text) const {
        auto path = dir_ / (name + ".json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};
