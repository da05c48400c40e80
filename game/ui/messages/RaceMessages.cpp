/*
 * Turns race events into calls on the message manager. Awake subscribes to the world, and each
 * world setup then subscribes to that race's track, player car and opponents. Handlers look up the
 * message manager when the event fires, so a missing one just means no message. A perfect drift
 * also fades the gate labels out of the way for as long as its message lasts.
 */
#include "game/ui/messages/RaceMessages.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/scene/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/track/ColorManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/StartGateController.h"
#include "game/ui/messages/MessageManager.h"

namespace UI::Messages {

namespace {

// These two stand in for the colour manager's GREEN and YELLOW when there is no colour manager.
constexpr glm::vec4 FALLBACK_GREEN{0.35f, 0.9f, 0.3f, 1.0f};
constexpr glm::vec4 FALLBACK_YELLOW{1.0f, 0.9f, 0.15f, 1.0f};
/// The perfect-drift message: seconds it stays, and its size.
constexpr float PERFECT_DURATION = 0.6f;
constexpr float PERFECT_SCALE = 1.25f;
/// Seconds a gate label takes to step aside, how long it stays away (the message's growth, stay and
/// fade) and how long it takes to come back.
constexpr float QUIET_FADE_OUT = 0.15f;
// 0.28 + 0.6 + 0.4 = 1.28 s, which follows the message's own timing if those constants change.
constexpr float QUIET_HOLD =
    UIMessageController::GROW_TIME + PERFECT_DURATION + UIMessageController::FADE_TIME;
constexpr float QUIET_FADE_IN = 0.3f;

/// Fades `label` out at once and back in after the hold.
void Quiet(Engine::TweenManager& tweens, Engine::TextLabel& label) {
    // A second perfect drift may come while a label is still away; without this, the earlier
    // fade-in would bring it back under the new message.
    tweens.KillAll(&label);
    Engine::TextLabel* target = &label;
    const auto get = [target] { return target->color.w; };
    const auto set = [target](float a) { target->color.w = a; };
    tweens.To<float>(get, set, 0.0f, QUIET_FADE_OUT).SetTarget(target).SetLifetime(label.Lifetime());
    // Queued together with the fade-out, so the delay includes those 0.15 s: the label starts to
    // return 1.28 s after the call and is full again at 1.58 s.
    tweens.To<float>(get, set, 1.0f, QUIET_FADE_IN)
        .SetDelay(QUIET_HOLD)
        .SetTarget(target)
        .SetLifetime(label.Lifetime());
}

MessageManager* Messages() {
    return Core::Managers::Messages();
}

}  // namespace

// Needs a WorldManager on the same object; without one nothing is subscribed and no race message
// appears.
void RaceMessages::Awake() {
    auto* world = GetComponent<GamePlay::WorldManager>();
    if (!world) {
        return;
    }
    // Subscribing here rather than in Awake lets the track and cars be picked up once the world
    // has set them.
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
    // The win message waits 0.35 s, grows for 0.28 s, stays 1.5 s and fades for 0.4 s, so it is
    // gone after 2.53 s.
    world->OnPlayerWonRace.Subscribe(*this, [] {
        if (MessageManager* messages = Messages()) {
            messages->ShowUIMessage("胜利！", glm::vec4(1.0f), UIMessageController::Placement::TOP, 1.5f,
                                    1.4f, 0.35f);
        }
    });
}

void RaceMessages::ListenToTrack(GamePlay::Track::TrackManager& track) {
    // A track met again in a later race would otherwise hold two subscriptions, and one perfect
    // drift would use up two of the three screen slots.
    track.OnZonePerfect.Unsubscribe(*this);
    track.OnZonePerfect.Subscribe(*this, [this, &track] {
        if (MessageManager* messages = Messages()) {
            const auto* colors = Core::Managers::Colors();
            messages->ShowUIMessage("完美！", colors ? colors->YELLOW : FALLBACK_YELLOW,
                                    UIMessageController::Placement::TOP, PERFECT_DURATION, PERFECT_SCALE,
                                    0.0f);
            // Labels step aside only when there is a message manager to show something in their
            // place.
            QuietGateLabels(track);
        }
    });
}

void RaceMessages::QuietGateLabels(const GamePlay::Track::TrackManager& track) {
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    if (const GamePlay::Track::TrackCheckpoints* checkpoints = track.Checkpoints()) {
        for (const auto& checkpoint : checkpoints->Checkpoints) {
            if (checkpoint && checkpoint->CheckpointLabel) {
                Quiet(tweens, *checkpoint->CheckpointLabel);
            }
        }
    }
    const GamePlay::Track::StartPartController* start = track.StartPart();
    // Both the start part and its gate may be absent, in which case only the checkpoint labels
    // fade.
    const GamePlay::TrackObjects::StartGateController* gate = start ? start->StartGates.Get() : nullptr;
    if (gate && gate->RaceNumLabel) {
        Quiet(tweens, *gate->RaceNumLabel);
    }
}

// The player's car and the opponents' cars share these handlers, so an opponent's event shows a
// message just as the player's does.
void RaceMessages::ListenToCar(GamePlay::Cars::CarController& car) {
    // The cars outlive the races: drop last race's subscriptions before making this one's.
    car.OnCoinScored.Unsubscribe(*this);
    car.OnGoodLanding.Unsubscribe(*this);
    car.OnRespawnStarts.Unsubscribe(*this);
    // The event supplies both the points and the world position: 5 points give "+5" at that spot.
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
