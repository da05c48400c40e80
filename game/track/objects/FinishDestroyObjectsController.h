#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

class FinishHitObjectController;

/// Counts the hit objects of a destroy-all finish; nothing in the game wires it yet.
class FinishDestroyObjectsController : public Engine::Component {
public:
    bool isActive = false;
    int objectsCount = 0;
    int hitObjectsCount = 0;
    std::vector<Engine::Handle<FinishHitObjectController>> HitObjects;

    /// One more object hit; writes "Perfect! All objects destroyed" when the last one falls.
    void OnHitObject();
    bool IsPerfectHit() const { return true; }
};

}  // namespace GamePlay::TrackObjects
