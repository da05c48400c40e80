#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FrameStats.h"
#include "engine/render/FrameStatsReservoir.h"

namespace Engine {

/// Per-frame measurements of a run, summarised at its end as one JSON line. Memory stays fixed however
/// long the run: medians and percentiles come from a sample of `sampleFrames` frames (exact for runs
/// no longer than that), counts, totals and maxima from every frame.
class FrameStatsLog {
public:
    explicit FrameStatsLog(size_t sampleFrames = 4096);

    /// One frame: its CPU time in milliseconds and what the renderer did.
    void Record(double cpuMs, const FrameStats& frame);
    /// Milliseconds from launch to the first frame that drew something; only the first call counts.
    void MarkFirstFrame(double msSinceLaunch);
    size_t Frames() const { return cpuMs_.Count(); }

    /// {"frames":..,"frameMsMedian":..,"frameMsP99":..,"drawCallsMedian":..,"drawCallsMax":..,
    ///  "trianglesMedian":..,"trianglesMax":..,"uploadsTotal":..,"renderScaleMedian":..,"renderScaleMin":..,
    ///  "residentMB":..,"firstFrameMs":..} on one line; firstFrameMs is null when no frame was shown.
    std::string ToJson(double residentMb) const;

    /// The nearest-rank percentile `p` (0..100) of `values`; 0 for none.
    static double Percentile(std::vector<double> values, double p);
    /// Resident memory of this process in megabytes, 0 where the platform does not tell.
    static double ResidentMegabytes();

private:
    FrameStatsReservoir cpuMs_;
    FrameStatsReservoir drawCalls_;
    FrameStatsReservoir triangles_;
    FrameStatsReservoir renderScales_;
    size_t uploads_ = 0;
    std::optional<double> firstFrameMs_;
};

}  // namespace Engine
