// The grid model tester's short seeds: a few hundred random commands on the full-size grid
// of mixed cells with the invariants after every step. (The bench runs 10,000 steps and
// then undoes and redoes them all, comparing the archives.)
#include "GridModelTester.h"

#include <gtest/gtest.h>

TEST(GridModelTester, ShortSeedsHoldTheInvariantsAfterEveryStep)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        CGridModelTester tester(seed, 300, CGridModelTester::kStepsOnly);
        const GridModelTesterResult result = tester.Run();
        EXPECT_TRUE(result.Passed()) << result.failure;
        EXPECT_EQ(result.steps, 300);
        EXPECT_GT(result.changed, 150);
    }
}
