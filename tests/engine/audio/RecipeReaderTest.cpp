/*
 * Feeds small JSON recipes to RecipeReader::Read and checks both outcomes. A rejected recipe gives
 * an empty result and an error that leads with the path of the faulty field, while an accepted one
 * gives a variant holding either a SoundRecipe or a MusicRecipe. The accepted cases then look into
 * the recipe to see how step text and missing fields were turned into values.
 */
#include "engine/audio/RecipeReader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using Engine::RecipeReader;

// Indices in a path count from zero, so layers[1] is the second layer. Expected texts are matched
// as substrings, which lets the duration case stop before its range. In the case with three steps,
// one bar is 16 steps long and 3 does not divide 16, so the pattern cannot be repeated to fill it.
TEST(RecipeReaderTest, ABadFieldIsNamedByItsPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[1, 2]", "the recipe must be a JSON object"},
        {"{\"layers\": [{}], \"duration\": -1}", "duration: must be a number from"},
        {"{\"layers\": []}", "layers: must be a list of at least one layer"},
        {"{\"layers\": [{}, {\"atack\": 0.1}]}", "layers[1].atack: unknown field"},
        {"{\"layers\": [{\"wave\": \"sawtooth\"}]}",
         "layers[0].wave: must be one of sine, triangle, saw, square, noise"},
        {"{\"layers\": [{\"freq\": [100, \"high\"]}]}",
         "layers[0].freq[1]: must be a number from 1 to 20000"},
        {"{\"layers\": [{\"filter\": {\"type\": \"lowpass\", \"q\": 2}}]}",
         "layers[0].filter.q: unknown field"},
        {"{\"layers\": [{\"seed\": 1.5}]}", "layers[0].seed: must be a whole number"},
        {"{\"loop\": \"yes\", \"layers\": [{}]}", "loop: must be true or false"},
        {"{\"echo\": {\"feedback\": 1.2}, \"layers\": [{}]}",
         "echo.feedback: must be a number from 0 to 0.95"},
        {"{\"tracks\": [], \"instruments\": {\"a\": {\"layers\": [{}]}}}",
         "tracks: must be a list of at least one track"},
        {"{\"tracks\": [{\"instrument\": \"b\", \"steps\": \"x\"}], \"instruments\": {\"a\": {\"layers\": "
         "[{}]}}}",
         "tracks[0].instrument: no instrument is called 'b'"},
        {"{\"tracks\": [{\"instrument\": \"a\", \"steps\": \"x H4\"}], \"instruments\": {\"a\": {\"layers\": "
         "[{}]}}}",
         "tracks[0].steps: 'H4' is not a step"},
        {"{\"tracks\": [{\"instrument\": \"a\", \"steps\": \"- x\"}], \"instruments\": {\"a\": {\"layers\": "
         "[{}]}}}",
         "tracks[0].steps: '-' holds a note, but none comes before it"},
        {"{\"bars\": 1, \"tracks\": [{\"instrument\": \"a\", \"steps\": \"x . .\"}], \"instruments\": "
         "{\"a\": "
         "{\"layers\": [{}]}}}",
         "tracks[0].steps: must be 16 steps, or a pattern that fits into them a whole number of times (it "
         "has 3)"},
        {"{\"instruments\": {\"a\": {\"layers\": [{\"gain\": 9}]}}, \"tracks\": [{\"instrument\": \"a\", "
         "\"steps\": "
         "\"x\"}]}",
         "instruments.a.layers[0].gain: must be a number from 0 to 4"},
        {"{\"layers\": [", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RecipeReader::Read(c.json, &error)) << c.json;
        // The failed read alone would not do: a recipe could be turned down for some other reason
        // than the one meant.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n  gave: " << error;
    }
}

// One bar of 2 beats with 3 steps each makes 6 steps. The two strings are read as one sequence,
// and the bar line between them takes up no step.
TEST(RecipeReaderTest, StepsReadNotesChordsHoldsAndRests) {
    std::string error;
    const auto recipe = RecipeReader::Read(
        R"({"bars": 1, "beatsPerBar": 2, "stepsPerBeat": 3,
            "instruments": {"lead": {"layers": [{}]}},
            "tracks": [{"instrument": "lead", "steps": ["A4 - C5+E5", "| . Bb3 x"]}]})",
        &error);
    ASSERT_TRUE(recipe) << error;
    const Engine::MusicRecipe& music = std::get<Engine::MusicRecipe>(*recipe);
    const auto& steps = music.tracks[0].steps;
    ASSERT_EQ(steps.size(), 6u);
    // Semitones count from A4, so A4 is 0, C5 is 3, E5 is 7 and Bb3 is -11. A plain x plays at 0,
    // the instrument's own pitch.
    EXPECT_EQ(steps[0].semitones, std::vector<float>{0.0f});
    // The hold after A4 lengthens that note to 2 steps and leaves its own step empty, just as a
    // rest does.
    EXPECT_EQ(steps[0].length, 2);
    EXPECT_TRUE(steps[1].semitones.empty());
    EXPECT_EQ(steps[2].semitones, (std::vector<float>{3.0f, 7.0f}));
    EXPECT_EQ(steps[2].length, 1);
    EXPECT_TRUE(steps[3].semitones.empty());
    EXPECT_EQ(steps[4].semitones, std::vector<float>{-11.0f});
    EXPECT_EQ(steps[5].semitones, std::vector<float>{0.0f});
}

TEST(RecipeReaderTest, AnEmptyLayerTakesTheDefaults) {
    std::string error;
    const auto recipe = RecipeReader::Read(R"({"layers": [{}]})", &error);
    ASSERT_TRUE(recipe) << error;
    // std::get throws when the variant holds the other kind, so this also checks that a recipe
    // with layers is read as a sound.
    const Engine::SoundRecipe& sound = std::get<Engine::SoundRecipe>(*recipe);
    EXPECT_FALSE(sound.loop);
    EXPECT_EQ(sound.layers[0].wave, Engine::Wave::Sine);
    EXPECT_EQ(sound.layers[0].frequency.from, 440.0f);
    EXPECT_EQ(sound.layers[0].filter, Engine::FilterType::None);
}

}  // namespace
