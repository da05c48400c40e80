#pragma once

#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneExtension.h"

namespace Engine {

class Scene;

/// The desktop window's size as the game may keep it between runs, in window pixels. The game loop
/// reports the player's resizes and applies the game's wish for a size; where the platform sizes
/// the drawable itself (a browser page, a screenshot's fixed surface, no window at all) neither
/// happens.
class AppWindow : public SceneExtension {
public:
    /// Sides outside these are not windows anyone asked for.
    static constexpr int MIN_SIDE = 16;
    static constexpr int MAX_SIDE = 8192;

    explicit AppWindow(Scene& /*scene*/) {}

    /// Raised with the new size after the window was resized (by the player or on request).
    Event<glm::ivec2> onResized;

    /// Asks for the window to take `size` before the next frame; a side out of range is ignored.
    void RequestSize(glm::ivec2 size);
    /// Game loop only: the size asked for since the last call, if any.
    std::optional<glm::ivec2> TakeRequest() { return std::exchange(request_, std::nullopt); }
    /// Game loop only: the window now has `size`.
    void ReportResized(glm::ivec2 size) { onResized.Invoke(size); }

private:
    std::optional<glm::ivec2> request_;
};

}  // namespace Engine
