#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// A hidden window with a GL context on SDL's offscreen driver, and a renderer for it.
class OffscreenGl {
public:
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 480;

    OffscreenGl() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            error_ = SDL_GetError();
            return;
        }
        renderer_ = NewRenderer();
    }
    ~OffscreenGl() {
        renderer_.reset();
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    /// One context for the whole test program, never torn down: GPU drivers leave allocations behind
    /// when they are unloaded, which leak checkers would blame on the tests.
    static OffscreenGl& Shared() {
        static OffscreenGl* shared = new OffscreenGl();
        return *shared;
    }

    Renderer* Get() { return renderer_.get(); }
    const std::string& Error() const { return error_; }
    /// Another renderer for this context, with nothing uploaded or compiled by it yet; null on failure.
    std::unique_ptr<Renderer> NewRenderer() { return Renderer::Create(SDL_GL_GetProcAddress, &error_); }

    /// Renders `scene` and returns its pixels, top row first; also saved to `png` for a person to look at.
    std::vector<uint8_t> Frame(Scene& scene, const std::string& png) { return Frame(*renderer_, scene, png); }
    std::vector<uint8_t> Frame(Renderer& renderer, Scene& scene, const std::string& png) {
        renderer.Render(scene, WIDTH, HEIGHT);
        std::vector<uint8_t> rgba;
        renderer.ReadPixels(WIDTH, HEIGHT, rgba);
        PngFile::Write(testing::TempDir() + png, WIDTH, HEIGHT, rgba, nullptr);
        return rgba;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace Engine
