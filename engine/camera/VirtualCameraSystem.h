#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneExtension.h"

namespace Engine {

class CameraBrain;
class Scene;
class VirtualCamera;

/// The scene's virtual cameras and the brain that shows them. Runs the brain once per frame after the
/// components' LateUpdate, so cameras see where everything ended up this frame, and before drawing.
class VirtualCameraSystem : public SceneExtension {
public:
    explicit VirtualCameraSystem(Scene&) {}

    /// Virtual cameras join when enabled and leave when disabled; joining again counts as newer.
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    /// The brain to run; the last one enabled.
    void SetBrain(CameraBrain& brain);
    void ClearBrain(const CameraBrain& brain);

    /// Live candidates in order of activation, oldest first; expired entries are dropped.
    const std::vector<VirtualCamera*>& Cameras();
    /// The highest-priority active camera, the newest on a tie; null when there is none.
    VirtualCamera* Best();

    void LateFrame() override;

private:
    std::vector<Handle<VirtualCamera>> cameras_;
    std::vector<VirtualCamera*> live_;
    Handle<CameraBrain> brain_;
};

}  // namespace Engine
