#pragma once

// Internal to the game loop.

#include <cstdint>
#include <functional>
#include <optional>

union SDL_Event;
struct SDL_Window;

namespace Engine {

class Scene;

/// What differs between a desktop window and a browser page's canvas, for the game loop. The desktop
/// asks for OpenGL 3.3 core and runs its own paced loop; the browser asks for OpenGL ES 3.0 (WebGL 2),
/// sizes the canvas to the page and hands the loop to the browser's animation frames.
class WindowPlatform {
public:
    /// Whether a run can go without a window at all.
    static const bool HEADLESS;
    /// Whether the game may size the window (a desktop window; a page lays its canvas out itself).
    static const bool SIZED_BY_GAME;
    /// Sets SDL's GL attributes for the context to create.
    static void RequestContext();
    /// SDL_CreateWindow flags beyond SDL_WINDOW_OPENGL.
    static uint32_t WindowFlags();
    /// Before each frame's events: fits the drawable to the platform. Returns the screen's density in
    /// dots per inch of the drawable when the platform knows it better than SDL.
    static std::optional<float> FitDrawable(SDL_Window* window);
    /// Applies the game's wish for frames per display refresh (0: unpaced).
    static void SetSwapInterval(int vSyncCount);
    /// The app's move to the background (true) or the foreground (false) that `event` reports.
    static std::optional<bool> BackgroundChange(const SDL_Event& event);
    /// Calls `onBackground` with true or false when the app leaves or regains the screen outside the
    /// event queue (the browser runs no frames while its page is hidden).
    static void WatchVisibility(std::function<void(bool)> onBackground);
    /// Called once, when the game has drawn its first frame (the page drops its loading screen).
    static void FirstFrameDrawn();
    /// Lets the page's script ask about `scene` while it runs (the browser tests read the main
    /// camera's heading through `drift_camera_yaw_degrees`).
    static void Expose(const Scene& scene);
    /// Runs `frame` until it returns false, at most at `frameRate()` frames a second. In the browser it
    /// never returns: once `frame` returns false the program ends with `exitCode()`.
    static void RunLoop(std::function<bool()> frame, std::function<int()> frameRate,
                        std::function<int()> exitCode);
};

}  // namespace Engine
