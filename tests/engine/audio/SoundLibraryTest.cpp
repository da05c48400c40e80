/*
 * Loads folders of recipe files into a SoundBank through SoundLibrary::Load, then checks both the
 * error text and what the bank holds. The game's own folder must load whole and at sensible
 * levels, a folder with one bad recipe must still yield its good one, and a missing folder must be
 * reported by name.
 */
#include "engine/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/SoundBank.h"
#include "support/TempDir.h"

namespace {

TEST(SoundLibraryTest, EveryGameSoundIsThereAndBelowFullScale) {
    // What the game plays; each is a recipe file of that name.
    const char* names[] = {
        "engine",         "tyre_squeal",  "drift_zone",  "drift_perfect", "coin",          "checkpoint",
        "countdown_beep", "countdown_go", "fever_start", "fever_end",     "boost",         "hit",
        "landing",        "fall",         "respawn",     "finish_ramp",   "finish_flight", "score_tick",
        "bonus_wall",     "fireworks",    "win",         "lose",          "click",         "music_home",
        "music_race",
    };
    Engine::SoundBank bank;
    std::string error;
    ASSERT_TRUE(Engine::SoundLibrary::Load(DRIFT_SOURCE_ASSETS "/sounds", 48000, bank, &error)) << error;
    for (const char* name : names) {
        const Engine::SoundClip* clip = bank.Get(bank.Find(name));
        ASSERT_NE(clip, nullptr) << name;
        // An int, because the magnitude of -32768 does not fit into int16_t.
        int peak = 0;
        for (const int16_t s : clip->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // The floor of 3000 is about 9% of full scale, and the ceiling of 32500 stays 267 below
        // the largest sample value.
        EXPECT_GT(peak, 3000) << name << " is all but silent";
        EXPECT_LT(peak, 32500) << name << " reaches full scale";
    }
}

TEST(SoundLibraryTest, ABadFileIsNamedAndTheGoodOnesStillLoad) {
    TestSupport::TempDir dir;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Load reads them.
    std::ofstream(dir.Path() / "good.json") << R"({"layers": [{"freq": 300}]})";
    std::ofstream(dir.Path() / "bad.json") << R"({"layers": [{"release": -1}]})";
    std::ofstream(dir.Path() / "notes.txt") << "not a recipe";
    Engine::SoundBank bank;
    std::string error;
    EXPECT_FALSE(Engine::SoundLibrary::Load(dir.Path().string(), 48000, bank, &error));
    EXPECT_NE(error.find("bad.json: layers[0].release: must be a number from 0 to 10"), std::string::npos)
        << error;
    EXPECT_NE(bank.Get(bank.Find("good")), nullptr);
    // Just the good recipe: the text file adds no clip, and the bad recipe leaves no half-made
    // entry.
    EXPECT_EQ(bank.Size(), 1u);
}

TEST(SoundLibraryTest, AMissingFolderIsAnError) {
    Engine::SoundBank bank;
    std::string error;
    EXPECT_FALSE(Engine::SoundLibrary::Load("/no/such/folder", 48000, bank, &error));
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
}

}  // namespace
