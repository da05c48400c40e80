#pragma once

// Platform services for a benchmark run: a real save database in a temporary folder, silent haptics.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          database_(std::make_unique<Engine::SqliteDatabase>(dir_)),
          analytics_(std::make_unique<Engine::SqliteAnalytics>(*database_)),
          installation_(std::in_place, Core::PlatformServices{database_.get(), analytics_.get(), &haptics_,
                                                              &social_, &video_}) {}
    ~BenchPlatform() {
        // The database closes before its folder goes.
        installation_.reset();
        analytics_.reset();
        database_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine::SqliteDatabase> database_;
    std::unique_ptr<Engine::SqliteAnalytics> analytics_;
    SilentHaptics haptics_;
    Engine::SocialSdk social_;
    Engine::VideoProvider video_;
    std::optional<Core::Platform::Installation> installation_;
};

}  // namespace Bench
