#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/audio/VoiceParams.h"

namespace Engine {

/// Mixes voices into interleaved stereo 16-bit blocks. Every voice resamples its clip (linear
/// interpolation) at its own pitch times the global pitch, so engines rise with speed and everything
/// slows in slow motion. Parameter changes ramp over one block, so a gain set every frame never clicks;
/// a limiter that sees each block before it goes out keeps loud moments from clipping.
/// Mix() never allocates: the voice table and the scratch buffers are sized at construction.
/// Not thread-safe; the owner serialises calls (Audio holds a lock around it).
class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    /// Music under a stinger plays at this gain.
    static constexpr float kDuckGain = 0.3f;

    /// `outputRate` in Hz; blocks longer than `maxBlockFrames` are mixed in pieces of that length.
    Mixer(int outputRate, int maxBlockFrames);

    /// Starts `clip`, which must outlive the voice. With every slot taken, the one-shot closest to its
    /// end gives way; when all are loops, nothing starts and the id is null.
    VoiceId Start(const SoundClip& clip, const VoiceParams& params);
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    /// -1 left .. 1 right; the change glides over a block, like gain.
    void SetPan(VoiceId id, float pan);
    /// Fades the voice out over `fadeSeconds` (at least a few milliseconds, so it never clicks) and ends it.
    void Stop(VoiceId id, float fadeSeconds);
    /// False once the voice ended or its id went stale.
    bool IsPlaying(VoiceId id) const;

    /// Loops `clip` as the music, crossfading from the music playing over `fadeSeconds`. The same clip
    /// again keeps playing where it is.
    void PlayMusic(const SoundClip& clip, float gain, float fadeSeconds);
    void StopMusic(float fadeSeconds);

    /// A group switched off keeps its voices running silently, so a loop comes back where it would be.
    void SetGroupEnabled(AudioGroup group, bool enabled);
    bool GroupEnabled(AudioGroup group) const;
    /// 0..1.
    void SetGroupVolume(AudioGroup group, float volume);
    /// Paused, the output fades to silence within a block and every voice holds its place.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    /// Multiplies every voice's pitch, 0.1..4 (the game's time scale: slow motion lowers and slows).
    void SetGlobalPitch(float factor);

    /// Writes `frames` stereo frames (2 × frames samples) to `out`.
    void Mix(int16_t* out, int frames);
    int OutputRate() const { return outputRate_; }
    int ActiveVoices() const;

private:
    struct Voice {
        const int16_t* data = nullptr;
        uint32_t length = 0;
        double position = 0.0;
        /// Clip samples per output frame at pitch 1.
        double baseStep = 1.0;
        double step = 0.0;
        float pitch = 1.0f;
        float gain = 1.0f;
        float panLeft = 1.0f;
        float panRight = 1.0f;
        /// The amplitudes reached at the end of the last block, where the next block's ramp starts.
        float ampLeft = 0.0f;
        float ampRight = 0.0f;
        /// 0..1, moving by fadeRate per second; a voice that fades out to 0 ends.
        float fade = 1.0f;
        float fadeRate = 0.0f;
        uint32_t generation = 0;
        AudioGroup group = AudioGroup::Sound;
        bool active = false;
        bool loop = false;
        bool ducksMusic = false;
        bool started = false;
    };
    struct Ramp {
        float from;
        float to;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int FreeSlot() const;
    static void SetPan(Voice& voice, float pan);
    void MixBlock(int16_t* out, int frames);
    /// Mixes one voice over the block; false when a one-shot ran out or a fade-out finished.
    bool MixVoice(Voice& voice, int frames, float blockSeconds, float duck);
    void Accumulate(Voice& voice, int frames, Ramp left, Ramp right, Ramp step);
    static void Advance(Voice& voice, int frames, Ramp step);
    float DuckTarget() const;
    /// The limiter's gain for the block just mixed.
    float Limit(int frames);
    void Output(int16_t* out, int frames, Ramp master);

    int outputRate_;
    int maxBlockFrames_;
    std::array<Voice, kMaxVoices> voices_{};
    std::vector<float> left_;
    std::vector<float> right_;
    std::array<bool, kAudioGroupCount> groupEnabled_{true, true};
    std::array<float, kAudioGroupCount> groupVolume_{1.0f, 1.0f};
    std::array<float, kAudioGroupCount> groupLevel_{1.0f, 1.0f};
    VoiceId music_;
    const SoundClip* musicClip_ = nullptr;
    float duck_ = 1.0f;
    float globalPitch_ = 1.0f;
    float master_ = 1.0f;
    float limiter_ = 1.0f;
    bool paused_ = false;
};

}  // namespace Engine
