/*
 * Condenses a run's frame measurements into one JSON line. Record feeds every frame to four
 * reservoirs in step, so their counts agree, while uploads are simply summed. ToJson then asks the
 * reservoirs for percentiles, which they compute by calling back into the static Percentile here
 * with their samples.
 */
#include "engine/render/FrameStatsLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace Engine {

FrameStatsLog::FrameStatsLog(size_t sampleFrames)
    : cpuMs_(sampleFrames), drawCalls_(sampleFrames), triangles_(sampleFrames), renderScales_(sampleFrames) {}

void FrameStatsLog::Record(double cpuMs, const FrameStats& frame) {
    cpuMs_.Add(cpuMs);
    drawCalls_.Add(static_cast<double>(frame.drawCalls));
    triangles_.Add(static_cast<double>(frame.triangles));
    renderScales_.Add(frame.renderScale);
    uploads_ += frame.uploads;
}

void FrameStatsLog::MarkFirstFrame(double msSinceLaunch) {
    if (!firstFrameMs_) {
        firstFrameMs_ = msSinceLaunch;
    }
}

double FrameStatsLog::Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    // Ranks count from 1 and indices from 0: with four values, p = 50 gives rank 2 and index 1,
    // the second smallest. p = 0 gives rank 0, which must not wrap below zero, so it takes the
    // smallest.
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

double FrameStatsLog::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The resident page count is the second field, so the total size has to be read first.
    if (!(statm >> pages >> resident)) {
        return 0.0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string FrameStatsLog::ToJson(double residentMb) const {
    // An empty reservoir answers 0, which would read as a scale of zero; a run without frames
    // reports 1.0 instead.
    const bool anyFrame = renderScales_.Count() > 0;
    char firstFrame[32] = "null";
    if (firstFrameMs_) {
        std::snprintf(firstFrame, sizeof firstFrame, "%.1f", *firstFrameMs_);
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%zu,\"frameMsMedian\":%.3f,\"frameMsP99\":%.3f,\"drawCallsMedian\":%.0f,"
                  "\"drawCallsMax\":%.0f,\"trianglesMedian\":%.0f,\"trianglesMax\":%.0f,\"uploadsTotal\":%zu,"
                  "\"renderScaleMedian\":%.2f,\"renderScaleMin\":%.2f,\"residentMB\":%.1f,"
                  "\"firstFrameMs\":%s}",
                  cpuMs_.Count(), cpuMs_.Percentile(50), cpuMs_.Percentile(99), drawCalls_.Percentile(50),
                  drawCalls_.Max(), triangles_.Percentile(50), triangles_.Max(), uploads_,
                  anyFrame ? renderScales_.Percentile(50) : 1.0, anyFrame ? renderScales_.Min() : 1.0,
                  residentMb, firstFrame);
    return line;
}

}  // namespace Engine
