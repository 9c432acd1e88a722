// qz_manpage README TEMPLATE OUT VERSION DATE: writes the manual page made from the README.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/manpage/ManPage.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "qz_manpage: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return fail("usage: qz_manpage README TEMPLATE OUT VERSION DATE");
    std::string readme, pageTemplate, error;
    if (!readFile(argv[1], readme)) return fail(std::string("cannot read ") + argv[1]);
    if (!readFile(argv[2], pageTemplate)) return fail(std::string("cannot read ") + argv[2]);
    auto page = manpage::fill(pageTemplate, readme, {argv[4], argv[5]}, error);
    if (!page) return fail(std::string(argv[1]) + ": " + error);
    // Written aside and renamed, so a failed run never leaves a page that looks made.
    std::string out = argv[3], partial = out + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << *page;
        if (!file.flush()) return fail("cannot write " + partial);
    }
    std::error_code ec;
    std::filesystem::rename(partial, out, ec);
    if (ec) return fail("cannot write " + out + ": " + ec.message());
    return 0;
}
