/*
 * Ties the required load field timeExits to mSecondsLeft, which the removal counts from.
 */
#include "game/levels/taps/GS15_Destroy.h"

void GS15_Destroy::describe(eng::ClassBuilder<GS15_Destroy>& c) {
    c.field("timeExits", &GS15_Destroy::mSecondsLeft).required();
}
