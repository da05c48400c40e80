/*
 * Plays one race while the audio writes its output to a raw file, and keeps the state of every
 * frame beside the samples. Record saves the sound switches, opens the audio and runs the
 * autopilot; its hook stores a frame and then advances the audio by the same 1/60 s, which keeps
 * the two in step. Window and Moments then look up samples and state changes by time in seconds.
 */
#include "tests/game/sound/RaceRecording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "game/cars/CarController.h"
#include "game/core/AssetPaths.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/ui/UIManager.h"
#include "support/AudioSignal.h"
#include "support/game/AutopilotRace.h"

namespace SoundTest {

bool RaceRecording::Record(int race, bool sound, bool music, bool pushOff) {
    platform_.database->SetInt("snd", sound ? 1 : 0);
    platform_.database->SetInt("msc", music ? 1 : 0);
    const std::string file = (platform_.dir.Path() / "race.raw").string();
    Engine::AudioSettings settings;
    settings.recordFile = file;
    auto audio = std::make_unique<Engine::Audio>(settings);
    if (!audio->HasDevice()) {
        return false;
    }
    rate_ = audio->SampleRate();
    std::string error;
    EXPECT_TRUE(audio->LoadSounds(Core::AssetPaths::Get("sounds").string(), &error)) << error;
    platform_.UseAudio(audio.get());
    Engine::Object listener;
    bool respawned = false;
    // The flag holds a respawn until the hook stores it with the next frame and clears it.
    GamePlay::Cars::CarController::OnRespawn.Subscribe(listener, [&respawned] { respawned = true; });
    {
        // This scope destroys the game before the audio is detached and freed.
        TestSupport::AutopilotRace autopilot;
        bool pushed = !pushOff;
        autopilot.Play(race, [&](GamePlay::Cars::CarController& car) {
            if (!pushed && car.isActive && car.lastCheckpoint == 1) {
                TestSupport::AutopilotRace::PushOff(car);
                pushed = true;
            }
            const GamePlay::WorldManager* world = Core::Managers::World();
            const UI::UIManager* ui = Core::Managers::UI();
            frames_.push_back({car.speed / car.maxCarSpeed, car.lastCheckpoint,
                               world ? world->raceTimerCount : 0, car.collectedCoinsCount(),
                               car.lastCoinTime(), ui && ui->currentState == UI::MenuUIState::IN_GAME,
                               car.isLose, respawned});
            respawned = false;
            audio->Advance(FRAME);
        });
    }
    platform_.UseAudio(nullptr);
    // Closes the recording before the file is read back.
    audio.reset();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops an incomplete sample at the end.
    samples_.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(int16_t));
    return true;
}

// Neither time may be negative, since both are cast to an unsigned index. At 44100 samples a
// second, 0.5 s is sample 22050.
std::vector<float> RaceRecording::Window(float from, float to) const {
    return AudioTest::Left(samples_, static_cast<size_t>(from * rate_), static_cast<size_t>(to * rate_));
}

// A change between frames 59 and 60 is reported at the later one, 1.0 s; frame 0 has nothing
// before it and is never reported.
std::vector<float> RaceRecording::Moments(
    const std::function<bool(const FrameState&, const FrameState&)>& changed) const {
    std::vector<float> moments;
    for (size_t i = 1; i < frames_.size(); ++i) {
        if (changed(frames_[i - 1], frames_[i])) {
            moments.push_back(static_cast<float>(i) * FRAME);
        }
    }
    return moments;
}

}  // namespace SoundTest
