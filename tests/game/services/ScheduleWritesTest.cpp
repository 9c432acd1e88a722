#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DataDir.h"
#include "support/Kit.h"

// Every fsync of the program is counted by the file it makes durable, then passed on.
namespace {
std::atomic<int> gScheduleSyncs{0};
}  // namespace
extern "C" int fsync(int fd) {
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (!ec && target.filename() == "notifications.json.tmp") ++gScheduleSyncs;
    return int(::syscall(SYS_fsync, fd));
}

namespace {

// A start throws the old reminders away and schedules eight: one durable write of the file
// holding the eight, not one for each change.
TEST(ScheduleWrites, AStartWritesTheEightRemindersOnce) {
    DataDir dir;
    DriverOptions o = inFolder(dir);
    o.desktopServices = true;
    for (bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart ? "first start" : "a later start");
        gScheduleSyncs = 0;
        {
            Driver d(o);
            ASSERT_TRUE(startToMap(d));
            d.seconds(1);
        }
        EXPECT_EQ(gScheduleSyncs.load(), 1);
        auto schedule = nlohmann::json::parse(dir.read("notifications.json"));
        EXPECT_EQ(schedule.size(), 8u) << schedule.dump();
    }
}

}  // namespace
