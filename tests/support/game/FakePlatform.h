#pragma once

#include "engine/audio/Audio.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HapticsDevice.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/SqliteDatabase.h"
#include "engine/services/VideoProvider.h"
#include "game/core/Platform.h"
#include "support/TempDir.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

/// Haptics that remember what they played.
class RecordingHaptics : public Engine::HapticsDevice {
public:
    bool supported = true;
    std::vector<Engine::HapticKind> played;
    int prepared = 0;

    void Prepare() override { prepared++; }
    bool IsSupported() const override { return supported; }
    void Play(Engine::HapticKind kind) override { played.push_back(kind); }
};

/// Analytics that remember the events sent.
class RecordingAnalytics : public Engine::AnalyticsClient {
public:
    std::vector<std::pair<Engine::ProgressionStatus, std::string>> events;
    void Initialize() override {}
    void RecordProgression(Engine::ProgressionStatus status, const std::string& progression) override {
        events.emplace_back(status, progression);
    }
};

/// Installs platform services for one test: a real save database in a temp dir and recording fakes.
/// Also resets every process-wide setting the game keeps, so tests do not leak into each other.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    /// Closes and reopens the save database, as a restart of the game would.
    void Restart();
    /// Uninstalls the services and closes the save database, as the game does when it quits.
    void Close();
    /// Installs `audio` (borrowed; it must outlive its use) beside the other services; null goes back to
    /// none.
    void UseAudio(Engine::Audio* audio);

    TempDir dir;
    std::unique_ptr<Engine::SqliteDatabase> database;
    std::unique_ptr<RecordingHaptics> haptics = std::make_unique<RecordingHaptics>();
    std::unique_ptr<RecordingAnalytics> analytics = std::make_unique<RecordingAnalytics>();

private:
    void Install();

    Engine::SocialSdk social_;
    Engine::VideoProvider video_;
    Engine::Audio* audio_ = nullptr;
    // Last, so that it goes before the services it points at.
    std::optional<Core::Platform::Installation> installation_;
};

}  // namespace TestSupport
