#include "game/scenes/CarPoseRecorder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cars/CarController.h"

namespace Scenes {

void CarPoseRecorder::FixedStep(float step) {
    ++steps_;
    uint32_t cars = 0;
    for (const Engine::SceneObject* root : scene_.Roots()) {
        for (const GamePlay::Cars::CarController* car :
             root->GetComponentsInChildren<GamePlay::Cars::CarController>()) {
            hash_.Add(car->GetTransform().Position());
            hash_.Add(car->GetTransform().Rotation());
            ++cars;
        }
    }
    if (cars == 0) {
        return;
    }
    // The count and the step too: a car that shows in one run only, or a step of another length, must
    // change the hash. Steps without cars (the screens between races) add nothing.
    hash_.Add(cars);
    hash_.Add(step);
    ++stepsWithCars_;
}

}  // namespace Scenes
