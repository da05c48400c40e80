#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Camera;
class VirtualCamera;
class VirtualCameraSystem;

/// Sits on the main camera (beside an Engine::Camera) and shows the live virtual camera: the active
/// one with the highest priority. When the live camera changes it blends from what is on screen to the
/// new view with `defaultBlend` as it stands at the moment of the change. It drives this object's pose
/// and the Camera's field of view once per frame, after LateUpdate.
class CameraBrain : public Component {
public:
    /// Used by the next change of live camera; a blend in progress keeps the one it started with.
    CameraBlend defaultBlend;
    /// Blends and camera damping run on real time instead of game time.
    bool ignoreTimeScale = false;
    /// Laid over the view when it is applied, never blended nor kept in Output(), so a passing effect
    /// cannot leak into the next blend: degrees added to the field of view, and a turn of the camera
    /// about its own axes that leaves its position where the view put it. Whoever sets them resets them.
    float fieldOfViewOffset = 0.0f;
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};

    /// The camera shown, or being blended to; null before the first update or with no camera.
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    /// Weight of the live camera in the blend in progress; 1 when not blending.
    float BlendWeight() const;
    /// What the main camera shows after the last update.
    const CameraState& Output() const { return output_; }

    /// One frame: moves every active virtual camera, picks the live one, advances the blend and
    /// drives the main camera. Called by the scene's VirtualCameraSystem.
    void UpdateBrain(VirtualCameraSystem& system);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeLive(VirtualCamera* next);
    void Compose();
    void Apply();

    Handle<VirtualCamera> live_;
    /// The camera blended from; empty when blending from a frozen view (a blend cut short).
    Handle<VirtualCamera> from_;
    CameraState fromState_;
    CameraState output_;
    CameraBlend blend_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace Engine
