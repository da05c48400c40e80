#include "engine/runtime/WindowPlatform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// The page's canvas; SDL draws into the element of this id.
constexpr const char* CANVAS = "#canvas";
// Drawable pixels per CSS pixel at most: phones report up to 3 or 4, which would cost a phone's GPU
// its 60 fps for detail the eye hardly sees.
constexpr double MAX_PIXEL_RATIO = 2.0;
// A CSS pixel is close to 1/160 inch on phones, as Android's density-independent pixel.
constexpr float DPI_PER_PIXEL_RATIO = 160.0f;

struct Page {
    std::function<bool()> frame;
    std::function<int()> exitCode;
    std::function<void(bool)> onBackground;
    const Scene* scene = nullptr;
};

Page& ThePage() {
    static Page page;
    return page;
}

void RunFrame() {
    Page& page = ThePage();
    if (page.frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    // Ends the program and tells the page (Module.onExit) how.
    emscripten_force_exit(page.exitCode());
}

EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
    if (ThePage().onBackground) {
        ThePage().onBackground(event->hidden != 0);
    }
    return EM_FALSE;
}

}  // namespace

const bool WindowPlatform::HEADLESS = false;
const bool WindowPlatform::SIZED_BY_GAME = false;

void WindowPlatform::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

uint32_t WindowPlatform::WindowFlags() {
    // The page lays the canvas out; FitDrawable follows it each frame.
    return 0;
}

std::optional<float> WindowPlatform::FitDrawable(SDL_Window* window) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MAX_PIXEL_RATIO);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    SDL_GetWindowSize(window, &current[0], &current[1]);
    if (current[0] != width || current[1] != height) {
        // Without high-DPI SDL keeps the canvas at the window size: drawable pixels.
        SDL_SetWindowSize(window, width, height);
    }
    return DPI_PER_PIXEL_RATIO * static_cast<float>(ratio);
}

void WindowPlatform::SetSwapInterval(int /*vSyncCount*/) {
    // The browser paces animation frames to the display; SDL would switch to unpaced timers for 0.
}

std::optional<bool> WindowPlatform::BackgroundChange(const SDL_Event& /*event*/) {
    // SDL queues the page's visibility until the next frame, which a hidden page never runs;
    // WatchVisibility reports it at once instead.
    return std::nullopt;
}

void WindowPlatform::WatchVisibility(std::function<void(bool)> onBackground) {
    ThePage().onBackground = std::move(onBackground);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

void WindowPlatform::FirstFrameDrawn() {
    EM_ASM({
        if (Module.onFirstFrame) {
            Module.onFirstFrame();
        }
    });
}

void WindowPlatform::Expose(const Scene& scene) {
    ThePage().scene = &scene;
}

void WindowPlatform::RunLoop(std::function<bool()> frame, std::function<int()> /*frameRate*/,
                             std::function<int()> exitCode) {
    ThePage().frame = std::move(frame);
    ThePage().exitCode = std::move(exitCode);
    // Control goes back to the browser through a throw, and each exception handler it passes on the
    // way (main's, the launcher's) puts the stack pointer back up to where that function was called.
    // What main and the launcher keep on the stack (this loop, the save database) would then lie in
    // free stack, to be overwritten by the first frame or event. Once main has given up control
    // (postRun), the stack pointer goes down below all of it, where every later call from the page
    // starts.
    EM_ASM(
        {
            var below = $0;
            Module.postRun = [].concat(Module.postRun || []);
            Module.postRun.push(function() { stackRestore(below); });
        },
        emscripten_stack_get_current());
    emscripten_set_main_loop(RunFrame, 0, 1);
}

}  // namespace Engine

extern "C" {

/// The main camera's heading about the vertical axis in degrees (0 looks along +z, 90 along +x); NaN
/// without a camera.
EMSCRIPTEN_KEEPALIVE double drift_camera_yaw_degrees() {
    const Engine::Scene* scene = Engine::ThePage().scene;
    const Engine::Camera* camera = scene ? Engine::Camera::Main(*scene) : nullptr;
    if (!camera) {
        return std::nan("");
    }
    const glm::vec3 forward = camera->GetTransform().Forward();
    return std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
}
}
