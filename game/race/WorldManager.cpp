/*
 * Runs one race after another with the same cars. InitWorld fixes the kind of race and the car
 * count, then passes both to the track and the cars; StartRace lets the cars go, at once or
 * through the countdown routine. From then on the cars report back through the events subscribed
 * in PrepareCar, which lead to OnFinish, OnLose and EndGame. FixedUpdate keeps the live places
 * while isUpdate holds in a multiplayer race. Car ids tie the parts together: the player is 0 and
 * Opponents[i] is i + 1.
 */
#include "game/race/WorldManager.h"

#include <algorithm>

#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FxController.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/cars/PositionController.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/track/CityLandscapeController.h"
#include "game/track/TrackManager.h"

namespace GamePlay {

namespace {

// Camera blend to the race view, s: the multiplayer countdown's long sweep, the single race's short one.
constexpr float COUNTDOWN_CAMERA_BLEND = 3.3f;
constexpr float START_CAMERA_BLEND = 1.8f;
// Countdown: one step (4, 3, 2, 1, go) every this many seconds.
constexpr int COUNTDOWN_FROM = 4;
constexpr float COUNTDOWN_STEP = 0.8f;
// From the finish line, and from a fall, to the end screen, s.
constexpr float FINISH_END_DELAY = 3.9f;
constexpr float LOSS_END_DELAY = 0.6f;
// The finish camera looks at the finish from this far past it.
constexpr glm::vec3 FINISH_CAMERA_SHIFT{0.0f, 0.0f, 10.0f};
// Multiplayer: racing cars by race number; from the last threshold on, six.
constexpr int PLAYERS_FROM_RACE[][2] = {{3, 2}, {12, 3}, {20, 4}, {30, 5}, {40, 6}};

// Compare is a three-way function: below 0 puts the first record ahead. Insertion sort suits a
// list that is nearly in order already, as the places are from one fixed step to the next.
template <class Compare>
void StableSort(std::vector<Engine::Handle<PositionController>>& list, Compare compare) {
    Engine::InsertionSort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        // Live handles go before dead ones and two dead ones count as equal, so compare is reached
        // only with two live records.
        if (!a || !b) {
            return static_cast<bool>(a) && !b;
        }
        return compare(*a, *b) < 0;
    });
}

}  // namespace

void WorldManager::InitWorld() {
    // Stops UpdatePlayerPositions first, then works in a fixed order: the race kind and car count
    // must be known before the track is built and before the cars get their Init.
    isUpdate = false;
    MultiplayerSetup();
    if (Track) {
        Track->Init();
    }
    InitPlayers();
    if (CityLandscape) {
        CityLandscape->Init();
    }
    OnInitWorld.Invoke();
}

void WorldManager::MultiplayerSetup() {
    FinishedPlayers.clear();
    const ScoreManager* score = Core::Managers::Score();
    const int race = score ? score->currentRace : 1;
    const bool bonus = score && score->isBonusTrack;
    // Must be set before GetActivePlayersCount, which reads it. The limit matches the first row of
    // PLAYERS_FROM_RACE: race 2 is still a single race, race 3 has two cars.
    isMultiplayerRace = Core::ABTesting::IS_MULTIPLAYER && !bonus && race > 2;
    // The + 1 is the player, who does not count as an opponent.
    activePlayersCount = std::min(GetActivePlayersCount(), Core::Constants::MAX_OPPONENTS_COUNT + 1);
    // Cars finish mid-race: their places must not touch the heap then.
    FinishedPlayers.reserve(static_cast<size_t>(std::max(activePlayersCount, 1)));
    if (Track) {
        Track->SetGrid(isMultiplayerRace, activePlayersCount);
    }
}

int WorldManager::GetActivePlayersCount() const {
    const ScoreManager* score = Core::Managers::Score();
    const int r = score ? score->currentRace : 1;
    if (!isMultiplayerRace) {
        return 1;
    }
    int players = 1;
    // The rows rise by race number and the last one reached wins: race 25 passes 3, 12 and 20 but
    // not 30, so four cars race.
    for (const auto& [fromRace, count] : PLAYERS_FROM_RACE) {
        if (r >= fromRace) {
            players = count;
        }
    }
    return players;
}

// Creates the full set of opponents once, however few race now; later races only Init them again
// with a new active flag.
void WorldManager::CreateOpponents() {
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    Engine::SceneObject* parent = PlayerCar ? PlayerCar->GetSceneObject().Parent() : nullptr;
    if (PlayerCar) {
        PlayersRaceData.emplace_back(PlayerCar->RaceData());
    }
    for (int i = 0; i < Core::Constants::MAX_OPPONENTS_COUNT; ++i) {
        Engine::SceneObject& car = GetScene().Instantiate(prefabs ? prefabs->OpponentCar : nullptr, parent);
        auto* ai = car.GetComponent<Cars::OpponentAI>();
        // Added even when the component is missing, so that index i keeps matching car id i + 1.
        Opponents.emplace_back(ai);
        if (ai) {
            if (PlayerCar) {
                // Subscribed here and not in PrepareCar because this runs once per opponent; there
                // it would need an Unsubscribe for each new race.
                PlayerCar->OnShortcut.Subscribe(*ai, [ai] { ai->OnPlayerShortcut(); });
            }
            PrepareCar(ai->Car.Get());
            ai->Init(i + 1, i + 1 < activePlayersCount);
            PlayersRaceData.emplace_back(ai->RaceData());
        }
    }
}

