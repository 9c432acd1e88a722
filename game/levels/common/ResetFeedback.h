#pragma once

namespace eng {
class GameObject;
}

// A short shake and red flash of what a wrong entry just reset, so a reset never happens in
// silence. It only moves and tints: the puzzle's rules, data and sounds are untouched, moves and
// colour changes the puzzle makes meanwhile are kept, and it runs on real time, so it plays while
// the game is paused or won. Calling it again while it plays starts it over; it ends with the
// object if the object is removed first.
void showResetFeedback(eng::GameObject& what);
