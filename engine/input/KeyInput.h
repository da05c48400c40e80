#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/SceneExtension.h"

namespace Engine {

class Scene;

/// The buttons of a keyboard or gamepad that steer left and right; any one held steers that way.
enum class SteerButton : uint8_t { ArrowLeft, ArrowRight, KeyA, KeyD, PadLeft, PadRight };

/// What a key or pad button asks the game to do.
enum class KeyAction : uint8_t { Confirm, Restart, Back };

/// The keyboard and gamepad of the scene: scene.Extension<KeyInput>().
///
/// Steering is an axis from -1 (full left) to 1 (full right). Held buttons or the stick set where it
/// goes; it travels there at RISE_PER_SECOND of scaled time rather than jumping, so a tap turns a
/// little and a hold reaches full lock, as a finger's slide does. With nothing held it returns at
/// RETURN_PER_SECOND. Like touches, what the feeding side reports between frames is published at the
/// start of the next: a press of an action shows in exactly one frame, however short it was.
class KeyInput : public SceneExtension {
public:
    /// Seconds from centre to full lock: a quick thumb slide.
    static constexpr float RISE_PER_SECOND = 5.0f;
    static constexpr float RETURN_PER_SECOND = 1.4f;
    /// Stick positions nearer the centre than this count as centred (worn sticks drift).
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    explicit KeyInput(Scene& /*scene*/) {}

    /// -1 (left) .. 1 (right).
    float Steering() const { return axis_; }
    /// A steering button is held or the stick is off centre.
    bool SteeringHeld() const { return steeringHeld_; }
    /// The action was pressed since the previous frame.
    bool Pressed(KeyAction action) const { return published_[Index(action)]; }

    void SetSteerButton(SteerButton button, bool down);
    /// The stick's x, -1 (left) .. 1 (right); values outside are clamped.
    void SetStick(float x);
    void Press(KeyAction action) { pending_[Index(action)] = true; }
    /// Moves the axis to `value` (clamped) at once, so the next ramp starts from where the steering is.
    void SetSteering(float value);
    /// Lets go of everything held (focus lost: releases would never arrive).
    void ReleaseAll();

    void BeginFrame() override;

private:
    static size_t Index(KeyAction action) { return static_cast<size_t>(action); }
    float Target() const;

    static constexpr size_t ACTIONS = 3;
    uint8_t held_ = 0;
    float stick_ = 0.0f;
    float target_ = 0.0f;
    float axis_ = 0.0f;
    bool steeringHeld_ = false;
    std::array<bool, ACTIONS> pending_{};
    std::array<bool, ACTIONS> published_{};
};

}  // namespace Engine
