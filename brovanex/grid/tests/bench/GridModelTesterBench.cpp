// The grid model tester's long run: 10,000 random commands (or the second argument) on a
// 2,000 x 20 grid from a seed (the first argument, default 1), all undone and redone, the
// archive compared with the start and with the state before the undo; prints the outcome
// and the time the run took.
#include "GridModelTester.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const uint32_t seed = argc > 1 ? (uint32_t)strtoul(argv[1], nullptr, 10) : 1u;
    const int steps = argc > 2 ? atoi(argv[2]) : 10000;
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    CGridModelTester tester(seed, steps, CGridModelTester::kArchives);
    const GridModelTesterResult result = tester.Run();
    ::QueryPerformanceCounter(&end);
    const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    printf("grid model tester, seed %u: %d steps (%d changed the grid), %d undone, %d redone "
           "in %.1f s: %s\n",
           seed, result.steps, result.changed, result.undone, result.redone, seconds,
           result.Passed() ? "passed" : result.failure.c_str());
    return result.Passed() ? 0 : 1;
}
