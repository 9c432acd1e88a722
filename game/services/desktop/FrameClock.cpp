/*
 * Adds the engine's unscaled seconds since construction to the wall time read then, so later
 * changes of the system clock do not show.
 */
#include "game/services/desktop/FrameClock.h"

#include "engine/runtime/Engine.h"

FrameClock::FrameClock(eng::Engine& engine)
    : engine_(engine),
      start_(std::chrono::system_clock::now()),
      startSeconds_(engine.time().unscaledNow) {}

DeviceClock::TimePoint FrameClock::now() const {
    double played = engine_.time().unscaledNow - startSeconds_;
    return start_ +
           std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(played));
}
