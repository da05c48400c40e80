#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// A tyre mark: the renderer leaves a ribbon behind the object while emitting.
class TrailRenderer : public Component {
public:
    float width = 0.4f;
    /// Seconds a piece of the ribbon stays.
    float time = 2.0f;
    glm::vec4 color{0.1f, 0.1f, 0.1f, 0.6f};
    bool emitting = true;

    /// Forgets the ribbon drawn so far.
    void Clear() { ++clearCount_; }
    uint64_t ClearCount() const { return clearCount_; }

private:
    uint64_t clearCount_ = 0;
};

}  // namespace Engine
