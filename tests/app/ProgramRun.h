#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The quizzlo program run as a player or a script would run it.
struct ProgramRun {
    int code;  // exit status; 124 when it ran past its time
    std::string err, out;
};

inline std::string takeFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(file);
    return ss.str();
}

// `env` goes before the command ("QUIZZLO_ASSETS=/x"); a run that takes over a minute is stopped.
inline ProgramRun runQuizzlo(const std::string& args, const std::string& env = "") {
    std::string base =
        std::filesystem::temp_directory_path() / ("qz-run-" + std::to_string(::getpid()));
    std::string cmd = env + " timeout 60 " QZ_EMULATOR " " + std::string(QZ_BINARY) + " " + args +
                      " >" + base + ".out 2>" + base + ".err </dev/null";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, takeFile(base + ".err"),
            takeFile(base + ".out")};
}

// A folder of the test's own, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qz-app-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
