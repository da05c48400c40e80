/*
 * Plays a fixed timeline of sounds by counting frames of 1/60 s, with the audio advanced by the
 * same step after each one. An event fires on the single frame its time rounds to, while the pitch
 * and gain of the engine and tyre loops are set anew on every frame. The ids of the loops are kept
 * when they start, since later events need them to stop the voices.
 */
#include "tools/soundbank/DemoReel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"

namespace Tools {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kSeconds = 16.0f;

/// Plays the reel's event of `frame`, if any.
class Reel {
public:
    explicit Reel(Engine::Audio& audio) : audio_(audio) {}

    void Frame(int frame) {
        const float t = static_cast<float>(frame) / kFramesPerSecond;
        At(frame, 0.0f, [&] { audio_.PlayMusic(Sound("music_home"), 0.8f, 0.3f); });
        At(frame, 1.0f, [&] { audio_.Play(Sound("click")); });
        At(frame, 1.5f, [&] { audio_.PlayMusic(Sound("music_race"), 0.6f, 0.5f); });
        for (const float beep : {2.5f, 3.5f, 4.5f}) {
            At(frame, beep, [&] { audio_.Play(Sound("countdown_beep")); });
        }
        At(frame, 5.5f, [&] { StartEngine(); });
        // Six coins from 6.0 to 6.75 s; the last has pitch 2^(5/12), about 1.33.
        for (int coin = 0; coin < 6; ++coin) {
            // A chain of coins climbs a semitone a coin.
            At(frame, 6.0f + 0.15f * coin,
               [&] { audio_.Play(Sound("coin"), Pitched(std::exp2(coin / 12.0f))); });
        }
        // Starts silent, as FollowSpeed sets the gain from here on.
        At(frame, 7.5f, [&] { tyres_ = audio_.Play(Sound("tyre_squeal"), Looped(0.0f)); });
        At(frame, 8.0f, [&] { zone_ = audio_.Play(Sound("drift_zone"), Looped(0.6f)); });
        At(frame, 9.5f, [&] {
            audio_.Stop(zone_, 0.1f);
            audio_.Stop(tyres_, 0.2f);
            audio_.Play(Sound("drift_perfect"));
        });
        At(frame, 10.0f, [&] { audio_.Play(Sound("boost")); });
        At(frame, 10.5f, [&] { audio_.Play(Sound("hit"), Pitched(1.0f, 0.4f)); });
        At(frame, 10.8f, [&] { audio_.Play(Sound("hit"), Pitched(0.9f, 1.0f)); });
        // Half pitch for one second; the event at 12.0 s must undo it for the sounds that follow.
        At(frame, 11.0f, [&] { audio_.SetGlobalPitch(0.5f); });
        At(frame, 12.0f, [&] { audio_.SetGlobalPitch(1.0f); });
        At(frame, 12.2f, [&] { audio_.Play(Sound("landing")); });
        At(frame, 13.0f, [&] {
            audio_.Stop(engine_, 0.3f);
            audio_.PlayStinger(Sound("win"));
        });
        // Runs after the events, so a loop started on this frame gets its pitch and gain at once.
        FollowSpeed(t);
    }

private:
    template <typename Action>
    static void At(int frame, float seconds, Action action) {
        // Rounds because a product such as 6.15 * 60 can land just under 369, and cutting it off
        // would fire a frame early.
        if (frame == static_cast<int>(std::lround(seconds * kFramesPerSecond))) {
            action();
        }
    }
    Engine::SoundId Sound(const char* name) const { return audio_.FindSound(name); }
    static Engine::VoiceParams Pitched(float pitch, float gain = 1.0f) {
        Engine::VoiceParams params;
        params.pitch = pitch;
        params.gain = gain;
        return params;
    }
    static Engine::VoiceParams Looped(float gain) {
        Engine::VoiceParams params = Pitched(1.0f, gain);
        params.loop = true;
        return params;
    }
    void StartEngine() {
        audio_.Play(Sound("countdown_go"));
        engine_ = audio_.Play(Sound("engine"), Looped(0.3f));
    }
    /// The engine revs up with the speed over four seconds; the tyres follow a drift from 7.5 to 9.5 s.
    void FollowSpeed(float t) {
        // 0 up to 5.5 s and 1 from 9.5 s. At 7.5 s it is 0.5, which gives pitch 1.4 and gain 0.45.
        const float speed = std::clamp((t - 5.5f) / 4.0f, 0.0f, 1.0f);
        audio_.SetPitch(engine_, 0.8f + 1.2f * speed);
        audio_.SetGain(engine_, 0.3f + 0.3f * speed);
        // Half a sine wave: 0 at 7.5 s, full at 8.5 s, 0 again at 9.5 s. It rises once more after
        // 11.5 s, but the tyre voice has been stopped by then.
        const float drift = std::clamp(std::sin((t - 7.5f) / 2.0f * 3.14159f), 0.0f, 1.0f);
        audio_.SetGain(tyres_, 0.5f * drift);
    }

    Engine::Audio& audio_;
    Engine::VoiceId engine_;
    Engine::VoiceId tyres_;
    Engine::VoiceId zone_;
};

}  // namespace

int DemoReel::Play(const std::string& recipes) {
    Engine::AudioSettings settings;
    settings.pacedByFrames = true;
    Engine::Audio audio(settings);
    if (!audio.HasDevice()) {
        std::fprintf(stderr, "soundbank: no audio device to play on\n");
        return 1;
    }
    std::string error;
    if (!audio.LoadSounds(recipes, &error)) {
        std::fprintf(stderr, "soundbank: %s\n", error.c_str());
        return 1;
    }
    Reel reel(audio);
    // 16 * 60 = 960 frames, which leaves three seconds for the stinger begun at 13 s.
    for (int frame = 0; frame < static_cast<int>(kSeconds * kFramesPerSecond); ++frame) {
        reel.Frame(frame);
        audio.Advance(1.0f / kFramesPerSecond);
    }
    return 0;
}

}  // namespace Tools