void WorldManager::InitPlayers() {
    if (Core::ABTesting::IS_MULTIPLAYER) {
        if (Opponents.empty()) {
            CreateOpponents();
        } else {
            for (size_t i = 0; i < Opponents.size(); ++i) {
                if (Opponents[i]) {
                    const int id = static_cast<int>(i) + 1;
                    PrepareCar(Opponents[i]->Car.Get());
                    // With activePlayersCount 3, ids 1 and 2 get true and higher ids false: the
                    // player, id 0, takes the remaining place.
                    Opponents[i]->Init(id, id < activePlayersCount);
                }
            }
        }
    }
    if (PlayerCar) {
        PrepareCar(PlayerCar.Get());
        PlayerCar->Init(0);
    }
}

// Called for each car at every InitWorld and always before the car's Init. A null car is skipped.
void WorldManager::PrepareCar(Cars::CarController* car) {
    if (!car) {
        return;
    }
    car->SetRace(Track, isMultiplayerRace);
    // The cars outlive the races: drop last race's subscriptions before making this one's.
    car->OnReachedFinish.Unsubscribe(*this);
    car->OnLost.Unsubscribe(*this);
    car->OnJumpFinishOver.Unsubscribe(*this);
    car->OnCoinPicked.Unsubscribe(*this);
    car->OnReachedFinish.Subscribe(*this, [this](int carId) { OnFinish(carId); });
    car->OnLost.Subscribe(*this, [this](int carId) { OnLose(carId); });
    // The only way a jump finish reaches EndGame: the car decides win or loss, and OnFinish_Jump
    // leaves the ending to this event.
    car->OnJumpFinishOver.Subscribe(
        *this, [this](bool isWin) { EndGame(isWin, Cars::CarController::FINISH_REST_DELAY); });
    car->OnCoinPicked.Subscribe(*this, [this](glm::vec3 coinPosition) {
        if (Fx) {
            Fx->CollectCoin(coinPosition);
        }
    });
}

// A single race starts here and now. A multiplayer race only shows the opponents and starts the
// countdown, which releases the cars and sets isUpdate later; cameraTransition has no effect on
// it.
void WorldManager::StartRace(bool cameraTransition) {
    if (auto* analytics = Core::Managers::Analytics()) {
        analytics->OnStartGame();
    }
    OnStartRace.Invoke();
    if (isMultiplayerRace) {
        raceTimerCount = COUNTDOWN_FROM;
        for (auto& opponent : Opponents) {
            if (opponent) {
                opponent->ShowCar();
            }
        }
        if (auto* cam = Core::Managers::Cam()) {
            cam->ToRaceVCAM(COUNTDOWN_CAMERA_BLEND);
        }
        StartRoutine(StartRace_MultiplayerTimer());
        return;
    }
    if (PlayerCar) {
        PlayerCar->StartRace();
    }
    if (auto* cam = Core::Managers::Cam(); cam && cameraTransition) {
        cam->ToRaceVCAM(START_CAMERA_BLEND);
    }
    isUpdate = true;
}

Engine::Routine WorldManager::StartRace_MultiplayerTimer() {
    for (;;) {
        co_await Engine::Wait(COUNTDOWN_STEP);
        raceTimerCount -= 1;
        OnRaceTimer.Invoke(raceTimerCount);
        if (raceTimerCount < 0) {
            co_return;
        }
        // The cars get StartRace at count 2, two steps before listeners hear 0, and the live
        // places are kept from the same moment.
        if (raceTimerCount == 2) {
            if (PlayerCar) {
                PlayerCar->StartRace();
            }
            for (auto& opponent : Opponents) {
                if (opponent) {
                    opponent->StartRace();
                }
            }
            isUpdate = true;
        }
    }
}

void WorldManager::FixedUpdate() {
    if (isUpdate && isMultiplayerRace) {
        UpdatePlayerPositions();
    }
}

void WorldManager::UpdatePlayerPositions() {
    // Sorts the member list itself, so index + 1 is the place, and the next step starts from this
    // order.
    StableSort(PlayersRaceData, PositionController::SortByPercent);
    const float playerPercent =
        PlayerCar && PlayerCar->RaceData() ? PlayerCar->RaceData()->trackPercent : 0.0f;
    int playerPlace = 1;
    for (size_t i = 0; i < PlayersRaceData.size(); ++i) {
        if (PlayersRaceData[i] && PlayersRaceData[i]->isPlayer) {
            playerPlace = static_cast<int>(i) + 1;
        }
    }
    for (size_t i = 0; i < PlayersRaceData.size(); ++i) {
        if (PlayersRaceData[i]) {
            PlayersRaceData[i]->UpdatePlace(static_cast<int>(i) + 1, activePlayersCount);
        }
        // The index means different things in the two lists: PlayersRaceData is in place order,
        // Opponents in creation order. They share the loop only because PlayersRaceData is at
        // least as long.
        if (i < Opponents.size() && Opponents[i]) {
            Opponents[i]->UpdatePlayerRaceData(playerPercent, playerPlace);
        }
    }
}

