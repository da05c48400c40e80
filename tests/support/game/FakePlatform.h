#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HapticsDevice.h"
#include "engine/services/SqliteDatabase.h"
#include "support/TempDir.h"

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
    /// Installs `audio` beside the other services; null goes back to none.
    void UseAudio(std::shared_ptr<Engine::Audio> audio);

    TempDir dir;
    std::shared_ptr<Engine::SqliteDatabase> database;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Engine::Audio> audio;

private:
    void Install();
};

}  // namespace TestSupport
