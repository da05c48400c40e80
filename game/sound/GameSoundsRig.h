#pragma once

namespace Engine {
class SceneObject;
}

namespace Sound {

/// Puts the game's sound components on the managers' object.
class GameSoundsRig {
public:
    static void Build(Engine::SceneObject& managers);
};

}  // namespace Sound
