/*
 * Puts the game's process-wide state back to its defaults, then opens a save database in the temp
 * dir and installs it with the fakes. Closing drops the installation before the database it points
 * at.
 */
#include "support/game/FakePlatform.h"

#include "engine/core/Time.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/UserGameData.h"

namespace TestSupport {

FakePlatform::FakePlatform() {
    Engine::Time::Reset();
    Core::Constants::Reset();
    Core::ABTesting::Reset();
    Core::UserGameData::ResetToDefaults();
    Install();
}

FakePlatform::~FakePlatform() = default;

void FakePlatform::Install() {
    database = std::make_unique<Engine::SqliteDatabase>(dir.Path());
    installation_.emplace(
        Core::PlatformServices{database.get(), analytics.get(), haptics.get(), &social_, &video_, audio_});
}

void FakePlatform::Restart() {
    Close();
    Core::UserGameData::ResetToDefaults();
    Install();
}

void FakePlatform::Close() {
    installation_.reset();
    database.reset();
}

void FakePlatform::UseAudio(Engine::Audio* audio) {
    audio_ = audio;
    // The installation holds the old audio pointer, so it is made again; unlike Restart, this
    // keeps the user data.
    Close();
    Install();
}

}  // namespace TestSupport
