#include "support/game/FakePlatform.h"

#include "engine/core/Time.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/VideoProvider.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Platform.h"
#include "game/core/TunableOverrides.h"
#include "game/core/UserGameData.h"

namespace TestSupport {

FakePlatform::FakePlatform() {
    Engine::Time::Reset();
    Core::Constants::Reset();
    Core::ABTesting::Reset();
    Core::LaunchOptions::Reset();
    Core::TunableOverrides::Clear();
    Core::UserGameData::ResetToDefaults();
    Install();
}

FakePlatform::~FakePlatform() {
    Core::Platform::Uninstall();
}

void FakePlatform::Install() {
    database = std::make_shared<Engine::SqliteDatabase>(dir.Path());
    Core::PlatformServices services;
    services.store = database;
    services.analytics = analytics;
    services.haptics = haptics;
    services.social = std::make_shared<Engine::SocialSdk>();
    services.video = std::make_shared<Engine::VideoProvider>();
    services.audio = audio;
    Core::Platform::Install(std::move(services));
}

void FakePlatform::Restart() {
    Core::Platform::Uninstall();
    database.reset();
    Core::UserGameData::ResetToDefaults();
    Install();
}

void FakePlatform::UseAudio(std::shared_ptr<Engine::Audio> newAudio) {
    audio = std::move(newAudio);
    Core::Platform::Uninstall();
    database.reset();
    Install();
}

}  // namespace TestSupport
