#pragma once

namespace Engine {
class AnalyticsClient;
class Audio;
class HapticsDevice;
class KeyValueStore;
class SocialSdk;
class VideoProvider;
}  // namespace Engine

namespace Core {

/// The platform services the game talks to. They belong to whoever runs the game (the launcher, a
/// test, a benchmark), which installs them for as long as they live; the game only borrows them.
struct PlatformServices {
    Engine::KeyValueStore* store = nullptr;
    Engine::AnalyticsClient* analytics = nullptr;
    Engine::HapticsDevice* haptics = nullptr;
    Engine::SocialSdk* social = nullptr;
    Engine::VideoProvider* video = nullptr;
    /// Optional: without it the game plays on a silent one.
    Engine::Audio* audio = nullptr;
};

/// Where the game reaches the installed platform services. Every accessor is valid only while an
/// Installation lives.
class Platform {
public:
    /// Installs every service of `services` (none may be null) until it is destroyed; one at a time.
    class Installation {
    public:
        explicit Installation(const PlatformServices& services);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
    };

    static bool Installed();
    static Engine::KeyValueStore& Store();
    static Engine::AnalyticsClient& Analytics();
    static Engine::HapticsDevice& Haptics();
    static Engine::SocialSdk& Social();
    static Engine::VideoProvider& Video();
    static Engine::Audio& Audio();
};

}  // namespace Core
