#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class Wave { Sine, Triangle, Saw, Square, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

/// A value that moves exponentially from `from` to `to` over a layer's gate (constant when equal).
struct Sweep {
    float from = 0.0f;
    float to = 0.0f;
};

/// One oscillator of a sound, with its envelope, modulation and filter. Times are in seconds,
/// frequencies in Hz.
struct LayerRecipe {
    Wave wave = Wave::Sine;
    Sweep frequency{440.0f, 440.0f};
    /// Square waves: the fraction of the period spent high.
    float pulseWidth = 0.5f;
    /// Sine carriers only: a sine modulator at `fmRatio` × the frequency, of `fmIndex` radians.
    float fmRatio = 0.0f;
    Sweep fmIndex;
    /// Pitch wobble, in semitones.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    /// Loudness wobble, 0..1 of the level.
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    /// From the sound's start.
    float start = 0.0f;
    /// How long the layer is held before its release; negative holds it for the sound's duration (or
    /// the note's length in music).
    float length = -1.0f;
    float attack = 0.002f;
    /// Time constant of the fall from the peak to `sustain`; 0 holds the peak.
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    float gain = 1.0f;
    /// Saturation, 0 (clean) .. 10 (hard).
    float drive = 0.0f;
    FilterType filter = FilterType::None;
    Sweep cutoff{1000.0f, 1000.0f};
    /// 0.5 (gentle) .. 20 (ringing).
    float resonance = 0.7f;
    uint32_t seed = 1;
};

/// A feedback echo: each repeat `delay` seconds later and `feedback` times as loud, mixed in at `mix`.
struct EchoRecipe {
    float delay = 0.0f;
    float feedback = 0.0f;
    float mix = 0.0f;
};

/// A sound effect, or an instrument of a tune (written at A4, 440 Hz; a note transposes it).
struct SoundRecipe {
    /// The gate of layers without a length; the clip runs on through the longest release and echo.
    float duration = 0.5f;
    /// Seamless loop of exactly `duration`: steady frequencies are rounded to whole cycles, and the
    /// end is crossfaded into the start. Envelopes are ignored.
    bool loop = false;
    /// The loudest sample after synthesis, 0..1 of full scale.
    float peak = 0.9f;
    EchoRecipe echo;
    std::vector<LayerRecipe> layers;
};

}  // namespace Engine
