#include "game/cars/CarTemplates.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Primitives.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TrailRenderer.h"
#include "engine/tween/Curve.h"
#include "game/cars/CarController.h"
#include "game/cars/CarFxController.h"
#include "game/cars/CarMeshes.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/FeverModeController.h"
#include "game/cars/OpponentAI.h"
#include "game/cars/PlayerLabelController.h"
#include "game/cars/PositionController.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/objects/BlobShadow.h"

namespace GamePlay::Cars {
namespace {

using Engine::MeshData;
using Engine::SceneObject;

// The car rides on one ball under each axle, reaching the bumpers.
constexpr float KEEL_RADIUS = 0.5f;
constexpr float KEEL_BALLS[] = {-1.55f, 1.55f};

const Engine::MaterialRef& BodyMaterial() {
    static const Engine::MaterialRef material = [] {
        auto m = std::make_shared<Engine::Material>();
        m->name = "CarBody";
        m->texture = "car_red";
        return Engine::MaterialRef(m);
    }();
    return material;
}

const Engine::MaterialRef& Material(const char* name, glm::vec4 color) {
    static std::map<std::string, Engine::MaterialRef> materials;
    auto& m = materials[name];
    if (!m) {
        m = Engine::MakeMaterial(name, color);
    }
    return m;
}

SceneObject& MeshPart(SceneObject& parent, const char* name, MeshData mesh,
                      const Engine::MaterialRef& material, glm::vec3 position) {
    SceneObject& part = parent.GetScene().CreateObject(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<MeshData>(std::move(mesh)));
    part.AddComponent<Engine::MeshRenderer>().material = material;
    return part;
}

const Engine::MaterialRef& Lamp(const char* name, glm::vec4 color, glm::vec3 glow) {
    static std::map<std::string, Engine::MaterialRef> lamps;
    auto& m = lamps[name];
    if (!m) {
        auto material = std::make_shared<Engine::Material>();
        material->name = name;
        material->color = color;
        material->emission = glow;
        m = material;
    }
    return m;
}

void BuildSkin(SceneObject& root) {
    // The skin is the car's first child: body, cabin and wheels together, so it can be hidden at once.
    SceneObject& skin = root.GetScene().CreateObject("Skin", &root);
    auto& skinController = root.AddComponent<CarSkinController>();
    SceneObject& body = MeshPart(skin, "Body", CarMeshes::Body(), BodyMaterial(), {0, 0, 0});
    skinController.CarBody = body.GetComponent<Engine::MeshRenderer>();
    MeshPart(skin, "Glass", CarMeshes::Glass(), Material("CarGlass", {0.14f, 0.2f, 0.3f, 1}), {0, 0, 0});
    MeshPart(skin, "Trim", CarMeshes::Trim(), Material("CarTrim", {0.13f, 0.13f, 0.15f, 1}), {0, 0, 0});
    MeshPart(skin, "Headlights", CarMeshes::Headlights(),
             Lamp("CarHeadlight", {1, 1, 0.92f, 1}, {0.7f, 0.7f, 0.6f}), {0, 0, 0});
    MeshPart(skin, "TailLights", CarMeshes::TailLights(),
             Lamp("CarTailLight", {0.9f, 0.08f, 0.06f, 1}, {0.6f, 0.04f, 0.02f}), {0, 0, 0});
    const glm::vec3 wheelPositions[4] = {
        {0.95f, 0.42f, 1.3f}, {-0.95f, 0.42f, 1.3f}, {0.95f, 0.42f, -1.3f}, {-0.95f, 0.42f, -1.3f}};
    const MeshData wheel = CarMeshes::Wheel();
    for (int i = 0; i < 4; ++i) {
        SceneObject& w =
            MeshPart(skin, "Wheel", wheel, Material("CarWheel", {0.1f, 0.1f, 0.11f, 1}), wheelPositions[i]);
        skinController.Wheels[static_cast<size_t>(i)] = &w;
        SceneObject& mark = root.GetScene().CreateObject("TyreMark", &root);
        mark.GetTransform().SetLocalPosition({wheelPositions[i].x, 0.03f, wheelPositions[i].z});
        auto& trail = mark.AddComponent<Engine::TrailRenderer>();
        trail.width = 0.32f;
        trail.time = 2.5f;
        trail.color = {0.12f, 0.12f, 0.14f, 0.55f};
        skinController.Trails[static_cast<size_t>(i)] = &trail;
    }
}

void BuildFx(SceneObject& root) {
    auto& fx = root.AddComponent<CarFxController>();
    SceneObject& smoke = root.GetScene().CreateObject("Smoke", &root);
    smoke.GetTransform().SetLocalPosition({0, 0.35f, -1.4f});
    auto& smokePs = smoke.AddComponent<Engine::ParticleEmitter>();
    smokePs.lifetime = 1.1f;
    smokePs.size = 3.0f;
    smokePs.endSizeScale = 2.2f;
    smokePs.startSpeed = 1.8f;
    smokePs.shapeRadius = 1.0f;
    smokePs.gravityModifier = -0.04f;
    // Thin puffs: a hard drift piles them up into a cloud without hiding the road behind the car.
    smokePs.startColor = {1, 1, 1, 0.4f};
    smokePs.keepsSightClear = true;
    // The fire blows backwards out of the exhaust: the emitter's up axis is turned to face -z.
    SceneObject& fire = root.GetScene().CreateObject("Fire", &root);
    fire.GetTransform().SetLocalPosition({0, 0.45f, -2.2f});
    fire.GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto& firePs = fire.AddComponent<Engine::ParticleEmitter>();
    // Lifetime and size follow the boost amount; these are the full-boost values.
    firePs.lifetime = 0.6f;
    firePs.size = 2.0f;
    firePs.endSizeScale = 0.25f;
    firePs.startSpeed = 8.0f;
    firePs.shapeRadius = 0.2f;
    firePs.startColor = {1.0f, 0.62f, 0.12f, 1};
    fx.SmokePs = &smokePs;
    fx.FirePs = &firePs;
    // Light drifts leave a wisp; hard drifts with boost a thick cloud.
    // The curve gives lifetime and size: even a light drift must leave a puff that lasts.
    static constexpr glm::vec2 kSmokeCurve[] = {
        {0.0f, 0.0f}, {0.06f, 0.45f}, {0.3f, 0.7f}, {0.8f, 1.0f}, {1.2f, 1.5f}};
    fx.smoke_scale_curve = std::make_shared<const Engine::Curve>(Engine::Curve::Smooth(kSmokeCurve));
    fx.darkSmokeColor = {0.16f, 0.16f, 0.2f, 0.6f};
}

void BuildCar(SceneObject& root, bool isPlayer) {
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.mass = CarTemplates::CAR_MASS;
    body.angularDrag = 0.5f;
    // Balls, not a flat box bottom, which snags on the seams between road triangles and kicks the car
    // sideways; they also meet triangles far more cheaply than a capsule along the keel. The model
    // sets the velocity itself every step; friction would only fight it.
    for (float z : KEEL_BALLS) {
        auto& ball = root.AddComponent<Engine::SphereCollider>();
        ball.SetRadius(KEEL_RADIUS);
        ball.SetCenter({0, KEEL_RADIUS, z});
        ball.SetFriction(0.0f);
    }
    auto& hull = root.AddComponent<Engine::BoxCollider>();
    hull.SetSize({1.9f, 0.7f, 4.1f});
    hull.SetCenter({0, 1.0f, 0});
    hull.SetFriction(0.0f);
    // The road carries the car on its balls alone; the body only meets walls, blocks and cars.
    hull.SetPassesMeshLayers(Track::Content::TrackLayers::RoadMask());
    root.AddComponent<FeverModeController>();
    root.AddComponent<PositionController>();
    auto& car = root.AddComponent<CarController>();
    car.isPlayer = isPlayer;
    car.RoadLayer = Track::Content::TrackLayers::RoadMask();
    BuildSkin(root);
    BuildFx(root);
    auto& shadow = root.AddComponent<TrackObjects::BlobShadow>();
    shadow.size = {3.4f, 6.0f};
    shadow.groundMask = Track::Content::TrackLayers::RoadMask();
    auto* skin = root.GetComponent<CarSkinController>();
    auto* fx = root.GetComponent<CarFxController>();
    for (size_t i = 0; i < 4; ++i) {
        fx->TyreMarks[i] = skin->Trails[i];
    }
}

}  // namespace

Engine::TemplateRef CarTemplates::PlayerCar() {
    return Engine::MakeTemplate("PlayerCar", [](SceneObject& root) { BuildCar(root, true); });
}

Engine::TemplateRef CarTemplates::OpponentCar() {
    return Engine::MakeTemplate("OpponentCar", [](SceneObject& root) {
        BuildCar(root, false);
        root.AddComponent<OpponentAI>();
    });
}

Engine::TemplateRef CarTemplates::PlayerInfo() {
    return Engine::MakeTemplate("PlayerInfo", [](SceneObject& root) {
        auto& label = root.AddComponent<PlayerLabelController>();
        SceneObject& text = root.GetScene().CreateObject("PlaceLabel", &root);
        // Label sizes, and the size tags in names, are in points; a point is this many world units,
        // small enough that the labels of cars side by side do not cover each other.
        text.GetTransform().SetLocalScale(glm::vec3(0.06f));
        auto& textLabel = text.AddComponent<Engine::TextLabel>();
        textLabel.billboard = true;
        label.PlaceLabel = &textLabel;
    });
}

}  // namespace GamePlay::Cars
