#pragma once

#include <array>

#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
class TrailRenderer;
}  // namespace Engine

namespace GamePlay::Cars {

/// The car's wheels (rolling and steering), tyre marks and body colour.
class CarSkinController : public Engine::Component {
public:
    /// [0], [1] front (steered), [2], [3] rear; [1] and [3] are on the other side, mounted turned 180°.
    std::array<Engine::Handle<Engine::SceneObject>, 4> Wheels;
    std::array<Engine::Handle<Engine::TrailRenderer>, 4> Trails;
    float frontWheelRotation = 0;
    /// The body's renderer; its texture is the car colour.
    Engine::Handle<Engine::MeshRenderer> CarBody;

    void Init();
    void SetCarColor(int colorId);
    void SetRandomCarColor();
    /// `speed`: velocity magnitude; `angle`: signed degrees from the body yaw to the heading.
    void RotateWheels(float speed, float angle);

private:
    void SetBodyTexture(const std::string& texture);
};

}  // namespace GamePlay::Cars
