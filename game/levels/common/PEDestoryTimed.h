#pragma once
#include "engine/core/Behaviour.h"

// Effect prefabs carry it as a marker; their particle emitter already removes the object when
// it is done, so there is nothing left for it to do.
class PEDestoryTimed : public eng::Behaviour {};
