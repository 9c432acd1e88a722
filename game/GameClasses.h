#pragma once

namespace eng {
class ClassRegistry;
}

// The one list of the game's behaviour classes, by the names screen files use.
void registerGameClasses(eng::ClassRegistry& registry);
