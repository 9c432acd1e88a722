#pragma once
#include <string>
#include <vector>

namespace eng {
class GameObject;
class LoadContext;
}  // namespace eng

// Refusals that several building blocks share, so a broken screen says which field is wrong
// instead of failing quietly while it is played.

// Reports each entry of `values` outside lo..hi under the context's current field.
void refuseEntriesOutside(const std::vector<int>& values, int lo, int hi, const std::string& what,
                          eng::LoadContext& ctx);

// Reports an object that nothing can touch: no touchable collider, touch area, button or
// raycast image.
void refuseWithoutTouchArea(const eng::GameObject& object, eng::LoadContext& ctx);

// Reports, under `field`, an object whose behaviour moves it through a body it does not have.
void refuseWithoutBody(const eng::GameObject& object, const std::string& field,
                       eng::LoadContext& ctx);
