/*
 * Turns held buttons and a stick position into a smoothed steering axis, and key presses into
 * flags that last one frame. The setters only record state between frames; BeginFrame publishes it
 * and moves the axis by scaled time, so steering stands still while the game is paused.
 */
#include "engine/input/KeyInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace Engine {
namespace {

constexpr uint8_t Bit(SteerButton button) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(button));
}

constexpr uint8_t LEFT = Bit(SteerButton::ArrowLeft) | Bit(SteerButton::KeyA) | Bit(SteerButton::PadLeft);
constexpr uint8_t RIGHT = Bit(SteerButton::ArrowRight) | Bit(SteerButton::KeyD) | Bit(SteerButton::PadRight);

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

}  // namespace

void KeyInput::SetSteerButton(SteerButton button, bool down) {
    held_ = down ? static_cast<uint8_t>(held_ | Bit(button)) : static_cast<uint8_t>(held_ & ~Bit(button));
}

void KeyInput::SetStick(float x) {
    stick_ = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
}

void KeyInput::SetSteering(float value) {
    axis_ = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// The axis is not reset: it eases back to centre over the next frames. Presses already pending are
// still published.
void KeyInput::ReleaseAll() {
    held_ = 0;
    stick_ = 0.0f;
}

float KeyInput::Target() const {
    if (std::abs(stick_) > STICK_DEAD_ZONE) {
        return stick_;
    }
    // Both ways at once cancel out, as two fingers pulling apart would.
    return ((held_ & RIGHT) != 0 ? 1.0f : 0.0f) - ((held_ & LEFT) != 0 ? 1.0f : 0.0f);
}

void KeyInput::BeginFrame() {
    published_ = std::exchange(pending_, {});
    target_ = Target();
    steeringHeld_ = held_ != 0 || std::abs(stick_) > STICK_DEAD_ZONE;
    // In a frame of 0.02 s the axis moves by at most 0.1 while held and 0.028 on its way back.
    const float rate = steeringHeld_ ? RISE_PER_SECOND : RETURN_PER_SECOND;
    axis_ = MoveTowards(axis_, target_, rate * Time::deltaTime());
}

}  // namespace Engine
