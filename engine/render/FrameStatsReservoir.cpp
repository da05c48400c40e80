#include "engine/render/FrameStatsReservoir.h"

#include <algorithm>

#include "engine/render/FrameStatsLog.h"

namespace Engine {

FrameStatsReservoir::FrameStatsReservoir(size_t capacity) : capacity_(capacity) {
    sample_.reserve(capacity_);
}

void FrameStatsReservoir::Add(double value) {
    max_ = count_ == 0 ? value : std::max(max_, value);
    min_ = count_ == 0 ? value : std::min(min_, value);
    ++count_;
    if (sample_.size() < capacity_) {
        sample_.push_back(value);
        return;
    }
    // Each of the values seen so far stays in the sample with the same chance, capacity / count.
    const uint64_t slot = Next() % count_;
    if (slot < capacity_) {
        sample_[slot] = value;
    }
}

double FrameStatsReservoir::Percentile(double p) const {
    return FrameStatsLog::Percentile(sample_, p);
}

// xorshift64*: fast, and good enough to pick slots evenly.
uint64_t FrameStatsReservoir::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

}  // namespace Engine
