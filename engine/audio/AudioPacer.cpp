/*
 * Runs two clocks, both counted in audio frames, in step: the game thread adds to one and the
 * audio thread to the other. Each side changes its count under the mutex, wakes the other and
 * sleeps until its own condition holds. At 48000 Hz with blocks of 512, a 1/60 s frame adds about
 * 800: one block is mixed, the second would need 1024 and waits, and the game goes on.
 */
#include "engine/audio/AudioPacer.h"

#include <chrono>

#include "engine/core/Log.h"

namespace Engine {
namespace {
/// Long enough for a device thread that was merely descheduled; a dead one is not waited for again.
constexpr auto kStallTimeout = std::chrono::seconds(5);
}  // namespace

AudioPacer::AudioPacer(int rate, int bufferFrames) : rate_(rate), bufferFrames_(bufferFrames) {}

void AudioPacer::Advance(float realSeconds) {
    std::unique_lock lock(mutex_);
    gameFrames_ += static_cast<double>(realSeconds) * rate_;
    changed_.notify_all();
    // The clock above still moves after a stall, so a device that comes back can go on mixing;
    // only the game's waiting ends.
    if (stalled_) {
        return;
    }
    const bool caughtUp = changed_.wait_for(lock, kStallTimeout, [this] {
        // The opposite of the audio thread's condition for a full block: the game is released just
        // when the next block would lie beyond its clock, so the two never wait on each other.
        return closed_ || static_cast<double>(mixedFrames_ + bufferFrames_) > gameFrames_;
    });
    if (!caughtUp) {
        stalled_ = true;
        Log::Write("audio: the device stopped taking blocks; the run goes on unpaced");
    }
}

bool AudioPacer::WaitForGame(int frames) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || static_cast<double>(mixedFrames_ + frames) <= gameFrames_; });
    return !closed_;
}

void AudioPacer::Mixed(int frames) {
    std::lock_guard lock(mutex_);
    mixedFrames_ += frames;
    changed_.notify_all();
}

int64_t AudioPacer::MixedFrames() {
    std::lock_guard lock(mutex_);
    return mixedFrames_;
}

void AudioPacer::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

}  // namespace Engine
