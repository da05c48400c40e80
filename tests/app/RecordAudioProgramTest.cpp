#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/services/SqliteDatabase.h"
#include "support/AudioSignal.h"
#include "support/TempDir.h"

namespace {

// Sets an environment variable for the programs run while it lives, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

// A rendered run of the autopilot's race with the music switched off in the save: the boot and the home
// screen are silent, the race is heard from its first frames, and the file holds exactly the run's time.
TEST(RecordAudioProgramTest, ARenderedRaceIsSilentUntilItStartsThenHeard) {
    TestSupport::TempDir dir;
    Engine::SqliteDatabase(dir.Path()).SetInt("msc", 0);
    const std::string raw = (dir.Path() / "race.raw").string();
    constexpr float AT = 3.0f;
    // The software GL driver is unloaded before the program ends, and what it keeps then shows as leaks
    // the sanitizer cannot name (so cannot be told to ignore): a sanitized rendered run skips the check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    const auto run =
        TestSupport::ProgramRun::Of({"--autopilot", "--race", "4", "--seed", "1", "--screenshot",
                                     (dir.Path() / "shot.png").string(), "--at", std::to_string(AT), "--size",
                                     "54x96", "--record-audio", raw, "--data-dir", dir.Path().string()});
    if (run.exitCode == 1 && run.err.find("no disk audio device") != std::string::npos) {
        GTEST_SKIP() << run.err;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<int16_t> samples = ReadSamples(raw);
    // Frames of 1/60 s of real time, of which the race plays 1.35 s of game time a second.
    const float seconds = static_cast<float>(samples.size() / 2) / AudioTest::kRate;
    EXPECT_GT(seconds, AT / 1.35f);
    EXPECT_LT(seconds, AT);
    const long first = AudioTest::FirstLoudFrame(samples, 0.001f);
    ASSERT_GT(first, 0) << "nothing was heard";
    EXPECT_GT(first, AudioTest::kRate / 10) << "the boot and home screen are silent";
    const std::vector<float> race = AudioTest::Left(samples, first, first + AudioTest::kRate / 2);
    EXPECT_GT(AudioTest::Rms(race), 0.02f);
}

// Sounds only read the game: a race recorded moves every car as one played without a device.
TEST(RecordAudioProgramTest, RecordingARaceLeavesItUnchanged) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    const auto poseHash = [](bool record) {
        TestSupport::TempDir dir;
        std::vector<std::string> args = {"--autopilot",
                                         "--race",
                                         "12",
                                         "--seed",
                                         "1",
                                         "--screenshot",
                                         (dir.Path() / "shot.png").string(),
                                         "--at",
                                         "12",
                                         "--size",
                                         "54x96",
                                         "--pose-hash",
                                         "--data-dir",
                                         dir.Path().string()};
        if (record) {
            args.insert(args.end(), {"--record-audio", (dir.Path() / "race.raw").string()});
        }
        const auto run = TestSupport::ProgramRun::Of(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const size_t line = run.out.rfind("{\"poseHash\"");
        EXPECT_NE(line, std::string::npos) << "no pose hash line in: " << run.out;
        return line == std::string::npos ? std::string() : run.out.substr(line);
    };
    EXPECT_EQ(poseHash(true), poseHash(false));
}

// A broken sound recipe stops the game before anything starts, naming the file and the field.
TEST(RecordAudioProgramTest, ABadSoundRecipeStopsTheRunNamingIt) {
    const char* assets = std::getenv("DRIFT_ASSETS");
    ASSERT_NE(assets, nullptr) << "ctest sets DRIFT_ASSETS";
    TestSupport::TempDir dir;
    const std::filesystem::path copy = dir.Path() / "assets";
    std::filesystem::create_directory(copy);
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (entry.path().filename() != "sounds") {
            std::filesystem::create_directory_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    std::filesystem::copy(std::filesystem::path(assets) / "sounds", copy / "sounds");
    std::ofstream(copy / "sounds" / "coin.json") << R"({"duration": 0.2, "layers": [{"wave": "kazoo"}]})";
    const ScopedEnv brokenAssets("DRIFT_ASSETS", copy.string());
    const auto run =
        TestSupport::ProgramRun::Of({"--headless", "--frames", "1", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("coin.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("wave"), std::string::npos) << run.err;
}

}  // namespace
