#pragma once

#include "engine/core/Component.h"

namespace GamePlay::Track {

/// Spins its object about its vertical axis, 10 degrees per second of scaled time.
class Rotate : public Engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 10;

    void Update() override;
};

}  // namespace GamePlay::Track
