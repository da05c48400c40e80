#pragma once

#include "engine/core/Component.h"

namespace GamePlay::Cars {
class CarController;
}

namespace UI::Messages {

/// The floating messages the race calls for: the points of each coin, a good landing, the respawn
/// and the win. Lives on the manager object beside the message manager and the race world, and
/// follows the cars of each race the world sets up.
class RaceMessages : public Engine::Component {
public:
    void Awake() override;

private:
    void ListenToCar(GamePlay::Cars::CarController& car);
};

}  // namespace UI::Messages
