#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace GamePlay::Track {

/// Puts a random one of its textures on the renderer of its object (its own material copy).
class TempCarColors : public Engine::Component {
public:
    std::vector<std::string> Textures;

    void SetNewColor();
};

}  // namespace GamePlay::Track
