/*
 * Runs the main camera for one frame: it updates the virtual cameras, takes the system's best one
 * as live, advances a running blend, mixes the view and writes it to the transform and Camera. The
 * order matters, as mixing reads the states just updated. The mixed view is kept between frames
 * and becomes the starting point of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

float CameraBrain::BlendWeight() const {
    return blending_ ? blend_.Weight(elapsed_) : 1.0f;
}

void CameraBrain::UpdateBrain(VirtualCameraSystem& system) {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (VirtualCamera* camera : system.Cameras()) {
        camera->UpdateState(dt);
    }
    VirtualCamera* best = system.Best();
    if (best != live_.Get()) {
        ChangeLive(best);
    }
    // Comes after ChangeLive has zeroed the time, so a new blend already shows one frame of
    // progress.
    if (blending_) {
        elapsed_ += dt;
    }
    Compose();
    Apply();
}

void CameraBrain::ChangeLive(VirtualCamera* next) {
    // The first camera has no earlier view to blend from, so it cuts. With no camera left, Compose
    // returns early and Apply goes on showing the last view.
    if (!next || !hasOutput_ || defaultBlend.IsCut()) {
        blending_ = false;
    } else {
        // A blend cut short continues from the mixed view on screen, frozen; otherwise from the old
        // camera, which keeps moving while it fades out.
        from_ = blending_ ? nullptr : live_;
        fromState_ = output_;
        blend_ = defaultBlend;
        elapsed_ = 0.0f;
        blending_ = true;
    }
    live_ = next;
}

void CameraBrain::Compose() {
    const VirtualCamera* live = live_.Get();
    if (!live) {
        return;
    }
    const CameraState target = live->State();
    if (!blending_) {
        output_ = target;
    } else {
        // Once the old camera is gone or disabled, `fromState_` keeps its last copied view and the
        // blend carries on from there.
        if (const VirtualCamera* from = from_.Get(); from && from->IsActiveAndEnabled()) {
            fromState_ = from->State();
        }
        output_ = CameraState::Mix(fromState_, target, blend_.Weight(elapsed_));
        // Frame times summed in floats fall a hair short of round durations.
        blending_ = elapsed_ < blend_.duration - 1e-4f;
    }
    hasOutput_ = true;
}

void CameraBrain::Apply() {
    if (!hasOutput_) {
        return;
    }
    GetTransform().SetPositionAndRotation(output_.position, output_.rotation * rotationOffset);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = output_.fieldOfView + fieldOfViewOffset;
    }
}

void CameraBrain::OnEnable() {
    GetScene().Extension<VirtualCameraSystem>().SetBrain(*this);
}

void CameraBrain::OnDisable() {
    GetScene().Extension<VirtualCameraSystem>().ClearBrain(*this);
}

}  // namespace Engine
