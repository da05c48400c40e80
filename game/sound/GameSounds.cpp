/*
 * Fills a GameSounds by asking the audio system for each sound by name. The strings must match the
 * names it knows, and the caller keeps the result, as CarSounds does in Awake, so playing a sound
 * needs no search.
 */
#include "game/sound/GameSounds.h"

#include "engine/audio/Audio.h"

namespace Sound {

GameSounds GameSounds::Find(const Engine::Audio& audio) {
    const auto id = [&audio](const char* name) { return audio.FindSound(name); };
    // A field added to the struct needs its own line here, or it keeps its default id.
    GameSounds s;
    s.engine = id("engine");
    s.tyreSqueal = id("tyre_squeal");
    s.driftZone = id("drift_zone");
    s.driftPerfect = id("drift_perfect");
    s.coin = id("coin");
    s.checkpoint = id("checkpoint");
    s.countdownBeep = id("countdown_beep");
    s.countdownGo = id("countdown_go");
    s.feverStart = id("fever_start");
    s.feverEnd = id("fever_end");
    s.boost = id("boost");
    s.hit = id("hit");
    s.landing = id("landing");
    s.fall = id("fall");
    s.respawn = id("respawn");
    s.finishRamp = id("finish_ramp");
    s.finishFlight = id("finish_flight");
    s.scoreTick = id("score_tick");
    s.bonusWall = id("bonus_wall");
    s.fireworks = id("fireworks");
    s.win = id("win");
    s.lose = id("lose");
    s.click = id("click");
    s.musicHome = id("music_home");
    s.musicRace = id("music_race");
    return s;
}

}  // namespace Sound
