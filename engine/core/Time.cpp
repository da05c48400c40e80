#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {

Time::State Time::state_;

namespace {
// A long stall (a debugger, a slow disk) must not make the simulation jump ahead in one frame.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
// Never owe more than this many physics steps to a single frame.
constexpr int kMaximumStepsPerFrame = 16;
}  // namespace

void Time::SetTimeScale(float scale) {
    state_.timeScale = std::max(0.0f, scale);
}

void Time::SetFixedDeltaTime(float step) {
    assert(step > 0 && "the fixed step must be positive");
    state_.fixedDeltaTime = std::max(step, 1e-5f);
}

void Time::BeginFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    state_.frameCount++;
    state_.unscaledDeltaTime = realSeconds;
    state_.unscaledTime += realSeconds;
    state_.deltaTime = state_.paused ? 0.0f : std::min(realSeconds, kMaximumDeltaTime) * state_.timeScale;
    state_.time += state_.deltaTime;
    state_.accumulator += state_.deltaTime;
    state_.stepsThisFrame = 0;
}

bool Time::BeginFixedStep() {
    if (state_.accumulator < state_.fixedDeltaTime) {
        return false;
    }
    if (state_.stepsThisFrame == kMaximumStepsPerFrame) {
        // Behind by more than we can catch up: drop the debt rather than spiral.
        state_.accumulator = 0;
        return false;
    }
    state_.accumulator -= state_.fixedDeltaTime;
    state_.fixedTime += state_.fixedDeltaTime;
    state_.stepsThisFrame++;
    state_.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    state_.inFixedStep = false;
}

void Time::Reset() {
    state_ = State{};
}

}  // namespace Engine