void WorldManager::OnFinish(int id) {
    // Taken before this car is added: with two cars already in, the list holds 2 and this one gets
    // place 3.
    const int finished = static_cast<int>(FinishedPlayers.size()) + 1;
    if (isMultiplayerRace) {
        FinishedPlayers.push_back(id);
        if (id != 0) {
            const size_t index = static_cast<size_t>(id - 1);
            if (index < Opponents.size() && Opponents[index] && Opponents[index]->RaceData()) {
                Opponents[index]->RaceData()->finishPlace = finished;
            }
            // An opponent's finish is only recorded; the race goes on until the player finishes or
            // loses.
            return;
        }
        if (PlayerCar && PlayerCar->RaceData()) {
            PlayerCar->RaceData()->finishPlace = finished;
        }
    } else if (id != 0) {
        return;
    }
    ScoreManager* score = Core::Managers::Score();
    if (score) {
        score->isFinished = true;
    }
    if (score) {
        // In a multiplayer race the player was just added, so the size is the player's place. A
        // single race adds nobody and stores 0.
        score->finishPlace = static_cast<int>(FinishedPlayers.size());
    }
    if (Core::ABTesting::END_LEVEL_JUMP) {
        OnFinish_Jump();
        return;
    }
    OnPlayerFinish.Invoke(false);
    OnPlayerRaceOver.Invoke(false);
    if (Fx) {
        Fx->FinishSlowMotion();
    }
    if (auto* cam = Core::Managers::Cam(); cam && Track && PlayerCar) {
        cam->ToFinishVCAM(Track->finishPos() + FINISH_CAMERA_SHIFT, PlayerCar->GetCarDestination());
    }
    if (!isMultiplayerRace) {
        EndGame(true, FINISH_END_DELAY);
        return;
    }
    // The player is in the list by now, so a size of 1 means that no opponent finished earlier.
    EndGame(FinishedPlayers.size() == 1, FINISH_END_DELAY);
    if (FinishedPlayers.size() == 1) {
        OnPlayerWonRace.Invoke();
    }
}

void WorldManager::OnFinish_Jump() {
    // The car ends the game itself once it rests on the score blocks.
    if (Fx) {
        Fx->FinishSlowMotion(Core::Constants::FINISH_SLOWMO_DURATION, 2);
    }
    OnPlayerFinish.Invoke(true);
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToFinishVCAM();
    }
    OnPlayerRaceOver.Invoke(true);
}

// Only the player's loss ends the game. A lost opponent is logged and gets no entry in
// FinishedPlayers, so it does not push the player's place back.
void WorldManager::OnLose(int id) {
    if (id <= 0) {
        OnPlayerRaceOver.Invoke(false);
        EndGame(false, LOSS_END_DELAY);
        return;
    }
    Engine::Log::Write("bot " + std::to_string(id) + " lose");
}

void WorldManager::EndGame(bool isWin, float delay) {
    if (ScoreManager* score = Core::Managers::Score()) {
        // Stored before the delay, so the result is known well before OnGameOver is raised. Each
        // call starts its own routine, and each routine raises that event.
        score->isWin = isWin;
    }
    StartRoutine(_EndGame(delay));
}

Engine::Routine WorldManager::_EndGame(float delay) {
    co_await Engine::Wait(delay);
    // Until this point places are still updated and opponents can still finish, so the list may
    // grow while the finish camera runs.
    isUpdate = false;
    OnGameOver.Invoke();
}

// Reorders PlayersRaceData as a side effect. The pointers belong to the cars' components, so use
// them at once and do not keep them.
std::vector<PositionController*> WorldManager::GetPlayersData() {
    StableSort(PlayersRaceData, PositionController::SortByFinishPlace);
    std::vector<PositionController*> result;
    for (size_t i = 0; i < PlayersRaceData.size(); ++i) {
        PositionController* entry = PlayersRaceData[i].Get();
        if (!entry) {
            continue;
        }
        Engine::Log::Write("id = " + std::to_string(i) + "  " + (entry->isPlayer ? "True" : "False") +
                           "  name = " + entry->GetUserName(false));
        // Counts entries already taken, not the index, so a dead handle uses up no slot. With
        // three racing cars the first three live records are returned; the rest are only logged.
        if (static_cast<int>(result.size()) < activePlayersCount) {
            result.push_back(entry);
        }
    }
    return result;
}

}  // namespace GamePlay
