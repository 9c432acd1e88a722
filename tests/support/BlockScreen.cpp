/*
 * Points a driver at the fixtures root, leaving sounds at their default.
 */
#include "support/BlockScreen.h"

DriverOptions blockOptions(int width, int height) {
    DriverOptions o;
    o.sceneDirs = {QZ_TEST_FIXTURES};
    o.width = width;
    o.height = height;
    return o;
}
