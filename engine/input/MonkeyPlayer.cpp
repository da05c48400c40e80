/*
 * Plays random taps, drags and holds into a TouchInput, one step per Feed call. Start presses the
 * main finger and picks a gesture, Continue moves it until its length is reached and releases it,
 * and a random pause follows. A second finger may tap briefly while a gesture runs.
 */
#include "engine/input/MonkeyPlayer.h"

#include <string>

#include <glm/common.hpp>

#include "engine/input/TouchInput.h"

namespace Engine {
namespace {

constexpr int MAIN_FINGER = 0;
constexpr int SECOND_FINGER = 1;
constexpr float SECOND_FINGER_CHANCE = 0.01f;

}  // namespace

void MonkeyPlayer::Feed(TouchInput& input) {
    // Runs before Continue, so a second finger pressed in one call is released in the next, never
    // in the same one.
    if (secondDown_) {
        input.Release(SECOND_FINGER, secondAt_);
        secondDown_ = false;
    }
    if (gesture_ != Gesture::None) {
        Continue(input);
    } else if (pause_ > 0) {
        --pause_;
    } else {
        Start(input);
    }
}

glm::vec2 MonkeyPlayer::RandomPoint(const glm::vec2& screen) {
    // Half of the picks are limited to y below half the screen height, so that half is touched
    // more often.
    const float top = Uniform(0.0f, 1.0f) < 0.5f ? screen.y * 0.5f : screen.y;
    return {Uniform(0.0f, screen.x - 1.0f), Uniform(0.0f, top - 1.0f)};
}

void MonkeyPlayer::Start(TouchInput& input) {
    const glm::vec2 screen = input.ScreenSize();
    const float pick = Uniform(0.0f, 1.0f);
    from_ = RandomPoint(screen);
    to_ = from_;
    frame_ = 0;
    if (pick < 0.55f) {
        gesture_ = Gesture::Tap;
        length_ = 1;
        ++taps_;
    } else if (pick < 0.85f) {
        gesture_ = Gesture::Drag;
        to_ = RandomPoint(screen);
        length_ = Frames(4, 60);
        ++drags_;
    } else {
        gesture_ = Gesture::Hold;
        length_ = Frames(10, 120);
        ++holds_;
    }
    input.Press(MAIN_FINGER, from_);
}

void MonkeyPlayer::Continue(TouchInput& input) {
    ++frame_;
    // Reaches exactly `to_` when frame_ equals length_. Taps and holds have to_ equal to from_ and
    // stay in place.
    const glm::vec2 at = glm::mix(from_, to_, static_cast<float>(frame_) / static_cast<float>(length_));
    input.Move(MAIN_FINGER, at);
    if (!secondDown_ && Uniform(0.0f, 1.0f) < SECOND_FINGER_CHANCE) {
        secondAt_ = RandomPoint(input.ScreenSize());
        input.Press(SECOND_FINGER, secondAt_);
        secondDown_ = true;
        ++secondTaps_;
    }
    if (frame_ >= length_) {
        input.Release(MAIN_FINGER, at);
        gesture_ = Gesture::None;
        pause_ = Frames(0, 20);
    }
}

std::string MonkeyPlayer::Summary() const {
    return std::to_string(taps_) + " taps, " + std::to_string(drags_) + " drags, " + std::to_string(holds_) +
           " holds, " + std::to_string(secondTaps_) + " second-finger taps";
}

}  // namespace Engine
