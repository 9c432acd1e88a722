#pragma once

namespace eng {
class ClassRegistry;
// Registers the engine's own components (images, labels, bodies, ...) under their screen names.
void registerEngineClasses(ClassRegistry& registry);
}  // namespace eng
