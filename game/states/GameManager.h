#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Core {

class _StatesBase;
class LaunchOptions;

/// Owns the game-state machine and the start-up sequence of the gameplay scene.
class GameManager : public Engine::Component {
public:
    /// This build's experiment cohort.
    static constexpr const char* COHORT = "multiplayer_1v3_camera_angle_3rd";

    /// Follows the screens and the race world on the same object: a requested race enters
    /// GamePlayState, the end of the game GameOverState.
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Leaves the current state and enters the first state component of type T on this object or its
    /// active children; entering the current state again re-runs deactivate then activate.
    template <class T>
    void SetState() {
        SetStateTo([](Engine::SceneObject& o) -> _StatesBase* { return o.GetComponentInChildren<T>(); });
    }
    _StatesBase* State() const { return currentState_.Get(); }

    /// Applies the cohort (and the developer's overrides after it).
    void ABTestingSetup();
    /// The cohort this run uses: the build's constant unless the command line replaced it.
    std::string Cohort() const;

private:
    const LaunchOptions& Launch() const;
    void SetStateTo(_StatesBase* (*find)(Engine::SceneObject&));
    Engine::Handle<_StatesBase> currentState_;
};

}  // namespace Core
