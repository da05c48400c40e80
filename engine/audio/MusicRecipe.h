#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// One line of a tune: an instrument and its steps.
struct TrackRecipe {
    std::string instrument;
    float gain = 1.0f;
    /// One entry a step, repeated to fill the tune; each holds the semitones from A4 of the notes
    /// that start on it (several make a chord), and the step count the notes last.
    struct Step {
        std::vector<float> semitones;
        int length = 0;
    };
    std::vector<Step> steps;
};

/// A music loop: tracks of instruments on a step grid.
struct MusicRecipe {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 4;
    float peak = 0.8f;
    EchoRecipe echo;
    std::vector<std::pair<std::string, SoundRecipe>> instruments;
    std::vector<TrackRecipe> tracks;

    int Steps() const { return stepsPerBeat * beatsPerBar * bars; }
    float StepSeconds() const { return 60.0f / (bpm * stepsPerBeat); }
};

}  // namespace Engine
