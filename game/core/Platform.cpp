#include "game/core/Platform.h"

#include <cassert>

#include "engine/audio/Audio.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HapticsDevice.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/VideoProvider.h"

namespace Core {

PlatformServices& Platform::Current() {
    static PlatformServices services;
    return services;
}

void Platform::Install(PlatformServices services) {
    Current() = std::move(services);
}

void Platform::Uninstall() {
    Current() = PlatformServices{};
}

bool Platform::Installed() {
    return Current().store != nullptr;
}

Engine::KeyValueStore& Platform::Store() {
    assert(Current().store && "install the platform services first");
    return *Current().store;
}

Engine::AnalyticsClient& Platform::Analytics() {
    assert(Current().analytics && "install the platform services first");
    return *Current().analytics;
}

Engine::HapticsDevice& Platform::Haptics() {
    assert(Current().haptics && "install the platform services first");
    return *Current().haptics;
}

Engine::SocialSdk& Platform::Social() {
    assert(Current().social && "install the platform services first");
    return *Current().social;
}

Engine::VideoProvider& Platform::Video() {
    assert(Current().video && "install the platform services first");
    return *Current().video;
}

Engine::Audio& Platform::Audio() {
    if (Current().audio) {
        return *Current().audio;
    }
    static Engine::Audio silent(Engine::AudioSettings{.openDevice = false});
    return silent;
}

}  // namespace Core
