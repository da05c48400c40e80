/*
 * Keeps the scene's virtual cameras in activation order and picks the one to show. The list holds
 * handles, so destroyed cameras drop out when Cameras next runs. Best walks that filtered result,
 * and LateFrame hands the system to an active brain.
 */
#include "engine/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace Engine {

void VirtualCameraSystem::Register(VirtualCamera& camera) {
    // Removing first keeps one entry per camera and moves a repeat to the end.
    Unregister(camera);
    cameras_.emplace_back(&camera);
}

void VirtualCameraSystem::Unregister(VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Handle<VirtualCamera>& h) { return h.Get() == &camera; });
}

void VirtualCameraSystem::SetBrain(CameraBrain& brain) {
    brain_ = &brain;
}

void VirtualCameraSystem::ClearBrain(const CameraBrain& brain) {
    // A brain that has already been replaced must not clear its successor.
    if (brain_.Get() == &brain) {
        brain_.Reset();
    }
}

const std::vector<VirtualCamera*>& VirtualCameraSystem::Cameras() {
    std::erase_if(cameras_, [](const Handle<VirtualCamera>& h) { return !h; });
    // The returned list is this shared buffer, so the next call to Cameras or Best rewrites it.
    live_.clear();
    for (const auto& camera : cameras_) {
        if (camera->IsActiveAndEnabled()) {
            live_.push_back(camera.Get());
        }
    }
    return live_;
}

VirtualCamera* VirtualCameraSystem::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Cameras()) {
        if (!best || camera->priority >= best->priority) {
            best = camera;
        }
    }
    return best;
}

void VirtualCameraSystem::LateFrame() {
    if (CameraBrain* brain = brain_.Get(); brain && brain->IsActiveAndEnabled()) {
        brain->UpdateBrain(*this);
    }
}

}  // namespace Engine
