#pragma once
#include "engine/core/LoadContext.h"

namespace eng {

// Two objects of one name in one scope (a screen, or one copy of a prefab) make a reference by
// that name point at whichever comes first: each pair is a load error naming both by their
// place. Controls may share a name, and so may what they hold: a control carries the name of
// the handler it is bound to, and two controls can be bound to one handler (an earning button
// on each of two panels).
void reportDuplicateNames(const NameScope& scope, LoadContext& ctx);

}  // namespace eng
