#pragma once

#include <cstdint>

namespace Engine {

/// Handle of a body in a `PhysicsWorld`. A slot index plus the generation the slot had when the body
/// was made, so an id kept after its body is destroyed is detected as stale instead of reaching the
/// slot's next tenant. A default-constructed id never names a body.
struct BodyId {
    uint32_t index = 0;
    /// 0 is never handed out.
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    /// One number per id, for maps and logs.
    uint64_t Key() const { return (uint64_t{index} << 32) | generation; }

    friend bool operator==(const BodyId&, const BodyId&) = default;
};

}  // namespace Engine
