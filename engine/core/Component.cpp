/*
 * Routes a component's requests to its owner and scene, and turns changes of the enabled flag into
 * wake and OnDisable calls. The base tick hooks ask the scene to stop visiting them, so an
 * override that calls its base version gives up its own ticks.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Scene& Component::GetScene() const {
    return owner_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // The flag is cleared before the hook runs, so one enable leads to at most one OnDisable.
    if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    } else if (enabled && owner_->ActiveInHierarchy()) {
        GetScene().WakeComponent(*this);
    }
}

void Component::Update() {
    StopTicking(Scene::TICK_UPDATE);
}

void Component::FixedUpdate() {
    StopTicking(Scene::TICK_FIXED);
}

void Component::LateUpdate() {
    StopTicking(Scene::TICK_LATE);
}

void Component::StopTicking(uint8_t tick) {
    // GetScene goes through owner_, so a component without an owner has to stop here.
    if (owner_ != nullptr) {
        GetScene().StopTicking(*this, tick);
    }
}

void Component::StartRoutine(Routine routine) {
    GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(*this);
}

}  // namespace Engine
