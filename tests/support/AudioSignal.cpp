/*
 * Makes sine clips and measures mixed 16-bit sound with plain functions that keep no state. Left
 * turns a stretch of stereo output into floats, which the level and frequency measurements take;
 * the last two functions read the interleaved samples directly.
 */
#include "support/AudioSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace AudioTest {

Engine::SoundClip Sine(float hz, float seconds, float amplitude, int rate) {
    Engine::SoundClip clip;
    clip.sampleRate = rate;
    const size_t count = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < count; ++i) {
        // The phase comes from the sample index instead of a running sum, so rounding errors do
        // not build up over long clips.
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        clip.samples.push_back(static_cast<int16_t>(std::lrint(amplitude * 32767.0 * std::sin(phase))));
    }
    return clip;
}

std::vector<float> Left(const std::vector<int16_t>& samples, size_t from, size_t to) {
    std::vector<float> left;
    // A range reaching past the end is cut short, so the result can hold fewer than to - from
    // values. A sample of 16384 becomes 0.5.
    for (size_t frame = from; frame < to && 2 * frame < samples.size(); ++frame) {
        left.push_back(samples[2 * frame] / 32768.0f);
    }
    return left;
}

float Rms(const std::vector<float>& signal) {
    double sum = 0.0;
    for (const float value : signal) {
        sum += static_cast<double>(value) * value;
    }
    return signal.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / signal.size()));
}

float Frequency(const std::vector<float>& signal, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < signal.size(); ++i) {
        // A crossing needs a negative sample before it, so a start at zero is not counted: one
        // second of a 440 Hz sine from phase zero gives 439.
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            ++crossings;
        }
    }
    return signal.empty() ? 0.0f : crossings * static_cast<float>(rate) / signal.size();
}

float ToneLevel(const std::vector<float>& signal, float hz, int rate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (const float x : signal) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double re = s1 - s2 * std::cos(w);
    const double im = s2 * std::sin(w);
    // A sine over N samples builds up a magnitude of about its amplitude times N / 2, so 2 / N
    // brings it back. The result is closest when the signal holds whole cycles of hz.
    return signal.empty() ? 0.0f : static_cast<float>(2.0 * std::hypot(re, im) / signal.size());
}

float StrongestFrequency(const std::vector<float>& signal, float fromHz, float toHz, float stepHz, int rate) {
    float best = fromHz;
    float bestLevel = -1.0f;
    // stepHz must be positive or the loop would not end. On equal levels the lower frequency
    // stays, and an empty signal gives fromHz.
    for (float hz = fromHz; hz <= toHz; hz += stepHz) {
        const float level = ToneLevel(signal, hz, rate);
        if (level > bestLevel) {
            best = hz;
            bestLevel = level;
        }
    }
    return best;
}

long FirstLoudFrame(const std::vector<int16_t>& samples, float threshold) {
    for (size_t frame = 0; 2 * frame < samples.size(); ++frame) {
        if (std::abs(samples[2 * frame]) > threshold * 32768.0f) {
            return static_cast<long>(frame);
        }
    }
    return -1;
}

int LongestRunAtOrAbove(const std::vector<int16_t>& samples, float level) {
    int longest = 0;
    // Each channel has its own run, so a peak on the left followed by one on the right does not
    // join up. At level 1.0 both 32767 and -32768 count.
    for (size_t channel = 0; channel < 2; ++channel) {
        int run = 0;
        for (size_t i = channel; i < samples.size(); i += 2) {
            run = std::abs(samples[i]) >= level * 32767.0f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

}  // namespace AudioTest
