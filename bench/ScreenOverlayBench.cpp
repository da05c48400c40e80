// What the camera's overlay costs a frame at full phone size: an empty scene drawn with it off, with
// the speed lines, the flash and both, on a hidden window of SDL's offscreen driver.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Portrait size, shared by the window and each Render call so that both agree on the pixel count.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

void BM_OverlayFrame(benchmark::State& state) {
    // Override priority beats an SDL_VIDEODRIVER set in the environment, so the bench needs no
    // display. It must come before SDL_Init, which picks the driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("overlay", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Each step runs only if the one before it worked, so a failure at any of them ends in the
    // single null check on the renderer below.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    std::string error;
    std::unique_ptr<Engine::Renderer> renderer =
        context ? Engine::Renderer::Create(SDL_GL_GetProcAddress, &error) : nullptr;
    if (!renderer) {
        state.SkipWithError(context ? error.c_str() : SDL_GetError());
    } else {
        // The scene lives in this inner block, so it is destroyed while the renderer and the GL
        // context still exist.
        Engine::Scene scene;
        auto& settings = scene.Extension<Engine::RenderSettings>();
        settings.dynamicScale = false;
        settings.sky = false;
        auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
        // The argument is a pair of bits: 3 has both set, so both effects run at full strength,
        // while 2 leaves the speed lines at 0.
        camera.overlay.speedLines = state.range(0) & 1 ? 1.0f : 0.0f;
        camera.overlay.flash = state.range(0) & 2 ? 1.0f : 0.0f;
        for (auto _ : state) {
            scene.Step(1.0f / 60);
            renderer->Render(scene, WIDTH, HEIGHT);
            // Inside the timed loop, so its cost counts towards the frame.
            renderer->Finish();
        }
        state.counters["drawCalls"] = static_cast<double>(renderer->LastFrame().drawCalls);
    }
    // The renderer goes first because GL objects can only be deleted while their context is alive;
    // the context then goes before its window.
    renderer.reset();
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// 0 nothing, 1 speed lines, 2 the flash, 3 both.
BENCHMARK(BM_OverlayFrame)->ArgName("overlay")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
