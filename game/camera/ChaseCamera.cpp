/*
 * Keeps a camera on the player's car by working out, each late update, where the camera should be
 * and what it should look at, then easing towards both. The car's active flag picks between a
 * start-line view and a chase view. Both views set the smoothed heading before the follow step
 * runs, because that step damps the position along the heading's axes. Start separately sets up
 * the lens, the fog and the sky colour link.
 */
#include "game/camera/ChaseCamera.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/track/ColorManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Camera {
namespace {

// Damping closes all but 1% of a gap in its time.
constexpr float kResidualLog = 4.60517f;

// Heading 0 gives +z and 90 gives +x, matching the atan2(x, z) in RaceView.
glm::vec3 HeadingForward(float degrees) {
    const float h = glm::radians(degrees);
    return {std::sin(h), 0.0f, std::cos(h)};
}

}  // namespace

Engine::SceneObject& ChaseCamera::CreateMainCamera(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<Engine::Camera>();
    object.AddComponent<ChaseCamera>();
    return object;
}

// Exponential decay, so two short frames close as much of a fixed gap as one long frame. With
// damping 0.45, a 0.02 s step closes about 18%, and 0.45 s closes 99%.
float ChaseCamera::DampFraction(float damping, float seconds) {
    if (damping <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::exp(-kResidualLog * std::max(seconds, 0.0f) / damping);
}

void ChaseCamera::Start() {
    auto* camera = GetComponent<Engine::Camera>();
    camera_ = camera;
    if (!camera) {
        return;
    }
    camera->fieldOfView = fieldOfView;
    camera->farClip = 2500.0f;
    // The city lies a few hundred units below the roads; the fog melts it into the sky.
    auto& settings = GetScene().Extension<Engine::RenderSettings>();
    settings.fogStart = 160.0f;
    settings.fogEnd = 1100.0f;
    if (auto* colors = Core::Managers::Colors()) {
        camera->backgroundColor = colors->CurrentBackgroundColor;
        // Captures a handle and checks it on each call, so a colour change that outlives the
        // camera does nothing.
        colors->MainCamera = [target = camera_](const glm::vec4& color) {
            if (Engine::Camera* c = target.Get()) {
                c->backgroundColor = color;
            }
        };
    }
}

void ChaseCamera::LateUpdate() {
    const WorldManager* world = Core::Managers::World();
    const Cars::CarController* car = world ? world->PlayerCar.Get() : nullptr;
    if (!car) {
        return;
    }
    const glm::vec3 carPosition = car->GetTransform().Position();
    const float dt = Engine::Time::deltaTime();
    const View target = car->isActive ? RaceView(carPosition, dt) : StartView(carPosition);
    Follow(target, dt);
}

// Needs the player's car to exist, which LateUpdate checks first.
ChaseCamera::View ChaseCamera::RaceView(const glm::vec3& car, float dt) {
    const Cars::CarController& controller = *Core::Managers::World()->PlayerCar;
    const glm::vec3 travel{controller.velocityDirection.x, 0.0f, controller.velocityDirection.z};
    const glm::vec3 body = controller.GetTransform().Forward();
    // With almost no horizontal travel the angle would be meaningless, so the body's facing stands
    // in.
    const glm::vec3 along = glm::length(travel) > 0.1f ? travel : glm::vec3(body.x, 0.0f, body.z);
    const float target = glm::degrees(std::atan2(along.x, along.z));
    // Turns the short way round: from 170 towards -170 the gap is +20, not -340.
    heading_ += Engine::Mathf::DeltaAngle(heading_, target) * DampFraction(yawDamping, dt);
    const glm::vec3 forward = HeadingForward(heading_);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    const glm::vec3 up{0, 1, 0};
    return {car + right * followOffset.x + up * followOffset.y + forward * followOffset.z,
            car + forward * lookAhead + up * lookHeight};
}

ChaseCamera::View ChaseCamera::StartView(const glm::vec3& car) {
    // Faces +z, so Follow damps along world axes and the chase later starts turning from there.
    heading_ = 0.0f;
    glm::vec3 aim = car + glm::vec3(0.0f, lookHeight, lookAhead);
    const auto* track = Track::TrackManager::Current();
    if (track && track->StartPart()) {
        aim = track->StartPart()->startLinePos + glm::vec3(0.0f, lookHeight, 0.0f);
    }
    return {car + startOffset, aim};
}

void ChaseCamera::Follow(const View& target, float dt) {
    // The first frame has no earlier pose to ease from, so it cuts too.
    if (!placed_ || glm::distance(position_, target.position) > cutDistance) {
        position_ = target.position;
        aim_ = target.aim;
        placed_ = true;
    } else {
        const glm::vec3 forward = HeadingForward(heading_);
        const glm::vec3 right{forward.z, 0.0f, -forward.x};
        const glm::vec3 gap = target.position - position_;
        // Splits the gap into sideways, vertical and forward parts, each closed at its own rate.
        position_ += right * (glm::dot(gap, right) * DampFraction(damping.x, dt)) +
                     glm::vec3(0.0f, gap.y * DampFraction(damping.y, dt), 0.0f) +
                     forward * (glm::dot(gap, forward) * DampFraction(damping.z, dt));
        aim_ += (target.aim - aim_) * DampFraction(aimDamping, dt);
    }
    Engine::Transform& t = GetTransform();
    const glm::vec3 look = aim_ - position_;
    // A near-zero look vector has no direction, so the old rotation stays.
    t.SetPositionAndRotation(position_,
                             glm::length(look) > 1e-3f ? Engine::LookRotation(look) : t.Rotation());
}

}  // namespace GamePlay::Camera
