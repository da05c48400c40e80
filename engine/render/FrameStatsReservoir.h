#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// A uniform sample of at most `capacity` values out of a stream of any length, so that a run's
/// percentiles take fixed memory. While no more than `capacity` values came, it holds them all and its
/// percentiles are exact; past that they are estimates from the sample. The maximum is always exact.
/// The sample is drawn with a generator of its own, seeded the same every time: the game's random
/// sequence is untouched and two runs with the same frames give the same figures.
class FrameStatsReservoir {
public:
    explicit FrameStatsReservoir(size_t capacity);

    void Add(double value);
    /// Values added so far, kept or not.
    size_t Count() const { return count_; }
    /// The largest value added; 0 for none.
    double Max() const { return max_; }
    /// The smallest value added; 0 for none.
    double Min() const { return min_; }
    /// The nearest-rank percentile `p` (0..100) of the sample; 0 for none.
    double Percentile(double p) const;

private:
    uint64_t Next();

    std::vector<double> sample_;
    size_t capacity_;
    size_t count_ = 0;
    double max_ = 0.0;
    double min_ = 0.0;
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace Engine
