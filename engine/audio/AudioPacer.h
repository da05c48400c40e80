#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Engine {

/// Keeps the audio clock on the game's clock for runs whose frames do not follow the wall clock
/// (fixed-frame offscreen runs recorded through SDL's disk driver): the device mixes a block only once
/// the game has played that far, and the game waits while the device is more than a block behind, so
/// a sound started in a frame lands within one block of that frame's time.
class AudioPacer {
public:
    /// `rate` in frames per second; `bufferFrames` is the device's block.
    AudioPacer(int rate, int bufferFrames);

    /// Game thread: the game played `realSeconds` more; returns once the device has caught up. A device
    /// that stops taking blocks is given up on after a while, and the game runs on unpaced.
    void Advance(float realSeconds);
    /// Audio thread: waits until the game's clock covers `frames` more frames; false once closed.
    bool WaitForGame(int frames);
    /// Audio thread: `frames` more were mixed.
    void Mixed(int frames);
    /// Releases a waiting audio thread for good (before the device closes).
    void Close();
    int64_t MixedFrames();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int rate_;
    int bufferFrames_;
    double gameFrames_ = 0.0;
    int64_t mixedFrames_ = 0;
    bool closed_ = false;
    bool stalled_ = false;
};

}  // namespace Engine
