#pragma once
#include <string>

namespace eng {

// A sprite as loaded from assets/sprites: the file's bytes and its natural size (the SVG's
// width/height, or the PNG's pixels). The renderer rasterises it at the size it is drawn.
struct Sprite {
    std::string path;  // "ui/btnMusic"
    std::string file;  // full file path, for messages
    std::string data;  // raw file bytes
    bool svg = true;
    float width = 0, height = 0;
};

}  // namespace eng
