#pragma once

// Internal to the renderer.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class TextLabel;

/// Fits world labels to the screen: scales each so a line stays within its label's screen-height limits,
/// fades it out before the near plane and the screen's edge, and fades labels standing on nearer ones.
class LabelPlacer {
public:
    /// The camera the labels are seen from.
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        /// Unit vector the camera looks along.
        glm::vec3 forward{0, 0, 1};
        float nearClip = 0.3f;
        /// Vertical field of view in degrees.
        float fieldOfView = 60.0f;
    };
    /// A label as laid out: centred on `origin`, `right` and `up` world vectors per layout unit.
    struct Label {
        const TextLabel* settings = nullptr;
        glm::vec3 origin{0.0f};
        glm::vec3 right{0.0f};
        glm::vec3 up{0.0f};
        /// Width and height of the laid-out text, and the height of one line, in layout units.
        glm::vec2 size{0.0f};
        float lineHeight = 0;
    };
    struct Fit {
        /// Multiplies `right` and `up`.
        float scale = 1;
        /// Multiplies the label's colour alpha; 0 draws nothing.
        float alpha = 1;
        /// Where the label lands, in normalised device coordinates.
        glm::vec2 screenMin{0.0f};
        glm::vec2 screenMax{0.0f};
    };

    /// Fits each of `labels` seen from `view`; `fits` gets one entry per label, in the same order.
    void Place(const View& view, const std::vector<Label>& labels, std::vector<Fit>& fits);

private:
    static Fit FitOne(const View& view, const Label& label);
    void Declutter(const std::vector<Label>& labels, std::vector<Fit>& fits, const View& view);

    std::vector<size_t> order_;
};

}  // namespace Engine
