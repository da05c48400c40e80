#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/SceneExtension.h"

namespace Engine {

class Scene;

/// The scene's lighting, fog and render scale, read by the renderer every frame. Fog fades into the
/// main camera's background colour between `fogStart` and `fogEnd` world units from the camera.
class RenderSettings : public SceneExtension {
public:
    explicit RenderSettings(Scene&) {}

    /// Direction the sunlight travels (need not be normalised).
    glm::vec3 lightDirection{-0.35f, -0.8f, 0.45f};
    glm::vec3 lightColor{0.78f, 0.76f, 0.72f};
    /// Ambient light on surfaces facing up and facing down; sides get the mean.
    glm::vec3 skyAmbient{0.52f, 0.56f, 0.64f};
    glm::vec3 groundAmbient{0.30f, 0.30f, 0.33f};
    bool fog = true;
    float fogStart = 150.0f;
    float fogEnd = 900.0f;
    /// Draws a sky behind the world: a gradient from the main camera's background colour at the horizon,
    /// with distant hills and clouds in shades of it. Off leaves the flat background colour.
    bool sky = true;
    /// Share of the window's width and height the 3D scene renders at, 0.25 to 1 (values outside are
    /// clamped, NaN is 1); the screen UI always draws at full size. With `dynamicScale` this is the most
    /// the scale climbs to.
    float renderScale = 1.0f;
    /// Renders the scene smaller while frames run past the frame budget (the target frame rate, else
    /// 60 per second) and larger again when there is time, down to `lowestRenderScale` but never below
    /// 540 pixels of height.
    bool dynamicScale = true;
    float lowestRenderScale = 0.5f;
    /// Samples per pixel for smoothing the scene's edges, 1 (or less) for none, at most what the driver
    /// offers; more than one renders the scene offscreen and resolves it onto the window. Off by default:
    /// four samples double a frame's time on a software renderer, though a phone's GPU takes them cheaply.
    int multisamples = 1;
    /// What the camera keeps in sight (the player's car), world position; none when it follows nothing.
    /// Particles of emitters that keep the sight clear thin out where they stand between the two.
    std::optional<glm::vec3> sightTarget;
};

}  // namespace Engine
