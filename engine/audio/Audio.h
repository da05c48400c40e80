#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/VoiceId.h"
#include "engine/audio/VoiceParams.h"

namespace Engine {

class AudioPacer;
class Mixer;
class SdlAudioDevice;

struct AudioSettings {
    /// False for headless runs: no device is opened, nothing plays and recipes are only checked.
    bool openDevice = true;
    /// The audio clock follows Advance() instead of the device's own pace: for fixed-frame runs
    /// (offscreen renders) recorded through SDL's disk driver, so each sound lands at its frame's time.
    /// On the disk driver the file then starts at the first Advance's time zero and ends with the last
    /// block mixed.
    bool pacedByFrames = false;
    /// When set, what plays is written to this raw file (see DiskAudioFile) through SDL's disk driver
    /// instead of the speakers, paced by frames.
    std::string recordFile;
    /// Asked of the device, which may pick another rate; clips of any rate are resampled.
    int sampleRate = 48000;
    /// 512 frames at 48 kHz are 10.7 ms a block: a sound started in a frame is heard within about
    /// two blocks and a frame, well under 50 ms, while the mixer is woken only 94 times a second.
    int bufferFrames = 512;
};

/// The game's sound: named clips played as voices (one-shots and loops with their own gain, pitch and
/// pan), music that loops and sinks under stingers, two volume groups with on/off, pause, and a global
/// pitch for slow motion. Without a device (headless, no hardware, a device that failed to open, which
/// logs one line) every call is accepted and nothing plays: Play returns a null id.
/// Calls come from the game's thread; mixing runs on the device's.
class Audio {
public:
    explicit Audio(const AudioSettings& settings = {});
    /// Stops the device before anything it reads goes away.
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool HasDevice() const { return mixer_ != nullptr; }
    /// The device's rate in Hz, or the asked-for one without a device.
    int SampleRate() const { return sampleRate_; }

    /// Registers `clip` under `name` (see SoundBank::Add).
    SoundId AddSound(std::string name, SoundClip clip);
    /// Reads every recipe (`*.json`) in `directory`, synthesises it and registers it under its file's
    /// stem. Without a device the recipes are read and checked but not synthesised. False with `error`
    /// naming the file and field of the first bad recipe; the good ones are kept.
    bool LoadSounds(const std::string& directory, std::string* error);
    /// The null id when nothing has that name.
    SoundId FindSound(std::string_view name) const { return bank_.Find(name); }
    const SoundBank& Sounds() const { return bank_; }

    VoiceId Play(SoundId sound, const VoiceParams& params = {});
    /// Plays `sound` once with the music lowered until it ends (win and lose jingles, big moments).
    VoiceId PlayStinger(SoundId sound, float gain = 1.0f);
    void SetGain(VoiceId voice, float gain);
    void SetPitch(VoiceId voice, float pitch);
    /// -1 left .. 1 right.
    void SetPan(VoiceId voice, float pan);
    /// Fades the voice out over `fadeSeconds` and ends it.
    void Stop(VoiceId voice, float fadeSeconds = 0.02f);
    bool IsPlaying(VoiceId voice) const;

    /// Loops `sound` as the music, crossfading from what played before; the same sound keeps playing.
    void PlayMusic(SoundId sound, float gain = 1.0f, float fadeSeconds = 1.0f);
    void StopMusic(float fadeSeconds = 1.0f);

    void SetGroupEnabled(AudioGroup group, bool enabled);
    bool GroupEnabled(AudioGroup group) const { return groupEnabled_[static_cast<int>(group)]; }
    /// 0..1.
    void SetGroupVolume(AudioGroup group, float volume);
    /// The game's own pause: everything fades out and holds its place until resumed.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    /// The window or app losing focus silences everything too, independently of the game's pause.
    void SetFocused(bool focused);
    /// Multiplies every voice's pitch and speed, 0.1..4: set from the time scale for slow motion.
    void SetGlobalPitch(float factor);

    /// Once a frame with the frame's real seconds. Paced runs wait here for the device to catch up;
    /// otherwise it does nothing.
    void Advance(float realSeconds);
    /// Call on the first touch, click or key: a browser starts audio only after a gesture. Harmless
    /// anywhere and any number of times.
    void Unlock();

private:
    static void Fill(void* self, int16_t* out, int frames);
    void OpenDevice(const AudioSettings& settings);
    void ApplyPause();
    /// Runs `change` on the mixer under the lock the audio thread takes; nothing without a device.
    template <class Change>
    void WithMixer(Change&& change) {
        if (mixer_) {
            std::lock_guard lock(mutex_);
            change(*mixer_);
        }
    }

    SoundBank bank_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioPacer> pacer_;
    std::unique_ptr<SdlAudioDevice> device_;
    mutable std::mutex mutex_;
    int sampleRate_;
    std::array<bool, kAudioGroupCount> groupEnabled_{true, true};
    bool paused_ = false;
    bool focused_ = true;
    /// The paced run's first block was marked for DiskAudioFile (audio thread, read after it ends).
    bool startMarked_ = false;
};

}  // namespace Engine
