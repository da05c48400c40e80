/*
 * Holds shared UI colours as compile-time RGBA constants, each channel from 0 to 1 with alpha
 * last, so code can use them without an instance. PANEL_SHADE and DIM are the translucent ones;
 * the rest are opaque.
 */
#pragma once

#include <glm/vec4.hpp>

namespace UI {

/// The screens' colours: bright panels over the sky, dark readable text, one accent per meaning.
struct UiPalette {
    static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 INK{0.15f, 0.17f, 0.24f, 1.0f};
    static constexpr glm::vec4 SOFT_INK{0.42f, 0.45f, 0.55f, 1.0f};
    static constexpr glm::vec4 PANEL{0.98f, 0.98f, 1.0f, 1.0f};
    // Black at 18% opacity: under ordinary alpha blending, white beneath it comes out at 0.82.
    static constexpr glm::vec4 PANEL_SHADE{0.0f, 0.0f, 0.0f, 0.18f};
    static constexpr glm::vec4 DIM{0.05f, 0.07f, 0.14f, 0.45f};
    static constexpr glm::vec4 START{1.0f, 0.72f, 0.0f, 1.0f};
    static constexpr glm::vec4 GREEN{0.373f, 0.761f, 0.337f, 1.0f};
    static constexpr glm::vec4 BLUE{0.18f, 0.55f, 0.95f, 1.0f};
    static constexpr glm::vec4 VIOLET{0.56f, 0.38f, 0.93f, 1.0f};
    static constexpr glm::vec4 GOLD{1.0f, 0.80f, 0.10f, 1.0f};
    static constexpr glm::vec4 SILVER{0.76f, 0.80f, 0.86f, 1.0f};
    static constexpr glm::vec4 BRONZE{0.86f, 0.56f, 0.32f, 1.0f};
    static constexpr glm::vec4 ROW{0.93f, 0.95f, 0.98f, 1.0f};
    static constexpr glm::vec4 COVER{0.53f, 0.80f, 0.98f, 1.0f};
};

}  // namespace UI
