// Frames per second of wall time of the headless main loop with the game's spine running.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/HapticsDevice.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/SqliteAnalytics.h"
#include "engine/services/SqliteDatabase.h"
#include "engine/services/VideoProvider.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/scenes/GameScenes.h"

namespace {

class SilentHaptics : public Engine::HapticsDevice {
public:
    void Prepare() override {}
    bool IsSupported() const override { return false; }
    void Play(Engine::HapticKind) override {}
};

void BM_HeadlessFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("drift-bench-" + std::to_string(::getpid()));
    {
        auto database = std::make_shared<Engine::SqliteDatabase>(dir);
        Core::PlatformServices services;
        services.store = database;
        services.analytics = std::make_shared<Engine::SqliteAnalytics>(*database);
        services.haptics = std::make_shared<SilentHaptics>();
        services.social = std::make_shared<Engine::SocialSdk>();
        services.video = std::make_shared<Engine::VideoProvider>();
        Core::Platform::Install(services);

        Engine::Time::Reset();
        Engine::Scene scene;
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        for (int i = 0; i < 60; ++i) {
            scene.Step(1.0f / 60);
        }
        for (auto _ : state) {
            scene.Step(1.0f / 60);
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["frames_per_second"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        Core::Platform::Uninstall();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
