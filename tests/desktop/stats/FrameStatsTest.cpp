/*
 * Checks the percentile rule on plain lists, then feeds a collector known frame times and compares
 * its summaries and printed text with values worked out by hand.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/desktop/stats/FrameStats.h"

namespace {

TEST(FrameStats, PercentileIsTheNearestRank) {
    std::vector<double> v;
    for (int i = 1; i <= 100; ++i) v.push_back(i);
    EXPECT_EQ(Desktop::FrameStats::Percentile(v, 0.99), 99);
    EXPECT_EQ(Desktop::FrameStats::Percentile(v, 0.5), 50);
    EXPECT_EQ(Desktop::FrameStats::Percentile(v, 1.0), 100);
    EXPECT_EQ(Desktop::FrameStats::Percentile(v, 0.0), 1);
    // With one value, any rank gives that value; an empty list gives 0.
    EXPECT_EQ(Desktop::FrameStats::Percentile({7}, 0.99), 7);
    EXPECT_EQ(Desktop::FrameStats::Percentile({}, 0.99), 0);
}

TEST(FrameStats, LeavesOutStartUpFramesAndCatchesTheSlowOnes) {
    Desktop::FrameStats stats(3);
    for (int i = 0; i < 3; ++i) stats.Add(500, 500);  // start-up: pictures made, fonts opened
    for (int i = 0; i < 197; ++i) stats.Add(1, 2);
    for (int i = 0; i < 3; ++i) stats.Add(9, 10);
    EXPECT_EQ(stats.count(), 200u);
    Desktop::FrameStats::Summary t = stats.Thread();
    // 197 frames of 1 and three of 9 sum to 224; one start-up frame of 500 would spoil this mean.
    EXPECT_NEAR(t.mean, (197 + 27) / 200.0, 1e-9);
    // Rank 0.99 × 200 = 198 is the first one past the 197 quick frames.
    EXPECT_EQ(t.p99, 9);  // three slow frames in 200 reach the 99th percentile
    EXPECT_EQ(t.max, 9);
    EXPECT_EQ(stats.Process().p50, 2);
    std::ostringstream out;
    stats.Print(out);
    EXPECT_NE(out.str().find("p99 9.000 ms"), std::string::npos) << out.str();
}

}  // namespace
