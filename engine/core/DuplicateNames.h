#pragma once
#include <vector>

#include "engine/core/LoadContext.h"

namespace eng {

// Two objects of one name in one scope (a screen, or one copy of a prefab) make a reference by
// that name point at whichever comes first: each pair is a load error naming both by their
// place. Controls may share a name, and so may the parts of two of them: a control carries the
// name of the handler it is bound to, and two controls can be bound to one handler (an earning
// button on each of two panels).
// `named` holds the objects named in the scope: its own, and the roots of the prefab copies
// placed in it, which a reference from the scope reaches too.
void reportDuplicateNames(const std::vector<GameObject*>& named, LoadContext& ctx);

}  // namespace eng
