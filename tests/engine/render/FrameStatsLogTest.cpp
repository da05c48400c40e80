/*
 * Checks how frame timings become summary figures and when a screenshot is due. FrameStatsLog
 * takes one record per frame and writes medians, extremes and totals as JSON. FrameStatsReservoir
 * estimates percentiles of long runs from a bounded sample, and ScreenshotSchedule fires once when
 * time reaches its mark.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/FrameStatsLog.h"
#include "engine/render/FrameStatsReservoir.h"
#include "engine/render/ScreenshotSchedule.h"

namespace Engine {
namespace {

// The nearest rank is p percent of the count, rounded up, in sorted order: for 1, 2, 3, 4 at p50
// it is rank 2, giving 2 and not an interpolated 2.5. An empty list gives 0, and p0 gives the
// smallest value.
TEST(FrameStatsLogTest, PercentilesUseTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double p;
        double expected;
    } cases[] = {
        {{}, 50, 0},           {{7}, 99, 7},
        {{4, 1, 3, 2}, 50, 2}, {{4, 1, 3, 2}, 100, 4},
        {{4, 1, 3, 2}, 0, 1},  {std::vector<double>(99, 1.0), 99, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameStatsLog::Percentile(c.values, c.p), c.expected)
            << "p" << c.p << " of " << c.values.size();
    }
    std::vector<double> spike(100, 2.0);
    spike.back() = 50;
    EXPECT_EQ(FrameStatsLog::Percentile(spike, 99), 2.0) << "one slow frame in a hundred is past p99";
    // Sorted, the values are now 98 twos, 40 and 50, so rank 99 lands on 40.
    spike[98] = 40;
    EXPECT_EQ(FrameStatsLog::Percentile(spike, 99), 40.0);
}

TEST(FrameStatsLogTest, SummaryIsOneJsonLine) {
    FrameStatsLog log;
    EXPECT_TRUE(nlohmann::json::parse(log.ToJson(0))["firstFrameMs"].is_null()) << "no frame shown yet";
    log.Record(10, {.drawCalls = 40, .triangles = 900, .uploads = 3});
    log.Record(30, {.drawCalls = 52, .triangles = 1100});
    // Only this frame sets a render scale. The other two keep the default of 1, so the median
    // stays 1 while the minimum drops to 0.6.
    log.Record(20, {.drawCalls = 41, .triangles = 1000, .renderScale = 0.6f});
    log.MarkFirstFrame(120);
    log.MarkFirstFrame(500);
    const std::string line = log.ToJson(64.5);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["frames"], 3);
    EXPECT_DOUBLE_EQ(json["frameMsMedian"].get<double>(), 20);
    // With three frames, 99 percent is rank 2.97, rounded up to 3: the slowest frame.
    EXPECT_DOUBLE_EQ(json["frameMsP99"].get<double>(), 30);
    EXPECT_EQ(json["drawCallsMedian"], 41);
    EXPECT_EQ(json["drawCallsMax"], 52);
    EXPECT_EQ(json["trianglesMedian"], 1000);
    EXPECT_EQ(json["uploadsTotal"], 3);
    EXPECT_DOUBLE_EQ(json["renderScaleMedian"].get<double>(), 1.0);
    // 0.6f widened to double is about 0.60000002, which this comparison would reject, so the log
    // has to write a rounded value.
    EXPECT_DOUBLE_EQ(json["renderScaleMin"].get<double>(), 0.6);
    EXPECT_DOUBLE_EQ(json["residentMB"].get<double>(), 64.5);
    EXPECT_DOUBLE_EQ(json["firstFrameMs"].get<double>(), 120) << "only the first frame counts";
}

TEST(FrameStatsLogTest, ALongRunIsSampledWithCloseEstimates) {
    // A million frames of 0..999,999 µs in a scrambled order, far more than the sample holds.
    constexpr size_t COUNT = 1'000'000;
    FrameStatsReservoir reservoir(4096);
    for (size_t i = 0; i < COUNT; ++i) {
        // 7919 shares no factor with COUNT, so each value from 0 to 999,999 comes up exactly once
        // and the true percentiles are known. The product reaches about 7.9 billion, which needs a
        // 64-bit size_t.
        reservoir.Add(static_cast<double>(i * 7919 % COUNT));
    }
    // Count and maximum must be exact even though percentiles are estimates.
    EXPECT_EQ(reservoir.Count(), COUNT);
    EXPECT_EQ(reservoir.Max(), COUNT - 1.0);
    EXPECT_NEAR(reservoir.Percentile(50), 0.50 * COUNT, 0.03 * COUNT);
    EXPECT_NEAR(reservoir.Percentile(99), 0.99 * COUNT, 0.005 * COUNT);
    EXPECT_LT(reservoir.Percentile(0), 0.01 * COUNT);
}

TEST(ScreenshotScheduleTest, FiresOnceOnTheFirstFramePastTheMark) {
    // Frames of 1/60 s at the race's time scale of 1.35 never land on 8 s exactly.
    ScreenshotSchedule schedule(8.0f);
    // A frame is 0.0225 s, so frame 355 is at 7.9875 s and frame 356, at 8.01 s, is the one that
    // fires.
    const float frame = 1.35f / 60.0f;
    int fired = 0;
    float firedAt = 0;
    for (int i = 1; i < 1000; ++i) {
        const float t = frame * static_cast<float>(i);
        if (schedule.Due(t)) {
            fired++;
            firedAt = t;
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt, 8.0f);
    EXPECT_LT(firedAt, 8.0f + frame);
    EXPECT_TRUE(schedule.Taken());

    ScreenshotSchedule first(0.0f);
    EXPECT_TRUE(first.Due(0.0f)) << "--at 0 takes the very first frame";
}

}  // namespace
}  // namespace Engine
