/*
 * Turns the arguments into a CommandLine in one pass from left to right, starting from the
 * struct's defaults. A flag sets its field directly or takes the next argument as its value, and
 * the first mistake ends the pass with a message in error and no result. A repeated flag
 * overwrites what it set before, so the last value counts.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// True only when strtoll reads the whole text without overflow: "12" passes, "12x" stops at the x
// and fails, and a number too big for long long sets errno. errno is cleared first because strtoll
// leaves it alone on success. A minus sign is accepted, so callers check the range themselves.
bool wholeNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: quizzlo [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--script "
           "FILE]\n"
           "               [--frames N] [--screenshot PNG] [--check-assets] [--check-levels]\n"
           "               [--dump-sounds DIR] [--from-notification] [--size WxH] [--profile]\n"
           "               [--make-loader-rasters DIR]";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not take it for a flag. Text beginning with
        // "--" counts as a missing value: "--scene --headless" reports that --scene needs one,
        // while "--seed -5" gets as far as the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--check-assets") {
            c.checkAssets = true;
        } else if (a == "--check-levels") {
            c.checkLevels = true;
        } else if (a == "--from-notification") {
            c.fromNotification = true;
        } else if (a == "--profile") {
            c.profile = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(c.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(c.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return std::nullopt;
        } else if (a == "--dump-sounds") {
            if (!value(c.dumpSounds)) return std::nullopt;
        } else if (a == "--make-loader-rasters") {
            if (!value(c.makeLoaderRasters)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!wholeNumber(v, n) || n < 0) {
                error = "--seed takes a whole number of 0 or more, got '" + v + "'";
                return std::nullopt;
            }
            c.seed = uint64_t(n);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!wholeNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of 0 or more, got '" + v + "'";
                return std::nullopt;
            }
            c.frames = long(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // "800x600" splits into 800 and 600; in "800x600x2" the height is "600x2", which
            // wholeNumber refuses. The bounds are tested on the long long values, before they are
            // narrowed to int.
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) ||
                !wholeNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT between 64 and 8192, got '" + v + "'";
                return std::nullopt;
            }
            c.width = int(w);
            c.height = int(h);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return c;
}
