#pragma once

namespace Engine {

/// A subsystem that lives with a scene and takes part in its frame (physics, tweens, cameras, drawing).
/// The scene calls these in frame order; the scene knows nothing else about them.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
    /// At the start of a frame, before the start handlers and the fixed steps (input publishes here).
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate of one step; `step` is in scaled seconds.
    virtual void FixedStep(float /*step*/) {}
    /// After Update and the routines of a frame.
    virtual void FrameUpdate() {}
    /// After the components' LateUpdate.
    virtual void LateFrame() {}
    /// Before destroyed objects are released at the end of a frame.
    virtual void BeforeRelease() {}
};

}  // namespace Engine
