/*
 * Draws text in a box centred on the object. draw() finds the box on the target and the pixels per
 * local unit, and style() uses that factor to turn the label's fields, and those of an Outline on
 * the same object, into what the renderer takes.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Outline.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void Label::describe(ClassBuilder<Label>& c) {
    c.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("bold", &Label::bold)
        .field("color", &Label::color)
        .field("align", &Label::align)
        .field("valign", &Label::valign)
        .field("wrap", &Label::wrap)
        .field("size", &Label::size)
        .field("order", &Label::order)
        .validate([](Label& l, LoadContext& ctx) {
            // True when the value is none of the accepted words; the match is exact, so "Left" is
            // refused.
            auto bad = [&](const std::string& v, std::initializer_list<const char*> ok) {
                for (const char* o : ok)
                    if (v == o) return false;
                return true;
            };
            if (bad(l.align, {"left", "center", "right"})) {
                LoadContext::At at(ctx, "align");
                ctx.error("expected left, center or right");
            }
            if (bad(l.valign, {"top", "middle", "bottom"})) {
                LoadContext::At at(ctx, "valign");
                ctx.error("expected top, middle or bottom");
            }
        });
}

TextStyle Label::style(float unitPixels) const {
    TextStyle s;
    s.bold = bold;
    s.size = fontSize * unitPixels;
    s.color = color;
    // A word other than left or right centres the text, so a bad value set from code still gives a
    // valid style.
    s.align = align == "left"    ? TextStyle::Align::Left
              : align == "right" ? TextStyle::Align::Right
                                 : TextStyle::Align::Center;
    s.valign = valign == "top"      ? TextStyle::VAlign::Top
               : valign == "bottom" ? TextStyle::VAlign::Bottom
                                    : TextStyle::VAlign::Middle;
    s.wrap = wrap;
    // Looked up on each call, so turning the outline on or off shows at the next draw.
    if (auto* o = object().get<Outline>(); o && o->isActiveAndEnabled()) {
        s.outline = o->color;
        s.outlineWidth = o->width * unitPixels;
    }
    return s;
}

void Label::draw(Renderer& r, const View& v) {
    if (text.empty() || color.a == 0) return;
    ScreenQuad q = screenQuad(object(), size, v);
    // Skips text less than one target pixel high, which includes a label scaled to zero height.
    if (q.unitPixels * fontSize < 1) return;
    r.drawText(text, style(q.unitPixels), q.rect, q.angle);
}

}  // namespace eng
