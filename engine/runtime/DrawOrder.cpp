/*
 * Flattens the objects in the store into back-to-front lists and paints them. world() sorts
 * play-field visuals by plain keys, while ui() walks the object tree and gives each component the
 * clip set by its ancestors. draw() paints the world list up to the first overlay entry, then the
 * interface, then the rest of the world list. The lists hold bare pointers, so they are good only
 * while those components live.
 */
#include "engine/runtime/DrawOrder.h"

#include <algorithm>

#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/ObjectStore.h"

namespace eng {
namespace {
RectF intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    // Clamping to 0 turns rectangles that do not meet into an empty one instead of one with
    // negative size.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool sameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

int DrawOrder::sortKey(const GameObject& o) {
    for (auto& c : o.components())
        if (!c->removed() && c->isVisual()) return c->sortingOrder();
    return 0;
}

std::vector<DrawOrder::UiEntry> DrawOrder::ui() const {
    std::vector<UiEntry> out;
    std::vector<GameObject*> roots;
    for (auto* o : store_.objects())
        if (!o->parent() && o->space() == Space::Ui) roots.push_back(o);
    // Takes the list by value, so the caller's own order is untouched; equal keys keep that order.
    auto sorted = [](std::vector<GameObject*> v) {
        std::stable_sort(v.begin(), v.end(),
                         [](GameObject* a, GameObject* b) { return sortKey(*a) < sortKey(*b); });
        return v;
    };
    auto visit = [&](auto&& self, GameObject* o, bool clipped, RectF clip) -> void {
        if (!o->alive() || !o->activeSelf()) return;
        bool childClipped = clipped;
        RectF childClip = clip;
        for (auto& c : o->components()) {
            if (c->removed()) continue;
            // An object's own components get the clip from above; its own clipping reaches only
            // its children. With 0 to 100 from above and 50 to 150 here, children get 50 to 100.
            out.push_back({c.get(), clipped, clip});
            RectF r;
            if (c->isActiveAndEnabled() && c->clipsChildren(view_, r)) {
                if (childClipped) r = intersect(r, childClip);
                childClipped = true;
                childClip = r;
            }
        }
        for (auto* ch : sorted(o->children())) self(self, ch, childClipped, childClip);
    };
    for (auto* r : sorted(roots)) visit(visit, r, false, {});
    return out;
}

std::vector<Behaviour*> DrawOrder::world() const {
    struct Item {
        Behaviour* b;
        int order;
        float z;
        uint64_t id;
    };
    std::vector<Item> items;
    for (auto* b : store_.behaviours()) {
        if (!b->isVisual() || !b->isActiveAndEnabled() || b->object().space() != Space::World)
            continue;
        items.push_back({b, b->sortingOrder(), b->object().worldPosition().z, b->object().id()});
    }
    // Being stable, the sort keeps several visuals of one object in the order the store lists
    // them.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // larger z lies further back
        return a.id < b.id;
    });
    std::vector<Behaviour*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.b);
    return out;
}

void DrawOrder::draw(Renderer& r) const {
    std::vector<Behaviour*> field = world();
    // The list is sorted by order first, so everything from the first match on is overlay.
    auto overlay = std::find_if(field.begin(), field.end(),
                                [](Behaviour* b) { return b->sortingOrder() >= kOverlayOrder; });
    for (auto it = field.begin(); it != overlay; ++it) (*it)->draw(r, view_);
    bool clipOn = false;
    RectF current;
    for (auto& e : ui()) {
        if (!e.component->isVisual() || !e.component->isActiveAndEnabled()) continue;
        if (e.clipped != clipOn || (e.clipped && !sameRect(e.clip, current))) {
            r.setClip(e.clipped ? &e.clip : nullptr);
            clipOn = e.clipped;
            current = e.clip;
        }
        e.component->draw(r, view_);
    }
    // The last interface entry may have left a clip on, which would cut the overlay effects.
    r.setClip(nullptr);
    for (auto it = overlay; it != field.end(); ++it) (*it)->draw(r, view_);
}

}  // namespace eng
