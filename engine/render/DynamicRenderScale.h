#pragma once

namespace Engine {

/// Chooses the scale the 3D scene renders at from how long frames take: when they run past the frame
/// budget the scale drops (the scene's cost goes with its pixels, the square of the scale), and it climbs
/// back when frames finish well within it. A frame loop that waits for the next frame hides the spare
/// time, so after a calm while the scale is tried one step higher; a try that makes frames late is
/// undone and the next one waits twice as long, while a try that holds brings the next one closer.
class DynamicRenderScale {
public:
    static constexpr float STEP = 0.05f;
    /// Frames to wait after a change (and at the start) before judging the frame time again.
    static constexpr int SETTLE_FRAMES = 30;
    /// Frames at a steady, paced frame time before a step up is tried; doubles after a failed try.
    static constexpr int FIRST_TRY_FRAMES = 120;
    static constexpr int LAST_TRY_FRAMES = 1920;

    /// Takes the time since the previous frame started, in milliseconds, against `budgetMs`; returns
    /// the scale for the coming frame, a multiple of STEP within [`lowest`, `highest`].
    float Update(float frameMs, float budgetMs, float lowest, float highest);
    float Scale() const { return scale_; }

private:
    void Change(float scale, float lowest, float highest);

    float scale_ = 1.0f;
    /// Smoothed frame time as a share of the budget.
    float load_ = 1.0f;
    int settle_ = SETTLE_FRAMES;
    int calm_ = 0;
    int tryAfter_ = FIRST_TRY_FRAMES;
    /// The last change was a try upwards, not yet confirmed.
    bool trying_ = false;
};

}  // namespace Engine
