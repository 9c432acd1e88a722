#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Behaviour;
class GameObject;
class ObjectStore;
class Renderer;
struct View;

// The order things are drawn in, which is also the order touches see them, back to front: the
// play field by sorting order, then depth, then age; the interface as a tree, siblings by
// sorting order, each child clipped by any view around it; then play-field effects on top.
class DrawOrder {
public:
    // Play-field visuals at this sorting order or above are drawn over the interface.
    static constexpr int kOverlayOrder = 1000;

    struct UiEntry {
        Behaviour* component;
        bool clipped;
        RectF clip;  // target pixels
    };

    DrawOrder(const ObjectStore& store, const View& view) : store_(store), view_(view) {}

    // Every live component of the interface tree, visual or not, back to front.
    std::vector<UiEntry> ui() const;
    // The active visuals of the play field, back to front.
    std::vector<Behaviour*> world() const;
    void draw(Renderer& r) const;

    // The sorting order of an object's first visual component.
    static int sortKey(const GameObject& o);

private:
    const ObjectStore& store_;
    const View& view_;
};

}  // namespace eng
