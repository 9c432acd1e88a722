/*
 * Finds the first svg start tag by plain text search and reads or rewrites its attributes, without
 * parsing the document as XML. Both public functions work on a copy of the tag; sizedTo() edits
 * that copy and splices it between the unchanged text before and after it. Positions travel as
 * half-open spans, where a default Span means nothing was found.
 */
#include "engine/render/SvgRoot.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

struct Span {
    size_t begin = std::string::npos, end = std::string::npos;  // [begin, end)
    bool found() const { return begin != std::string::npos; }
};

// Where the root element's text lies, from "<svg" to just before its closing '>'.
Span rootTag(const std::string& svg) {
    size_t open = svg.find("<svg");
    // Passes over longer names such as "<svgfoo": whitespace or '>' must follow the name.
    while (open != std::string::npos && open + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[open + 4])) && svg[open + 4] != '>')
        open = svg.find("<svg", open + 1);
    if (open == std::string::npos) return {};
    size_t close = svg.find('>', open);
    if (close == std::string::npos) return {};
    // Leaves the '/' of a self-closing tag outside the span, so attributes appended later land
    // before it.
    if (close > open && svg[close - 1] == '/') --close;
    return {open, close};
}

// The whole `name="value"` of an attribute within tag, or not found.
Span attributeSpan(const std::string& tag, const std::string& name, std::string* value) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // The name needs whitespace before it, so a search for width passes over stroke-width="2"
        // and goes on to width="64".
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!startsWord || eq == std::string::npos || tag[eq] != '=') continue;
        size_t q = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (q == std::string::npos || (tag[q] != '"' && tag[q] != '\'')) continue;
        size_t close = tag.find(tag[q], q + 1);
        if (close == std::string::npos) return {};
        if (value) *value = tag.substr(q + 1, close - q - 1);
        return {at, close + 1};
    }
    return {};
}

std::string attribute(const std::string& tag, const std::string& name) {
    std::string value;
    attributeSpan(tag, name, &value);
    return value;
}

}  // namespace

void SvgRoot::naturalSize(const std::string& svg, float& w, float& h) {
    w = h = 0;
    Span root = rootTag(svg);
    if (!root.found()) return;
    std::string tag = svg.substr(root.begin, root.end - root.begin);
    std::string sw = attribute(tag, "width"), sh = attribute(tag, "height");
    if (!sw.empty() && !sh.empty()) {
        // strtof stops at the first character that cannot belong to the number, so "64px" gives
        // 64.
        w = std::strtof(sw.c_str(), nullptr);
        h = std::strtof(sh.c_str(), nullptr);
    }
    if (w > 0 && h > 0) return;
    std::istringstream vb(attribute(tag, "viewBox"));
    float x = 0, y = 0;
    w = h = 0;
    // A viewBox of "0 0 64 32" gives 64 x 32; fewer than four readable numbers give 0 x 0.
    if (!(vb >> x >> y >> w >> h)) w = h = 0;
}

std::string SvgRoot::sizedTo(const std::string& svg, int w, int h) {
    Span root = rootTag(svg);
    if (!root.found()) return svg;
    std::string tag = svg.substr(root.begin, root.end - root.begin);
    // Without a viewBox the drawing's own units are its natural size; the new size needs one
    // to scale into.
    std::string viewBox;
    if (attribute(tag, "viewBox").empty()) {
        float nw = 0, nh = 0;
        naturalSize(svg, nw, nh);
        if (nw > 0 && nh > 0) {
            std::ostringstream vb;
            vb << " viewBox='0 0 " << nw << ' ' << nh << "'";
            viewBox = vb.str();
        }
    }
    // The old attributes go first, since XML allows a name only once in a tag. Each span is looked
    // up afresh because an erase shifts the text after it.
    for (const char* name : {"width", "height", "preserveAspectRatio"}) {
        Span a = attributeSpan(tag, name, nullptr);
        if (a.found()) tag.erase(a.begin, a.end - a.begin);
    }
    std::string sized = tag + " width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                        "' preserveAspectRatio='none'" + viewBox;
    return svg.substr(0, root.begin) + sized + svg.substr(root.end);
}

}  // namespace eng
