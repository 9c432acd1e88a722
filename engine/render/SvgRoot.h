#pragma once
#include <string>

namespace eng {

// The root <svg> element of an SVG document, read and rewritten as text: enough to learn a
// sprite's natural size and to ask the rasteriser for any pixel size, squeezed or not.
struct SvgRoot {
    // The document's natural size: width/height of the root element, else its viewBox;
    // 0 x 0 when neither can be read.
    static void naturalSize(const std::string& svg, float& w, float& h);
    // The same drawing made exactly w x h pixels, stretched on one axis where the proportions
    // differ. The document is returned unchanged when it has no root element.
    static std::string sizedTo(const std::string& svg, int w, int h);
};

}  // namespace eng
