#pragma once

// Test clips and measurements on mixed output: interleaved stereo 16-bit, measured on the left channel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace AudioTest {

constexpr int kRate = 48000;

/// `seconds` of a sine at `hz`, peak `amplitude` (0..1).
Engine::SoundClip Sine(float hz, float seconds, float amplitude = 0.5f, int rate = kRate);

/// The left channel of frames [from, to) of interleaved stereo `samples`.
std::vector<float> Left(const std::vector<int16_t>& samples, size_t from, size_t to);
float Rms(const std::vector<float>& signal);
/// Rising zero crossings per second.
float Frequency(const std::vector<float>& signal, int rate = kRate);
/// Amplitude (0..1 of full scale) of the `hz` component of `signal` (a Goertzel filter).
float ToneLevel(const std::vector<float>& signal, float hz, int rate = kRate);
/// The frequency from `fromHz` to `toHz`, in steps of `stepHz`, with the greatest ToneLevel.
float StrongestFrequency(const std::vector<float>& signal, float fromHz, float toHz, float stepHz,
                         int rate = kRate);
/// The first frame whose left sample is louder than `threshold` (0..1), or -1.
long FirstLoudFrame(const std::vector<int16_t>& samples, float threshold);
/// The longest run of consecutive frames in which one channel sits at or beyond `level` of full scale.
int LongestRunAtOrAbove(const std::vector<int16_t>& samples, float level);

}  // namespace AudioTest
