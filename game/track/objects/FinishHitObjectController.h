#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

/// A knock-over object at the finish that notices when it has been hit: a contact harder than 1 that
/// moved it more than 0.3 from where it stood.
class FinishHitObjectController : public Engine::Component {
public:
    static constexpr float HIT_IMPULSE = 1;
    static constexpr float MOVED_DISTANCE = 0.3f;

    std::function<void()> OnHitObject;
    bool isActive = true;
    glm::vec3 defaultPos{0};
    glm::vec3 defaultUp{0, 1, 0};

    void Start() override;
    void OnContactEnter(const Engine::ContactInfo& contact) override;
    /// Moved or tipped by more than 0.3; false once it has reported its hit.
    bool IsHit() const;
};

}  // namespace GamePlay::TrackObjects
