#pragma once

#include "engine/core/Component.h"

namespace GamePlay::Cars {
class CarController;
}
namespace GamePlay::Track {
class TrackManager;
}

namespace UI::Messages {

/// The floating messages the race calls for: the points of each coin, a good landing, a perfect
/// drift, the respawn and the win. Lives on the manager object beside the message manager and the race world,
/// and follows the cars of each race the world sets up.
class RaceMessages : public Engine::Component {
public:
    void Awake() override;

private:
    void ListenToTrack(GamePlay::Track::TrackManager& track);
    /// The gates' labels step aside while a top message shows: a white label under yellow text would
    /// swallow it.
    void QuietGateLabels(const GamePlay::Track::TrackManager& track);
    void ListenToCar(GamePlay::Cars::CarController& car);
};

}  // namespace UI::Messages
