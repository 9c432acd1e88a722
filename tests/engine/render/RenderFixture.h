/*
 * Builds SVG sprites in memory and gives renderer tests an off-screen target whose pixels can be
 * read back. A test draws through r(), copies the target into a Snapshot and then asks for single
 * pixels or for the box around what was drawn. Log lines written meanwhile collect in logs_, so a
 * test can also count messages. The log sink is shared with the engine, so the fixture puts the
 * earlier one back when it ends.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"

namespace qztest {

using eng::Color;
using eng::RectF;

inline std::string svgDocument(int w, int h, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "'>" + body + "</svg>";
}

// The svg flag keeps its default here; the tests that load PNG data set it to false themselves.
inline eng::Sprite svgSprite(const std::string& name, int w, int h, const std::string& body) {
    eng::Sprite s;
    s.path = name;
    s.file = "/test/" + name + ".svg";
    s.data = svgDocument(w, h, body);
    s.width = float(w);
    s.height = float(h);
    return s;
}

// A square in one colour.
inline eng::Sprite solidSprite(const std::string& fill = "#ffffff") {
    return svgSprite("solid", 10, 10, "<rect width='10' height='10' fill='" + fill + "'/>");
}

// Red top half, blue bottom half: shows which way it was turned or flipped.
inline eng::Sprite halvesSprite() {
    return svgSprite("halves", 20, 20,
                     "<rect width='20' height='10' fill='#ff0000'/>"
                     "<rect y='10' width='20' height='10' fill='#0000ff'/>");
}

// Quadrants red, green / blue, yellow.
inline eng::Sprite quadsSprite() {
    return svgSprite("quads", 20, 20,
                     "<rect width='10' height='10' fill='#ff0000'/>"
                     "<rect x='10' width='10' height='10' fill='#00ff00'/>"
                     "<rect y='10' width='10' height='10' fill='#0000ff'/>"
                     "<rect x='10' y='10' width='10' height='10' fill='#ffff00'/>");
}

// The pixels of the target at one moment, with the box around what differs from a colour.
struct Snapshot {
    int w = 0, h = 0;
    std::vector<Color> pixels;
    // Rows lie one after another, so in a 160 wide shot (3, 2) is index 323. Coordinates are not
    // checked against w and h.
    Color at(int x, int y) const { return pixels[size_t(y * w + x)]; }

    struct Box {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
        bool empty() const { return x1 < x0; }
        int width() const { return x1 - x0 + 1; }
        int height() const { return y1 - y0 + 1; }
    };
    Box bounds(Color background) const {
        // Starts inside out, so the first differing pixel sets all four edges.
        Box b{w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!(at(x, y) == background)) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        // Returns the default box rather than {w, h, -1, -1}, so tests can compare an empty result
        // field by field with {}.
        if (b.x1 < 0) return Box{};
        return b;
    }
};

// Compares channel by channel: with tolerance 2, 126 matches 128 but 125 does not.
inline bool near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string str(Color c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

// A small off-screen target, and the log lines written while it lives.
class RenderTest : public ::testing::Test {
protected:
    static constexpr Color kBlack{0, 0, 0, 255};

    explicit RenderTest(int w = 160, int h = 120) : platform_(w, h) {
        // The sink holds this, so it must not outlive the fixture. It is set after platform_ is
        // built, so lines logged while building it are not in logs_.
        previousSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    ~RenderTest() override { eng::setLogSink(previousSink_); }

    eng::SdlRenderer& r() { return platform_.sdlRenderer(); }
    // Pushes pixels row by row, the order Snapshot::at() counts on.
    Snapshot snapshot() {
        Snapshot s;
        s.w = r().width();
        s.h = r().height();
        s.pixels.reserve(size_t(s.w * s.h));
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) s.pixels.push_back(r().readPixel(x, y));
        return s;
    }
    int logsContaining(const std::string& part) const {
        int n = 0;
        // Adds 0 or 1 per line, so a line holding the text twice counts once.
        for (const auto& l : logs_) n += l.find(part) != std::string::npos;
        return n;
    }

    eng::HeadlessPlatform platform_;
    std::vector<std::string> logs_;

private:
    eng::LogSink previousSink_;
};

}  // namespace qztest
