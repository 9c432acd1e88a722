/*
 * Opens the managers' screen, leaves it and comes back, then compares what exists with what the
 * first start made. The pointers are read before the first move, so equality means the original
 * objects lived on. The fakes keep counting over the whole run, so any work done by a copy would
 * raise a total.
 */
#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/NotificationsManager.h"

namespace {

TEST(ManagersLifecycle, OneOfEachSurvivesScreensAndCopiesRemoveThemselves) {
    ServicesRun run;
    Driver& d = run.start();
    AdsManager* ads = AdsManager::Instance();
    FirebaseAnalyticManager* analytics = FirebaseAnalyticManager::instance;
    NotificationsManager* reminders = NotificationsManager::instance;
    ASSERT_TRUE(ads && analytics && reminders);

    d.open("Elsewhere");
    d.frames(2);
    d.open("Host");  // brings a copy of each
    d.frames(2);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(FirebaseAnalyticManager::instance, analytics);
    EXPECT_EQ(NotificationsManager::instance, reminders);
    int copies = 0;
    for (auto* o : d.engine().objects())
        if (o->alive() && o->name() == "AdsManager") ++copies;
    // Searching by name finds a surviving copy even though Instance() would still answer with the
    // original.
    EXPECT_EQ(copies, 1);

    // The copies started nothing: one start's worth of requests, checks and reminders.
    EXPECT_EQ(run.fakes.ads->initialized.size(), 1u);
    EXPECT_EQ(run.fakes.ads->interstitials.size(), 1u);
    EXPECT_EQ(run.fakes.ads->banners.size(), 1u);
    EXPECT_EQ(run.fakes.ads->rewarded.loads().size(), 1u);
    EXPECT_EQ(run.fakes.analytics->checks(), 1);
    // Four clearing and channel calls plus eight sends make the 12.
    EXPECT_EQ(run.fakes.notifications->calls.size(), 12u);
}

}  // namespace
