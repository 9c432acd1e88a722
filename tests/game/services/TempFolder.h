/*
 * Makes a separate folder under the system's temp directory for each object and deletes it with
 * its contents when the object goes.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A folder of files a test writes, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel test programs apart and the counter keeps folders within
        // one apart: the third folder of process 500 ends in "-500-2".
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("qz-services-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() { std::filesystem::remove_all(dir_); }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return path(name);
    }
    std::string read(const std::string& name) const {
        // A file that cannot be opened reads as "".
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The file set aside under name's "<name>.damaged-..." form, or "" when there is none.
    std::string asideOf(const std::string& name) const {
        // rfind with position 0 tests only for a prefix.
        for (auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind(name + ".damaged-", 0) == 0)
                return e.path().string();
        return "";
    }

private:
    std::filesystem::path dir_;
};
