/*
 * Mixes a fixed pool of voices into interleaved stereo 16-bit blocks. Control calls only set
 * targets on a voice or on the mixer; the next block reads them and ramps from the previous
 * levels, so that changes do not click. Within a block the voices are resampled and summed into
 * two float buffers, then the limiter, master gain and soft clip produce the output. There is no
 * locking here, so control calls and Mix must not overlap; Audio holds its mutex around both.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {

/// Headroom for a dozen voices at once; the limiter below takes the rare peaks.
constexpr float kMasterGain = 0.7f;
/// The limiter holds a block's loudest sample to this level and recovers over kLimiterReleaseSeconds.
constexpr float kLimiterCeiling = 0.9f;
constexpr float kLimiterReleaseSeconds = 0.3f;
/// Above this level the output bends smoothly towards full scale instead of clipping.
constexpr float kSoftClipKnee = 0.9f;
/// The shortest fade a stop gets: an instant cut of a loud sample is a click.
constexpr float kMinFadeSeconds = 0.005f;
/// Seconds for the music to sink under a stinger and to come back after it.
constexpr float kDuckAttackSeconds = 0.08f;
constexpr float kDuckReleaseSeconds = 0.6f;
constexpr float kSampleScale = 1.0f / 32768.0f;

// The bend meets the straight part with the same slope and approaches 1 without passing it, so the
// result fits 16 bits. An input of 1.0 is 0.1 over the knee and gives 0.9 + 0.1 * tanh(1), about
// 0.976.
float SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kSoftClipKnee) {
        return x;
    }
    const float headroom = 1.0f - kSoftClipKnee;
    const float bent = kSoftClipKnee + headroom * std::tanh((magnitude - kSoftClipKnee) / headroom);
    return std::copysign(bent, x);
}

float MoveTowards(float value, float target, float maxDelta) {
    if (value < target) {
        return std::min(target, value + maxDelta);
    }
    return std::max(target, value - maxDelta);
}

int GroupIndex(AudioGroup group) {
    return static_cast<int>(group);
}

}  // namespace

// The buffers are sized once here, so mixing does not allocate on the audio thread.
Mixer::Mixer(int outputRate, int maxBlockFrames)
    : outputRate_(outputRate),
      maxBlockFrames_(maxBlockFrames),
      left_(maxBlockFrames),
      right_(maxBlockFrames) {
    assert(outputRate > 0 && maxBlockFrames > 0 && "a mixer needs a rate and a block size");
}

// Picks the first idle slot, or else the one-shot nearest its end, whose loss is least noticeable.
// Loops are not stolen, as they would not come back by themselves; -1 means that loops fill the
// pool.
int Mixer::FreeSlot() const {
    int steal = -1;
    double stealLeft = 0.0;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& voice = voices_[i];
        if (!voice.active) {
            return i;
        }
        if (voice.loop) {
            continue;
        }
        // Time left in output frames at normal pitch, so clips of different rates compare fairly:
        // 4410 samples of a 44100 Hz clip count as 4800 at 48000 Hz.
        const double left = (voice.length - voice.position) / voice.baseStep;
        if (steal < 0 || left < stealLeft) {
            steal = i;
            stealLeft = left;
        }
    }
    return steal;
}

VoiceId Mixer::Start(const SoundClip& clip, const VoiceParams& params) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        return {};
    }
    const int slot = FreeSlot();
    if (slot < 0) {
        return {};
    }
    Voice& voice = voices_[slot];
    // A new generation makes ids from the slot's earlier voice stale, including a voice just
    // stolen. Zero is skipped when the counter wraps, so a started voice never carries it.
    const uint32_t generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
    voice = Voice{};
    voice.generation = generation;
    // The samples are not copied: the clip must stay in place for as long as the voice plays.
    voice.data = clip.samples.data();
    voice.length = static_cast<uint32_t>(clip.samples.size());
    voice.baseStep = static_cast<double>(clip.sampleRate) / outputRate_;
    voice.pitch = std::clamp(params.pitch, 0.1f, 8.0f);
    voice.gain = std::clamp(params.gain, 0.0f, 4.0f);
    SetPan(voice, params.pan);
    voice.group = params.group;
    voice.loop = params.loop;
    voice.ducksMusic = params.ducksMusic;
    // With a fade-in the voice starts silent and gains 1/fadeIn per second; otherwise it is at
    // full level with a rate of 0.
    voice.fade = params.fadeIn > 0.0f ? 0.0f : 1.0f;
    voice.fadeRate = params.fadeIn > 0.0f ? 1.0f / params.fadeIn : 0.0f;
    voice.active = true;
    return {static_cast<uint32_t>(slot), generation};
}

// Ids may outlive their voice. A finished or reused slot gives null, which turns the setters and
// Stop into no-ops.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id.IsNull() || id.index >= kMaxVoices) {
        return nullptr;
    }
    Voice& voice = voices_[id.index];
    return voice.active && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::SetGain(VoiceId id, float gain) {
    if (Voice* voice = Find(id)) {
        voice->gain = std::clamp(gain, 0.0f, 4.0f);
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) {
        voice->pitch = std::clamp(pitch, 0.1f, 8.0f);
    }
}

void Mixer::SetPan(VoiceId id, float pan) {
    if (Voice* voice = Find(id)) {
        SetPan(*voice, pan);
    }
}

// Panning only lowers the far side: 0.5 gives left 0.5 and right 1.0, and the centre keeps both at
// 1.
void Mixer::SetPan(Voice& voice, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    voice.panLeft = std::min(1.0f, 1.0f - pan);
    voice.panRight = std::min(1.0f, 1.0f + pan);
}

void Mixer::Stop(VoiceId id, float fadeSeconds) {
    if (Voice* voice = Find(id)) {
        // Only the direction of the fade changes here; the slot stays taken until the mixing finds
        // the fade at zero.
        voice->fadeRate = -1.0f / std::max(fadeSeconds, kMinFadeSeconds);
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void Mixer::PlayMusic(const SoundClip& clip, float gain, float fadeSeconds) {
    // Clips are compared by address, so asking again for the track that is playing adjusts its
    // gain instead of restarting it.
    if (Voice* playing = Find(music_); playing && musicClip_ == &clip) {
        playing->gain = gain;
        playing->fadeRate = std::fabs(playing->fadeRate);
        return;
    }
    // The old track fades out in its own slot while the new one fades in, so a crossfade needs two
    // voices for a while.
    StopMusic(fadeSeconds);
    VoiceParams params;
    params.gain = gain;
    params.loop = true;
    params.group = AudioGroup::Music;
    params.fadeIn = fadeSeconds;
    music_ = Start(clip, params);
    musicClip_ = music_.IsNull() ? nullptr : &clip;
}

void Mixer::StopMusic(float fadeSeconds) {
    Stop(music_, fadeSeconds);
    // Forgotten at once although the voice is still fading, so playing the same clip again starts
    // a fresh voice.
    music_ = {};
    musicClip_ = nullptr;
}

void Mixer::SetGroupEnabled(AudioGroup group, bool enabled) {
    groupEnabled_[GroupIndex(group)] = enabled;
}

bool Mixer::GroupEnabled(AudioGroup group) const {
    return groupEnabled_[GroupIndex(group)];
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolume_[GroupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPaused(bool paused) {
    // Takes effect at the next block, which ramps the master level over its length.
    paused_ = paused;
}

void Mixer::SetGlobalPitch(float factor) {
    globalPitch_ = std::clamp(factor, 0.1f, 4.0f);
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Mix(int16_t* out, int frames) {
    while (frames > 0) {
        // The float buffers hold maxBlockFrames_ frames, so longer requests are mixed in pieces.
        const int block = std::min(frames, maxBlockFrames_);
        MixBlock(out, block);
        out += 2 * block;
        frames -= block;
    }
}

float Mixer::DuckTarget() const {
    const bool ducking =
        std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active && v.ducksMusic; });
    return ducking ? kDuckGain : 1.0f;
}

void Mixer::MixBlock(int16_t* out, int frames) {
    // After a pause one more block is mixed, fading from 1 to 0; later blocks take the silent
    // path, and the first one after resuming fades back in.
    const Ramp master{master_, paused_ ? 0.0f : 1.0f};
    master_ = master.to;
    if (master.from == 0.0f && master.to == 0.0f) {
        // Paused and already faded out: every voice holds its place.
        std::fill(out, out + 2 * frames, int16_t{0});
        return;
    }
    const float blockSeconds = static_cast<float>(frames) / outputRate_;
    const float duckTarget = DuckTarget();
    // The rates cover the whole duck range in the given time: at 48000 Hz with 512-frame blocks,
    // 0.08 s of sinking takes about 7.5 blocks.
    const float duckRate = duckTarget < duck_ ? (1.0f - kDuckGain) / kDuckAttackSeconds
                                              : (1.0f - kDuckGain) / kDuckReleaseSeconds;
    const float duck = MoveTowards(duck_, duckTarget, duckRate * blockSeconds);
    duck_ = duck;
    for (int g = 0; g < kAudioGroupCount; ++g) {
        groupLevel_[g] = groupEnabled_[g] ? groupVolume_[g] : 0.0f;
    }
    std::fill(left_.begin(), left_.begin() + frames, 0.0f);
    std::fill(right_.begin(), right_.begin() + frames, 0.0f);
    for (Voice& voice : voices_) {
        // The slot is freed only after the voice's last samples are in the buffers.
        if (voice.active && !MixVoice(voice, frames, blockSeconds, duck)) {
            voice.active = false;
        }
    }
    Output(out, frames, master);
}

// Mixes one voice and returns whether it should stay alive. The levels reached are stored as the
// start of its next block's ramps, which keeps blocks continuous.
bool Mixer::MixVoice(Voice& voice, int frames, float blockSeconds, float duck) {
    const float fadeFrom = voice.fade;
    voice.fade = std::clamp(voice.fade + voice.fadeRate * blockSeconds, 0.0f, 1.0f);
    const float level = voice.gain * voice.fade * groupLevel_[GroupIndex(voice.group)] *
                        (voice.group == AudioGroup::Music ? duck : 1.0f);
    const Ramp left{voice.ampLeft, level * voice.panLeft};
    const Ramp right{voice.ampRight, level * voice.panRight};
    // Source samples per output frame: a 44100 Hz clip on a 48000 Hz device at pitch 1 and global
    // pitch 0.5 moves by about 0.459.
    const double stepTo = voice.baseStep * voice.pitch * globalPitch_;
    const Ramp step{static_cast<float>(voice.started ? voice.step : stepTo), static_cast<float>(stepTo)};
    // A voice starts at its level at once: ramping up from silence would soften every attack.
    const Ramp startLeft{voice.started || fadeFrom < 1.0f ? left.from : left.to, left.to};
    const Ramp startRight{voice.started || fadeFrom < 1.0f ? right.from : right.to, right.to};
    voice.started = true;
    voice.ampLeft = left.to;
    voice.ampRight = right.to;
    voice.step = stepTo;
    // A voice that is silent for the whole block still moves on, so a muted group is at the right
    // place when it is enabled again.
    if (startLeft.from == 0.0f && startLeft.to == 0.0f && startRight.from == 0.0f && startRight.to == 0.0f) {
        Advance(voice, frames, step);
    } else {
        Accumulate(voice, frames, startLeft, startRight, step);
    }
    // The sign is checked too, so that only a fade going down can end a voice.
    const bool fadedOut = voice.fadeRate < 0.0f && voice.fade == 0.0f;
    return !fadedOut && (voice.loop || voice.position < voice.length);
}

void Mixer::Accumulate(Voice& voice, int frames, Ramp left, Ramp right, Ramp step) {
    const float inverse = 1.0f / frames;
    const float dLeft = (left.to - left.from) * inverse;
    const float dRight = (right.to - right.from) * inverse;
    const double dStep = (step.to - step.from) * inverse;
    float ampLeft = left.from;
    float ampRight = right.from;
    double stepNow = step.from;
    double position = voice.position;
    const int16_t* data = voice.data;
    const uint32_t length = voice.length;
    for (int i = 0; i < frames; ++i) {
        const uint32_t index = static_cast<uint32_t>(position);
        // Linear interpolation between neighbours: position 10.25 with samples 100 and 200 reads
        // 125.
        const float frac = static_cast<float>(position - index);
        const float a = data[index];
        // At the last sample a loop blends into its first one, which hides the seam, and a
        // one-shot blends towards silence.
        const float b = index + 1 < length ? data[index + 1] : (voice.loop ? data[0] : 0.0f);
        const float sample = (a + (b - a) * frac) * kSampleScale;
        left_[i] += sample * ampLeft;
        right_[i] += sample * ampRight;
        ampLeft += dLeft;
        ampRight += dRight;
        position += stepNow;
        stepNow += dStep;
        if (position >= length) {
            if (!voice.loop) {
                break;
            }
            // Subtracting keeps the fraction, so 1000.4 in a loop of 1000 goes on at 0.4 and the
            // loop does not drift.
            position -= length;
        }
    }
    voice.position = position;
}

void Mixer::Advance(Voice& voice, int frames, Ramp step) {
    // Average step times frames, close to what Accumulate would cover: a step going from 1.0 to
    // 0.5 over 512 frames moves 384 samples.
    voice.position += 0.5 * (static_cast<double>(step.from) + step.to) * frames;
    if (voice.loop) {
        voice.position = std::fmod(voice.position, static_cast<double>(voice.length));
    }
}

float Mixer::Limit(int frames) {
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
        peak = std::max(peak, std::max(std::fabs(left_[i]), std::fabs(right_[i])));
    }
    // A peak of 2.0 becomes 1.4 after the master gain, so the block is scaled by 0.9 / 1.4, about
    // 0.643.
    const float needed = peak * kMasterGain > kLimiterCeiling ? kLimiterCeiling / (peak * kMasterGain) : 1.0f;
    const float released =
        MoveTowards(limiter_, 1.0f, static_cast<float>(frames) / outputRate_ / kLimiterReleaseSeconds);
    // A lower need wins immediately, while recovery is bounded by time: about 0.036 a block for
    // 512 frames at 48000 Hz.
    limiter_ = std::min(needed, released);
    return limiter_;
}

void Mixer::Output(int16_t* out, int frames, Ramp master) {
    // The limiter drops at once when a block needs it (a step is kinder than a clipped block) and rises
    // back in ramps.
    const float limiterBefore = limiter_;
    const float limiterTo = Limit(frames);
    // On a drop both ends equal the new value, so the block's first samples are held down too; on
    // a rise the ramp starts at the old value.
    const float limiterFrom = std::min(limiterBefore, limiterTo);
    const Ramp gain{master.from * limiterFrom * kMasterGain, master.to * limiterTo * kMasterGain};
    const float dGain = (gain.to - gain.from) / frames;
    float now = gain.from;
    for (int i = 0; i < frames; ++i) {
        // Each result is within -1..1 after the soft clip, so scaling by 32767 cannot overflow 16
        // bits.
        out[2 * i] = static_cast<int16_t>(std::lrint(SoftClip(left_[i] * now) * 32767.0f));
        out[2 * i + 1] = static_cast<int16_t>(std::lrint(SoftClip(right_[i] * now) * 32767.0f));
        now += dGain;
    }
}

}  // namespace Engine
