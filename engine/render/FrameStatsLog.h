#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FrameStats.h"

namespace Engine {

/// Per-frame measurements of a run, summarised at its end as one JSON line.
class FrameStatsLog {
public:
    /// Room for this many frames before the log grows.
    explicit FrameStatsLog(size_t expectedFrames = 4096);

    /// One frame: its CPU time in milliseconds and what the renderer did.
    void Record(double cpuMs, const FrameStats& frame);
    /// Milliseconds from launch to the first frame that drew something; only the first call counts.
    void MarkFirstFrame(double msSinceLaunch);
    size_t Frames() const { return cpuMs_.size(); }

    /// {"frames":..,"frameMsMedian":..,"frameMsP99":..,"drawCallsMedian":..,"drawCallsMax":..,
    ///  "trianglesMedian":..,"trianglesMax":..,"uploadsTotal":..,"renderScaleMedian":..,"renderScaleMin":..,
    ///  "residentMB":..,"firstFrameMs":..} on one line; firstFrameMs is null when no frame was shown.
    std::string ToJson(double residentMb) const;

    /// The nearest-rank percentile `p` (0..100) of `values`; 0 for none.
    static double Percentile(std::vector<double> values, double p);
    /// Resident memory of this process in megabytes, 0 where the platform does not tell.
    static double ResidentMegabytes();

private:
    std::vector<double> cpuMs_;
    std::vector<double> drawCalls_;
    std::vector<double> triangles_;
    std::vector<double> renderScales_;
    size_t uploads_ = 0;
    std::optional<double> firstFrameMs_;
};

}  // namespace Engine
