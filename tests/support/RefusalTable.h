#pragma once
// The refusal table of a folder of level tests: include this in one test file of the folder's
// program and instantiate `Refusals` with the folder's rows.
#include <gtest/gtest.h>

#include "support/Refusal.h"

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, TheScreenDoesNotLoadAndOneErrorNamesTheField) {
    expectRefusedOnce(GetParam());
}
