#pragma once

namespace Engine {

/// When a screenshot run takes its picture: the first frame whose simulated time (Time::time()) has
/// reached the mark, and never again.
class ScreenshotSchedule {
public:
    /// `atSeconds` in scaled seconds; 0 takes the first frame.
    explicit ScreenshotSchedule(float atSeconds) : at_(atSeconds) {}

    /// Whether the frame that ended at `simulatedSeconds` is the one to capture; true at most once.
    bool Due(float simulatedSeconds) {
        if (taken_ || simulatedSeconds < at_) {
            return false;
        }
        taken_ = true;
        return true;
    }
    bool Taken() const { return taken_; }
    float At() const { return at_; }

private:
    float at_;
    bool taken_ = false;
};

}  // namespace Engine
