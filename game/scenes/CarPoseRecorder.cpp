#include "game/scenes/CarPoseRecorder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cars/CarController.h"

namespace Scenes {

void CarPoseRecorder::FixedStep(float step) {
    ++steps_;
    hash_.Add(step);
    uint32_t cars = 0;
    for (const Engine::SceneObject* root : scene_.Roots()) {
        for (const GamePlay::Cars::CarController* car :
             root->GetComponentsInChildren<GamePlay::Cars::CarController>()) {
            hash_.Add(car->GetTransform().Position());
            hash_.Add(car->GetTransform().Rotation());
            ++cars;
        }
    }
    // The count too: a car that appears or vanishes in one run only must show.
    hash_.Add(cars);
    stepsWithCars_ += cars > 0 ? 1 : 0;
}

}  // namespace Scenes
