#pragma once

#include <memory>

namespace Engine {
class AnalyticsClient;
class Audio;
class HapticsDevice;
class KeyValueStore;
class SocialSdk;
class VideoProvider;
}  // namespace Engine

namespace Core {

/// The platform services the game talks to. The launcher installs them once before the first scene;
/// tests install their own. Every accessor is valid only after Install.
struct PlatformServices {
    std::shared_ptr<Engine::KeyValueStore> store;
    std::shared_ptr<Engine::AnalyticsClient> analytics;
    std::shared_ptr<Engine::HapticsDevice> haptics;
    std::shared_ptr<Engine::SocialSdk> social;
    std::shared_ptr<Engine::VideoProvider> video;
    /// Optional: without it the game plays on a silent one.
    std::shared_ptr<Engine::Audio> audio;
};

class Platform {
public:
    static void Install(PlatformServices services);
    static void Uninstall();
    static bool Installed();
    static Engine::KeyValueStore& Store();
    static Engine::AnalyticsClient& Analytics();
    static Engine::HapticsDevice& Haptics();
    static Engine::SocialSdk& Social();
    static Engine::VideoProvider& Video();
    static Engine::Audio& Audio();

private:
    static PlatformServices& Current();
};

}  // namespace Core
