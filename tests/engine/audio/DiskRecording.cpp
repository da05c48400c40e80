/*
 * Runs a frame-paced Audio on SDL's disk driver into a temporary raw file, then loads that file as
 * 16-bit samples from which Window cuts spans by time. Record has to succeed before Window means
 * anything, because the rate stays 0 until a device has opened.
 */
#include "DiskRecording.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "support/AudioSignal.h"

namespace AudioTest {

bool DiskRecording::Record(int frames, const Setup& setup, const Frame& frame) {
    const std::string file = (dir_.Path() / "audio.raw").string();
    // SDL reads both variables when it opens the device, so they must be set before the Audio is
    // built.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        Engine::AudioSettings settings;
        settings.pacedByFrames = true;
        Engine::Audio audio(settings);
        if (!audio.HasDevice()) {
            return false;
        }
        rate_ = audio.SampleRate();
        setup(audio);
        for (int i = 0; i < frames; ++i) {
            frame(audio, i);
            audio.Advance(1.0f / 60.0f);
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The integer division drops an odd trailing byte.
    samples_.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(int16_t));
    return true;
}

std::vector<float> DiskRecording::Window(float from, float to) const {
    return Left(samples_, static_cast<size_t>(from * rate_), static_cast<size_t>(to * rate_));
}

}  // namespace AudioTest
