// Two minutes of Marquill.exe on air: the show prompted at the fastest speed and looping,
// captions on the serial line, the second screen, two stops and starts with the script
// edited and saved between them. Growth and ticks delivered are the bench's figures (an
// hour of the same run); here the run must go through, sampled, without a failure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MarquillSoak.h"

namespace {

TEST(MarquillSoak, TwoMinutesOnAirWithRestartsEditsAndSaves)
{
    SoakSettings settings;
    settings.seconds = 120;
    settings.sampleSeconds = 20;
    settings.restartSeconds = 40;
    CMarquillSoak soak(settings);
    const SoakResult result = soak.Run([](const SoakSample& s) {
        printf("%5.1f min: private %.1f MB, GDI %ld, USER %ld, handles %ld, ticks %ld of %.0f\n",
               s.minutes, s.measure.privateMB, s.measure.gdiObjects, s.measure.userObjects,
               s.measure.handles, s.ticksMoved, s.ticksDue);
        fflush(stdout);
    });
    ASSERT_EQ(result.error, "");
    EXPECT_GE(result.starts, 2);
    EXPECT_EQ(result.saves, result.starts);
    ASSERT_GE(result.samples.size(), 5u);
    bool sampledWhileRunning = false;
    for (const SoakSample& s : result.samples) {
        EXPECT_GT(s.measure.privateMB, 0);
        EXPECT_GT(s.measure.gdiObjects, 0);
        EXPECT_GT(s.measure.userObjects, 0);
        if (s.delivered >= 0) {
            sampledWhileRunning = true;
            EXPECT_GT(s.ticksMoved, 0);
        }
    }
    EXPECT_TRUE(sampledWhileRunning);
    // The captions went out on the serial line when the session has its stand-in.
    if (result.captionBytes >= 0) {
        EXPECT_GT(result.captionBytes, 0);
    }
}

} // namespace
