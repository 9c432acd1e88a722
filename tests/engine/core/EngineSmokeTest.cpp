/*
 * Opening a screen that does not exist must fail, record a load error and still leave an
 * ErrorMessage object to find.
 */
#include <gtest/gtest.h>

#include "support/Driver.h"

TEST(EngineSmoke, MissingScreenShowsTheErrorScreen) {
    Driver d;
    EXPECT_FALSE(d.open("NoSuchScreen"));
    ASSERT_FALSE(d.engine().loadErrors().empty());
    EXPECT_NE(d.find("ErrorMessage"), nullptr);
}
