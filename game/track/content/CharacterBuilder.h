#pragma once

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track::Content {

/// Builds a roadside dancer on an object: the root's kinematic body and box, a rig of seven block
/// bones (kinematic bodies with their colliders off, joined to their parents), the dance animator and
/// the collision controller. Colours come from a hash of `seed`, not from the game's random generator.
class CharacterBuilder {
public:
    static void Build(Engine::SceneObject& root, int fixedDance, int seed);
};

}  // namespace GamePlay::Track::Content
