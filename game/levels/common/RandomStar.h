#pragma once

// A touch burst at a random whole-number spot of the play field (x -6..5, y -4..3), for
// screens that bind it to an animation event or a control.
void bornRandomStar();
