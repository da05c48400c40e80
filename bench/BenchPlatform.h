#pragma once

// Platform services for a benchmark run: a real save database in a temporary folder, silent haptics.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/HapticsDevice.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/SqliteAnalytics.h"
#include "engine/services/SqliteDatabase.h"
#include "engine/services/VideoProvider.h"
#include "game/core/Platform.h"

namespace Bench {

class SilentHaptics : public Engine::HapticsDevice {
public:
    void Prepare() override {}
    bool IsSupported() const override { return false; }
    void Play(Engine::HapticKind) override {}
};

/// Installs the services on construction and removes them, and their folder, on destruction.
class BenchPlatform {
public:
    explicit BenchPlatform(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        auto database = std::make_shared<Engine::SqliteDatabase>(dir_);
        Core::PlatformServices services;
        services.store = database;
        services.analytics = std::make_shared<Engine::SqliteAnalytics>(*database);
        services.haptics = std::make_shared<SilentHaptics>();
        services.social = std::make_shared<Engine::SocialSdk>();
        services.video = std::make_shared<Engine::VideoProvider>();
        Core::Platform::Install(std::move(services));
    }
    ~BenchPlatform() {
        Core::Platform::Uninstall();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

private:
    std::filesystem::path dir_;
};

}  // namespace Bench
