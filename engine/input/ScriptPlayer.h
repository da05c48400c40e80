#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"

namespace Engine {

class TouchInput;

/// Plays an InputScript into a TouchInput. Call Feed once before each frame with the unscaled time at
/// which that frame starts: every command whose time has come is played then, taps come up at the next
/// Feed, and drags slide a step every Feed until their time is over. Reference-screen points are scaled
/// to the input's screen size.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void Feed(float now, TouchInput& input);
    /// Every command has been played to its end.
    bool Done() const;

private:
    struct Drag {
        int finger = 0;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        float start = 0;
        float duration = 0;
    };
    struct Lift {
        int finger = 0;
        glm::vec2 at{0.0f};
    };

    void Play(const ScriptCommand& command, TouchInput& input);
    void Slide(float now, TouchInput& input);

    InputScript script_;
    size_t next_ = 0;
    std::vector<Drag> drags_;
    std::vector<Lift> lifts_;
    glm::vec2 scale_{1.0f};
};

}  // namespace Engine
