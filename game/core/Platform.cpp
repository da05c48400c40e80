/*
 * Keeps one process-wide set of platform services for as long as an Installation object lives, and
 * hands them out by reference. Every service but audio must be present.
 */
#include "game/core/Platform.h"

#include <cassert>

#include "engine/audio/Audio.h"

namespace Core {

namespace {

PlatformServices installed;

template <class T>
T& Get(T* service) {
    assert(service && "install the platform services first");
    return *service;
}

}  // namespace

Platform::Installation::Installation(const PlatformServices& services) {
    assert(!Installed() && "the platform services are installed already");
    assert(services.store && services.analytics && services.haptics && services.social && services.video &&
           "every platform service is needed");
    // Only pointers are copied, so the services must outlive the Installation.
    installed = services;
}

Platform::Installation::~Installation() {
    installed = PlatformServices{};
}

bool Platform::Installed() {
    // The store alone can stand for the whole set, since the constructor requires it together with
    // the others.
    return installed.store != nullptr;
}

Engine::KeyValueStore& Platform::Store() {
    return Get(installed.store);
}

Engine::AnalyticsClient& Platform::Analytics() {
    return Get(installed.analytics);
}

Engine::HapticsDevice& Platform::Haptics() {
    return Get(installed.haptics);
}

Engine::SocialSdk& Platform::Social() {
    return Get(installed.social);
}

Engine::VideoProvider& Platform::Video() {
    return Get(installed.video);
}

Engine::Audio& Platform::Audio() {
    if (installed.audio) {
        return *installed.audio;
    }
    // Built on the first call that finds no audio service and then reused, so callers still get an
    // object, with no device opened.
    static Engine::Audio silent(Engine::AudioSettings{.openDevice = false});
    return silent;
}

}  // namespace Core
