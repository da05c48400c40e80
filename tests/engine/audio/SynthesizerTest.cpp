/*
 * Renders recipes to clips and measures them for length, frequency, peak and repeatability. Simple
 * recipes are built in code or read from JSON, and the last test renders the game's own files to
 * check that looping clips join up. The helpers turn 16-bit samples into floats for the frequency
 * measurement and find peaks and sample-to-sample steps.
 */
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/audio/RecipeReader.h"
#include "support/AudioSignal.h"

namespace {

using AudioTest::kRate;

// The frequency starts and ends at the same value, so the pitch does not sweep; all else keeps its
// default.
Engine::SoundRecipe SineRecipe(float hz, float seconds) {
    Engine::SoundRecipe recipe;
    recipe.duration = seconds;
    Engine::LayerRecipe layer;
    layer.frequency = {hz, hz};
    recipe.layers.push_back(layer);
    return recipe;
}

std::vector<float> Floats(const Engine::SoundClip& clip) {
    std::vector<float> out;
    for (const int16_t s : clip.samples) {
        out.push_back(s / 32768.0f);
    }
    return out;
}

float Peak(const Engine::SoundClip& clip) {
    int peak = 0;
    for (const int16_t s : clip.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak / 32767.0f;
}

TEST(SynthesizerTest, ASineLayerHasItsFrequencyAndTheRecipesPeak) {
    const Engine::Synthesizer synthesizer(kRate);
    Engine::SoundRecipe recipe = SineRecipe(600.0f, 0.5f);
    recipe.peak = 0.5f;
    const Engine::SoundClip clip = synthesizer.Render(recipe);
    EXPECT_EQ(clip.sampleRate, kRate);
    // The sound lasts 0.5 s and the default release adds about 0.02 s.
    EXPECT_NEAR(clip.Seconds(), 0.52f, 0.01f) << "the duration plus the release";
    EXPECT_NEAR(AudioTest::Frequency(Floats(clip)), 600.0f, 6.0f);
    EXPECT_NEAR(Peak(clip), 0.5f, 0.001f);
}

TEST(SynthesizerTest, ANoteOfATuneIsTheInstrumentTransposed) {
    std::string error;
    const auto recipe = Engine::RecipeReader::Read(
        R"({"bars": 1, "bpm": 60, "beatsPerBar": 1, "stepsPerBeat": 1,
            "instruments": {"tone": {"layers": [{"freq": 440}]}},
            "tracks": [{"instrument": "tone", "steps": "E5"}]})",
        &error);
    ASSERT_TRUE(recipe) << error;
    const Engine::SoundClip clip = Engine::Synthesizer(kRate).Render(std::get<Engine::MusicRecipe>(*recipe));
    EXPECT_NEAR(clip.Seconds(), 1.0f, 0.001f) << "one bar of one beat at 60 bpm";
    const std::vector<float> samples = Floats(clip);
    // The middle half second leaves out the start and end of the note, where its level changes.
    const std::vector<float> middle(samples.begin() + kRate / 4, samples.begin() + 3 * kRate / 4);
    // E5 lies 7 semitones above the instrument's 440 Hz, and 440 * 2^(7/12) is 659.26.
    EXPECT_NEAR(AudioTest::Frequency(middle), 659.26f, 7.0f);
}

// Noise is the wave that could differ between runs. Both renders use one synthesizer, so state
// carried over from the first would show up in the second.
TEST(SynthesizerTest, TheSameRecipeGivesTheSameSamples) {
    Engine::SoundRecipe recipe = SineRecipe(300.0f, 0.2f);
    recipe.layers[0].wave = Engine::Wave::Noise;
    recipe.layers[0].filter = Engine::FilterType::Bandpass;
    const Engine::Synthesizer synthesizer(kRate);
    EXPECT_EQ(synthesizer.Render(recipe).samples, synthesizer.Render(recipe).samples);
}

/// The largest step from one sample to the next inside the clip, and across its end to its start.
std::pair<int, int> StepsInsideAndAcrossTheSeam(const Engine::SoundClip& clip) {
    int inside = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i) {
        inside = std::max(inside, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    // Needs a clip with at least one sample, since front and back are undefined on an empty
    // vector.
    return {inside, std::abs(clip.samples.front() - clip.samples.back())};
}

TEST(SynthesizerTest, EveryLoopOfTheGameMeetsItselfAtTheSeam) {
    const Engine::Synthesizer synthesizer(kRate);
    int loops = 0;
    for (const auto& file : std::filesystem::directory_iterator(DRIFT_SOURCE_ASSETS "/sounds")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto recipe = Engine::RecipeReader::Read(text.str(), &error);
        ASSERT_TRUE(recipe) << file.path() << ": " << error;
        const auto* sound = std::get_if<Engine::SoundRecipe>(&*recipe);
        // Only one-shot sounds are skipped. For a tune get_if gives null, so tunes are always
        // checked as loops.
        if (sound && !sound->loop) {
            continue;
        }
        const Engine::SoundClip clip =
            std::visit([&](const auto& r) { return synthesizer.Render(r); }, *recipe);
        const auto [inside, seam] = StepsInsideAndAcrossTheSeam(clip);
        // The limit is the clip's own largest step, so a rough, noisy loop may jump further at the
        // seam than a smooth one.
        EXPECT_LE(seam, inside) << file.path().filename() << ": the wrap jumps further than any step inside";
        ++loops;
    }
    // Without this the test would pass on a folder that holds no loops at all.
    EXPECT_GT(loops, 0);
}

}  // namespace
