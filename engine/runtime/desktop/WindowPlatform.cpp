/*
 * Implements the window platform on SDL's desktop window, as static functions without shared
 * state. The game loop runs on the caller's thread inside RunLoop, which returns once a frame asks
 * to stop, so ending the program is left to the caller. Background changes come from SDL's event
 * queue, so the hooks a page needs do nothing here.
 */
#include "engine/runtime/WindowPlatform.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace Engine {

const bool WindowPlatform::HEADLESS = true;
const bool WindowPlatform::SIZED_BY_GAME = true;

void WindowPlatform::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

uint32_t WindowPlatform::WindowFlags() {
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
}

std::optional<float> WindowPlatform::FitDrawable(SDL_Window* /*window*/) {
    return std::nullopt;
}

void WindowPlatform::SetSwapInterval(int vSyncCount) {
    SDL_GL_SetSwapInterval(vSyncCount);
}

// An empty result means the event says nothing about it, which differs from false, a return to the
// foreground. Losing keyboard focus counts as background even while the window stays visible.
std::optional<bool> WindowPlatform::BackgroundChange(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return false;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

void WindowPlatform::WatchVisibility(std::function<void(bool)> /*onBackground*/) {}

void WindowPlatform::FirstFrameDrawn() {}

void WindowPlatform::Expose(const Scene& /*scene*/) {}

void WindowPlatform::RunLoop(std::function<bool()> frame, std::function<int()> frameRate,
                             std::function<int()> /*exitCode*/) {
    using Clock = std::chrono::steady_clock;
    while (true) {
        const Clock::time_point start = Clock::now();
        if (!frame()) {
            return;
        }
        // Asked again after each frame, so a new rate applies at once; 0 or less skips the sleep.
        if (const int fps = frameRate(); fps > 0) {
            // Counted from the frame's start: at 50 fps a 5 ms frame sleeps about 15 ms, and one
            // over 20 ms does not wait.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
        }
    }
}

}  // namespace Engine
