/*
 * Renders recipes to float buffers and turns these into 16-bit clips. Each layer runs through
 * oscillator, filter, drive, tremolo and envelope and is summed into a shared buffer, to which the
 * echo is then added. One-shots and notes get a buffer long enough for releases and echo tail,
 * while loops and tunes have a fixed length and fold whatever passes the end back over the start.
 * Levels may go beyond 1 on the way, since scaling to the recipe's peak comes last.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/audio/EnvelopeCursor.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/StateVariableFilter.h"
#include "engine/audio/SweepCursor.h"

namespace Engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
/// Filter coefficients follow a cutoff sweep in steps of this many samples (tan() is dear).
constexpr int kFilterUpdate = 16;
/// A loop's end is crossfaded into its start over this long.
constexpr float kLoopCrossfadeSeconds = 0.06f;
/// An echo's tail is kept until it has fallen this far (-40 dB).
constexpr float kEchoFloor = 0.01f;

// Moves by equal ratios when both ends are positive, so halfway from 100 to 400 is 200. With a
// zero or negative end there is no usable ratio and it moves in a straight line, as SweepCursor
// does.
float SweepAt(const Sweep& sweep, float progress) {
    if (sweep.from == sweep.to || sweep.from <= 0.0f || sweep.to <= 0.0f) {
        return sweep.from + (sweep.to - sweep.from) * progress;
    }
    return sweep.from * std::pow(sweep.to / sweep.from, progress);
}

// Dividing by the curve's value at 1 keeps an input of 1 at 1, so drive lifts the quieter parts
// instead: at drive 1, an input of 0.5 becomes tanh(1) / tanh(2), about 0.79.
float Drive(float x, float drive) {
    if (drive <= 0.0f) {
        return x;
    }
    return std::tanh(x * (1.0f + drive)) / std::tanh(1.0f + drive);
}

// 440.3 Hz over 0.5 s is 220.15 cycles, which rounds to 220 and gives 440 Hz. At least one cycle
// is kept, or a slow wobble would round to a rate of 0.
float WholeCycles(float hz, float seconds) {
    return std::max(1.0f, std::round(hz * seconds)) / seconds;
}

/// A loop's steady rates rounded to whole cycles of its length, so its end meets its start.
LayerRecipe ForLoop(LayerRecipe layer, float seconds) {
    if (layer.frequency.from == layer.frequency.to) {
        layer.frequency.from = layer.frequency.to = WholeCycles(layer.frequency.from, seconds);
    }
    if (layer.vibratoRate > 0.0f) {
        layer.vibratoRate = WholeCycles(layer.vibratoRate, seconds);
    }
    if (layer.tremoloRate > 0.0f) {
        layer.tremoloRate = WholeCycles(layer.tremoloRate, seconds);
    }
    layer.attack = 0.0f;
    layer.decay = 0.0f;
    return layer;
}

// How one layer is to be rendered. `transpose` multiplies the frequency, and `gate` is the time
// its sweeps take and the hold time handed to the envelope.
struct LayerSpan {
    float transpose;
    float gate;
    /// Seconds rendered; the envelope is skipped for loops.
    float seconds;
    bool envelope;
};

/// Adds `layer` to `out` from sample `offset`.
void AddLayer(const LayerRecipe& layer, const LayerSpan& span, int rate, std::vector<float>& out,
              size_t offset) {
    Oscillator oscillator(layer, layer.seed);
    StateVariableFilter filter(layer.filter, layer.resonance);
    // The inner min stops the unsigned subtraction from wrapping when `offset` lies past the end;
    // the count is then 0 and nothing is written.
    const size_t count =
        std::min(out.size() - std::min(out.size(), offset), static_cast<size_t>(span.seconds * rate));
    // A layer with no gate sweeps over its whole rendered time, so the division below does not
    // meet a zero while there is anything to render.
    const float sweepSeconds = span.gate > 0.0f ? span.gate : span.seconds;
    const size_t sweepSamples = static_cast<size_t>(sweepSeconds * rate);
    const float secondsPerSample = 1.0f / rate;
    const float progressPerSample = secondsPerSample / sweepSeconds;
    SweepCursor frequency(layer.frequency, sweepSamples);
    SweepCursor fmIndex(layer.fmIndex, sweepSamples);
    EnvelopeCursor envelope(layer, span.gate, rate);
    // The cutoff follows a note by half its interval: an octave up, a transpose of 2, raises it
    // about 1.41 times.
    const float cutoffTracking = std::sqrt(span.transpose);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * secondsPerSample;
        // Sample 0 passes this test, so the filter has its coefficients before its first Process
        // call.
        if (layer.filter != FilterType::None && i % kFilterUpdate == 0) {
            const float progress = std::min(1.0f, static_cast<float>(i) * progressPerSample);
            filter.SetCutoff(SweepAt(layer.cutoff, progress) * cutoffTracking, rate);
        }
        float hz = frequency.Next() * span.transpose;
        if (layer.vibratoDepth > 0.0f) {
            hz *= std::exp2(layer.vibratoDepth / 12.0f * std::sin(kTwoPi * layer.vibratoRate * t));
        }
        float value = oscillator.Next(hz, fmIndex.Next(), rate);
        if (layer.filter != FilterType::None) {
            value = filter.Process(value);
        }
        value = Drive(value, layer.drive);
        if (layer.tremoloDepth > 0.0f) {
            // The sine is shifted to 0..2 and halved, so tremolo only ever lowers the level: a
            // depth of 0.4 swings it between 1 and 0.6.
            value *= 1.0f - layer.tremoloDepth * 0.5f * (1.0f + std::sin(kTwoPi * layer.tremoloRate * t));
        }
        const float level = span.envelope ? envelope.Next() : 1.0f;
        out[offset + i] += value * level * layer.gain;
    }
}

/// Mixes the sound `delay` later, again and again, each time `feedback` as loud; `wrap` folds the tail
/// of a loop back over its start.
void AddEcho(const EchoRecipe& echo, int rate, std::vector<float>& samples, bool wrap) {
    const size_t delay = static_cast<size_t>(echo.delay * rate);
    // An empty buffer also leaves here, as no delay is below its size, so the modulo further down
    // never divides by zero.
    if (echo.mix <= 0.0f || delay == 0 || delay >= samples.size()) {
        return;
    }
    const size_t n = samples.size();
    std::vector<float> wet(n, 0.0f);
    // Two passes around a loop let the repeats that cross its end settle.
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (i < delay && !wrap) {
                continue;
            }
            // Adding `n` first keeps the unsigned index from going below zero: with n = 10, a
            // delay of 3 and i = 1 it reads sample 8. Reading `wet` as well as `samples` is what
            // makes each repeat feed the next.
            const size_t from = (i + n - delay) % n;
            wet[i] = samples[from] + echo.feedback * wet[from];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        samples[i] += echo.mix * wet[i];
    }
}

// Seconds to add for the repeats: one delay until the first, then as many as it takes to fall to
// the floor. With a delay of 0.2 s and a feedback of 0.5 that is 0.2 × (1 + 6.64), about 1.53 s.
float EchoTail(const EchoRecipe& echo) {
    if (echo.mix <= 0.0f || echo.delay <= 0.0f) {
        return 0.0f;
    }
    // A feedback of 1 would have a logarithm of 0 and a tail without end; the upper limit holds it
    // to about 91 delays.
    const float feedback = std::clamp(echo.feedback, 0.01f, 0.95f);
    return echo.delay * (1.0f + std::log(kEchoFloor) / std::log(feedback));
}

/// Adds `note` × `gain` into the loop `tune` from `start`, the part past the end going to its start.
void AddWrapped(const std::vector<float>& note, float gain, size_t start, std::vector<float>& tune) {
    // `tune` must not be empty. With 100 samples in the tune, a note of 25 starting at 90 puts 10
    // at the end and 15 at the start; a note longer than the tune goes round again and adds to
    // itself.
    size_t at = start % tune.size();
    size_t done = 0;
    while (done < note.size()) {
        const size_t run = std::min(note.size() - done, tune.size() - at);
        for (size_t i = 0; i < run; ++i) {
            tune[at + i] += note[done + i] * gain;
        }
        done += run;
        at = 0;
    }
}

}  // namespace

Synthesizer::Synthesizer(int sampleRate) : sampleRate_(sampleRate) {
    assert(sampleRate > 0 && "a synthesizer needs a sample rate");
}

std::vector<float> Synthesizer::RenderNote(const SoundRecipe& recipe, float transpose, float gate) const {
    float end = 0.0f;
    for (const LayerRecipe& layer : recipe.layers) {
        // The gate counts from the sound's start, so a layer that enters at 0.1 s under a gate of
        // 0.5 s is held for 0.4 s. The second loop repeats this expression and has to agree with
        // it, or the buffer would cut layers short.
        const float held = layer.length >= 0.0f ? layer.length : std::max(0.0f, gate - layer.start);
        end = std::max(end, layer.start + held + layer.release);
    }
    const float seconds = end + EchoTail(recipe.echo);
    std::vector<float> samples(static_cast<size_t>(std::ceil(seconds * sampleRate_)) + 1, 0.0f);
    for (const LayerRecipe& layer : recipe.layers) {
        const float held = layer.length >= 0.0f ? layer.length : std::max(0.0f, gate - layer.start);
        const LayerSpan span{transpose, held, held + layer.release, true};
        AddLayer(layer, span, sampleRate_, samples, static_cast<size_t>(layer.start * sampleRate_));
    }
    AddEcho(recipe.echo, sampleRate_, samples, false);
    return samples;
}

std::vector<float> Synthesizer::RenderLoop(const SoundRecipe& recipe) const {
    const size_t length = static_cast<size_t>(std::lround(recipe.duration * sampleRate_));
    // Limited to half the loop so that short ones still keep a part outside the fade: 0.1 s at
    // 48000 is 4800 samples and fades over 2400 rather than 2880.
    const size_t fade = std::min(length / 2, static_cast<size_t>(kLoopCrossfadeSeconds * sampleRate_));
    const float seconds = static_cast<float>(length) / sampleRate_;
    std::vector<float> loop(length, 0.0f);
    std::vector<float> layerSamples(length + fade);
    for (const LayerRecipe& recipeLayer : recipe.layers) {
        const LayerRecipe layer = ForLoop(recipeLayer, seconds);
        std::fill(layerSamples.begin(), layerSamples.end(), 0.0f);
        const float rendered = static_cast<float>(length + fade) / sampleRate_;
        // Rendering runs on past the loop by the length of the fade, to have something to blend
        // into the start. With an offset of 0 and no envelope, a layer's own start, length and
        // release play no part.
        AddLayer(layer, {1.0f, seconds, rendered, false}, sampleRate_, layerSamples, 0);
        // Noise is uncorrelated with itself: an equal-power crossfade keeps its loudness through the seam;
        // a periodic tone meets itself in phase, where a linear one does.
        const bool equalPower = layer.wave == Wave::Noise;
        for (size_t i = 0; i < length; ++i) {
            float value = layerSamples[i];
            if (i < fade) {
                const float x = static_cast<float>(i) / fade;
                const float in = equalPower ? std::sin(x * std::numbers::pi_v<float> / 2) : x;
                const float out = equalPower ? std::cos(x * std::numbers::pi_v<float> / 2) : 1.0f - x;
                // At i = 0 this is purely the overrun's first sample, the one that follows the
                // loop's last, so the jump back is continuous; by the end of the fade the layer's
                // own start has taken over.
                value = value * in + layerSamples[length + i] * out;
            }
            loop[i] += value;
        }
    }
    AddEcho(recipe.echo, sampleRate_, loop, true);
    return loop;
}

SoundClip Synthesizer::Render(const SoundRecipe& recipe) const {
    return ToClip(recipe.loop ? RenderLoop(recipe) : RenderNote(recipe, 1.0f, recipe.duration), recipe.peak);
}

SoundClip Synthesizer::Render(const MusicRecipe& recipe) const {
    const float stepSeconds = recipe.StepSeconds();
    const int steps = recipe.Steps();
    const size_t length = static_cast<size_t>(std::lround(steps * stepSeconds * sampleRate_));
    std::vector<float> tune(length, 0.0f);
    // Tunes repeat themselves: each distinct note is synthesised once.
    std::map<std::tuple<size_t, float, int>, std::vector<float>> notes;
    for (const TrackRecipe& track : recipe.tracks) {
        const auto instrument =
            std::find_if(recipe.instruments.begin(), recipe.instruments.end(),
                         [&](const auto& entry) { return entry.first == track.instrument; });
        assert(instrument != recipe.instruments.end() && "a track plays one of the tune's instruments");
        const size_t index = static_cast<size_t>(instrument - recipe.instruments.begin());
        const int patternSteps = static_cast<int>(track.steps.size());
        for (int step = 0; step < steps && patternSteps > 0; ++step) {
            // A pattern shorter than the tune repeats: 16 steps in a tune of 64 play four times.
            const TrackRecipe::Step& cell = track.steps[step % patternSteps];
            for (const float semitones : cell.semitones) {
                // The key holds all that shapes a note's samples. Track gain is left out because
                // it is applied while mixing, which lets tracks with the same instrument share
                // notes.
                const auto key = std::make_tuple(index, semitones, cell.length);
                auto found = notes.find(key);
                if (found == notes.end()) {
                    const float transpose = std::exp2(semitones / 12.0f);
                    found = notes
                                .emplace(key,
                                         RenderNote(instrument->second, transpose, cell.length * stepSeconds))
                                .first;
                }
                // Rounded from the tune's start for each step, so errors do not pile up: with
                // steps of 5512.5 samples, step 2 begins at 11025 and not at twice 5513.
                const size_t start = static_cast<size_t>(std::lround(step * stepSeconds * sampleRate_));
                AddWrapped(found->second, track.gain, start, tune);
            }
        }
    }
    // The notes already carry their instrument's echo; this is the tune's own, wrapped so that
    // repeats from its end sound over its beginning.
    AddEcho(recipe.echo, sampleRate_, tune, true);
    return ToClip(std::move(tune), recipe.peak);
}

SoundClip Synthesizer::ToClip(std::vector<float> samples, float peak) const {
    float loudest = 0.0f;
    for (const float value : samples) {
        loudest = std::max(loudest, std::fabs(value));
    }
    // A loudest sample of 1.8 and a peak of 0.9 give a scale of 0.5, and quiet sounds are raised
    // the same way. Silence gets 0 instead of a division by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    SoundClip clip;
    clip.sampleRate = sampleRate_;
    clip.samples.reserve(samples.size());
    for (const float value : samples) {
        // The clamp keeps a peak above 1 from overflowing 16 bits; full scale is 32767 either way,
        // so -32768 does not occur.
        clip.samples.push_back(
            static_cast<int16_t>(std::lrint(std::clamp(value * scale, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

}  // namespace Engine
