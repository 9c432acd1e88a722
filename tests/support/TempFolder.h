#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

// A folder of files one test writes, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "qz-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    // Returns the file's path.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
        return path(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Fails the calling test when the file is missing or is not JSON.
    nlohmann::json readJson(const std::string& name) const {
        auto doc = nlohmann::json::parse(read(name), nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON:\n" << read(name);
        return doc;
    }
    // The names of the files in the folder, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // The names of the files set aside as damaged ("<name>.damaged-..."), of `name` alone when
    // it is given, in order.
    std::vector<std::string> setAside(const std::string& name = "") const {
        std::vector<std::string> found;
        for (const auto& n : names())
            if (name.empty() ? n.find(".damaged-") != std::string::npos
                             : n.rfind(name + ".damaged-", 0) == 0)
                found.push_back(n);
        return found;
    }
    std::vector<std::string> setAsideContents() const {
        std::vector<std::string> contents;
        for (const auto& n : setAside()) contents.push_back(read(n));
        return contents;
    }

private:
    std::filesystem::path dir_;
};
