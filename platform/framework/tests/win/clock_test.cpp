// The clock's periodic timers: the manual clock fires them only as its time is advanced, the
// system's on the multimedia timer's thread. The manual clock's calendar moves with its time;
// a pause for input ends when a message arrives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "fw/clock.h"
#include "fw_test_support.h"

namespace {

struct Fired
{
    std::vector<std::string>* log;
    std::string name;
    fw::ManualClock* clock;
};

void LogFiring(void* user)
{
    Fired* f = static_cast<Fired*>(user);
    f->log->push_back(f->name + "@" + std::to_string(f->clock->Now()));
}

TEST(ManualClock, AdvanceFiresEachRunningTimerOncePerPeriodInOrderOfTime)
{
    fw::ManualClock clock(1000);
    std::vector<std::string> log;
    Fired a {&log, "a", &clock}, b {&log, "b", &clock}, c {&log, "c", &clock};
    const UINT ida = clock.StartPeriodic(30, LogFiring, &a);
    const UINT idb = clock.StartPeriodic(45, LogFiring, &b);
    const UINT idc = clock.StartPeriodic(10, LogFiring, &c);
    EXPECT_NE(ida, 0u);
    EXPECT_NE(idb, ida);
    EXPECT_EQ(clock.RunningPeriods(), (std::vector<DWORD> {30, 45, 10}));
    clock.StopPeriodic(idc);
    EXPECT_EQ(clock.RunningPeriods(), (std::vector<DWORD> {30, 45}));

    clock.Advance(29);
    EXPECT_TRUE(log.empty()) << "nothing is due before its first period ends";
    EXPECT_EQ(clock.Now(), 1029u);
    clock.Advance(71); // to 1100
    EXPECT_EQ(log, (std::vector<std::string> {"a@1030", "b@1045", "a@1060", "a@1090", "b@1090"}));
    EXPECT_EQ(clock.Now(), 1100u);

    // A pause moves the time but fires nothing; a stopped timer never fires again.
    log.clear();
    clock.Pause(20);
    EXPECT_TRUE(log.empty());
    clock.StopPeriodic(ida); // was due at 1120
    clock.StopPeriodic(0);
    clock.Advance(15);
    EXPECT_EQ(log, (std::vector<std::string> {"b@1135"}));
    clock.StopPeriodic(idb);
    clock.Advance(1000);
    EXPECT_EQ(log.size(), 1u) << "a stopped timer never fires";
    EXPECT_TRUE(clock.RunningPeriods().empty());
}

struct Counted
{
    std::atomic<int> calls {0};
    CEvent third {FALSE, TRUE}; // manual-reset, set at the third call
};

void CountCall(void* user)
{
    Counted* counted = static_cast<Counted*>(user);
    if (++counted->calls == 3)
        counted->third.SetEvent();
}

TEST(SystemClock, APeriodicTimerRunsUntilItIsStopped)
{
    fw::Clock& clock = fw::Clock::System();
    Counted counted;
    const UINT id = clock.StartPeriodic(5, CountCall, &counted);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(::WaitForSingleObject(counted.third, 5000), WAIT_OBJECT_0);
    clock.StopPeriodic(id);
    // Once stopped, its callback has returned and is not called again: the count stands
    // (and the object it counts in may go).
    const int calls = counted.calls;
    clock.StopPeriodic(0);
    EXPECT_EQ(counted.calls.load(), calls);
}

} // namespace

namespace {
std::string Text(const SYSTEMTIME& t)
{
    char sz[40];
    snprintf(sz, sizeof sz, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay,
             t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return sz;
}
} // namespace

TEST(ManualClock, TheCalendarMovesWithTheTime)
{
    fw::ManualClock clock(5000);
    EXPECT_EQ(Text(clock.LocalTime()), "2000-01-01 00:00:00.000");
    clock.Advance(1500);
    clock.Pause(250);
    EXPECT_EQ(Text(clock.LocalTime()), "2000-01-01 00:00:01.750");

    clock.SetLocalTime(SYSTEMTIME {2030, 12, 0, 31, 23, 59, 59, 500}); // New Year's Eve
    EXPECT_EQ(Text(clock.LocalTime()), "2030-12-31 23:59:59.500");
    clock.Advance(700);
    const SYSTEMTIME next = clock.LocalTime();
    EXPECT_EQ(Text(next), "2031-01-01 00:00:00.200");
    EXPECT_EQ(next.wDayOfWeek, 3); // a Wednesday
    EXPECT_EQ(clock.Now(), 5000u + 1750u + 700u) << "setting the calendar leaves the time";
}

TEST(ManualClock, APauseForInputMovesTheTimeAndIsRecorded)
{
    fw::ManualClock clock(100);
    clock.PauseForInput(40);
    EXPECT_EQ(clock.Now(), 140u);
    EXPECT_EQ(clock.Pauses(), (std::vector<DWORD> {40}));
}

TEST(SystemClock, APauseForInputEndsWhenAMessageArrives)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 7, 0, 0));
    const DWORD start = ::GetTickCount();
    fw::Clock::System().PauseForInput(60000);
    EXPECT_LT(::GetTickCount() - start, 30000u) << "the pause waited past the message";
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE))
        << "the message stays in the queue";
}
