#include "game/ui/messages/RaceMessages.h"

#include <string>

#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/track/ColorManager.h"
#include "game/track/TrackManager.h"
#include "game/ui/messages/MessageManager.h"

namespace UI::Messages {

namespace {

constexpr glm::vec4 FALLBACK_GREEN{0.35f, 0.9f, 0.3f, 1.0f};
constexpr glm::vec4 FALLBACK_YELLOW{1.0f, 0.9f, 0.15f, 1.0f};

MessageManager* Messages() {
    return Core::Managers::Messages();
}

}  // namespace

void RaceMessages::Awake() {
    auto* world = GetComponent<GamePlay::WorldManager>();
    if (!world) {
        return;
    }
    world->OnInitWorld.Subscribe(*this, [this, world] {
        if (GamePlay::Track::TrackManager* track = world->Track.Get()) {
            ListenToTrack(*track);
        }
        if (world->PlayerCar) {
            ListenToCar(*world->PlayerCar);
        }
        for (const auto& opponent : world->Opponents) {
            if (opponent && opponent->Car) {
                ListenToCar(*opponent->Car);
            }
        }
    });
    world->OnPlayerWonRace.Subscribe(*this, [] {
        if (MessageManager* messages = Messages()) {
            messages->ShowUIMessage("胜利！", glm::vec4(1.0f), UIMessageController::Placement::TOP, 1.5f,
                                    1.4f, 0.35f);
        }
    });
}

void RaceMessages::ListenToTrack(GamePlay::Track::TrackManager& track) {
    track.OnZonePerfect.Unsubscribe(*this);
    track.OnZonePerfect.Subscribe(*this, [] {
        if (MessageManager* messages = Messages()) {
            const auto* colors = Core::Managers::Colors();
            messages->ShowUIMessage("完美！", colors ? colors->YELLOW : FALLBACK_YELLOW,
                                    UIMessageController::Placement::TOP, 0.6f, 1.25f, 0.0f);
        }
    });
}

void RaceMessages::ListenToCar(GamePlay::Cars::CarController& car) {
    // The cars outlive the races: drop last race's subscriptions before making this one's.
    car.OnCoinScored.Unsubscribe(*this);
    car.OnGoodLanding.Unsubscribe(*this);
    car.OnRespawnStarts.Unsubscribe(*this);
    car.OnCoinScored.Subscribe(*this, [](int points, glm::vec3 at) {
        if (MessageManager* messages = Messages()) {
            messages->ShowWorldMessge("+" + std::to_string(points), at);
        }
    });
    car.OnGoodLanding.Subscribe(*this, [] {
        if (MessageManager* messages = Messages()) {
            messages->ShowUIMessage("着陆！", glm::vec4(1.0f), UIMessageController::Placement::CENTER, 0.65f,
                                    0.73f, 0.0f);
        }
    });
    car.OnRespawnStarts.Subscribe(*this, [] {
        if (MessageManager* messages = Messages()) {
            const auto* colors = Core::Managers::Colors();
            messages->ShowUIMessage("RESPAWNING...", colors ? colors->GREEN : FALLBACK_GREEN,
                                    UIMessageController::Placement::CENTER, 1.35f, 0.96f, 0.0f);
        }
    });
}

}  // namespace UI::Messages
