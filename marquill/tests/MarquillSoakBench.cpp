// An hour of Marquill.exe on air (the minutes are the first argument): prints every
// minute's sample, then each measure's slope per hour after the first five minutes and
// the lowest share of ticks delivered.
#include <cstdio>
#include <cstdlib>

#include "MarquillSoak.h"

// Runs the soak for the minutes in the first argument (60 when it is absent) and the restart
// interval in the second (180 s when it is absent), prints each sample as the run takes it, then
// the counts, how each measure was taken, each measure's least-squares slope per hour from minute
// five on and the lowest share of ticks delivered, and exits with 1 when the run stopped early.
int main(int argc, char** argv)
{
    SoakSettings settings;
    // Minutes become whole seconds: "1.5" gives 90 s, and an argument atof cannot read gives 0 s.
    settings.seconds = (DWORD)((argc > 1 ? atof(argv[1]) : 60.0) * 60.0);
    settings.sampleSeconds = 60;
    settings.restartSeconds = argc > 2 ? (DWORD)atoi(argv[2]) : 180;
    printf("soak: %lu s, a sample every %lu s, a restart every %lu s, %d scripts\n",
           (unsigned long)settings.seconds, (unsigned long)settings.sampleSeconds,
           (unsigned long)settings.restartSeconds, settings.scripts);
    fflush(stdout);
    CMarquillSoak soak(settings);
    // A negative share means no prompter ran; otherwise to_string's six decimals are cut to five
    // characters, so 0.987654 becomes "98.765400" and prints "98.76 %". The temporary string lives
    // until printf returns, so its c_str stays valid.
    const SoakResult result = soak.Run([](const SoakSample& s) {
        printf("%5.1f min: private %8.1f MB  GDI %6ld  USER %5ld  handles %5ld  ticks %7ld of "
               "%7.0f (%s)\n",
               s.minutes, s.measure.privateMB, s.measure.gdiObjects, s.measure.userObjects,
               s.measure.handles, s.ticksMoved, s.ticksDue,
               s.delivered < 0 ? "not prompting"
                               : (std::to_string(s.delivered * 100.0).substr(0, 5) + " %").c_str());
        fflush(stdout);
    });
    printf("starts %d, saves %d, caption bytes %ld\n", result.starts, result.saves,
           result.captionBytes);
    printf("memory: %s; GDI objects: %s; USER objects: %s; handles: %s\n",
           result.memorySource.c_str(), result.gdiSource.c_str(), result.userSource.c_str(),
           result.handleSource.c_str());
    // The first five minutes are left out of the slopes.
    const double from = 5.0;
    printf("slopes per hour after minute %.0f: private %+.2f MB, GDI %+.1f, USER %+.1f, handles "
           "%+.1f\n",
           from,
           SoakSlopePerHour(result.samples, from,
                            [](const SoakSample& s) { return s.measure.privateMB; }),
           SoakSlopePerHour(result.samples, from,
                            [](const SoakSample& s) { return (double)s.measure.gdiObjects; }),
           SoakSlopePerHour(result.samples, from,
                            [](const SoakSample& s) { return (double)s.measure.userObjects; }),
           SoakSlopePerHour(result.samples, from,
                            [](const SoakSample& s) { return (double)s.measure.handles; }));
    // A sentinel: if no sample has a share (every delivered is negative), lowest stays 2 and the
    // check against 1.5 prints nothing.
    double lowest = 2;
    for (const SoakSample& s : result.samples)
        if (s.delivered >= 0 && s.delivered < lowest)
            lowest = s.delivered;
    if (lowest <= 1.5)
        printf("lowest share of ticks delivered: %.2f %%\n", lowest * 100.0);
    // The error text is printed and the exit code is 1, so a script can tell an early stop from a
    // full run.
    if (!result.error.empty()) {
        printf("run stopped early: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
