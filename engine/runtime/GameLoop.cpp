#include "engine/runtime/GameLoop.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}

/// The desktop window with its GL context; absent in headless runs.
class GameLoop::Window {
public:
    explicit Window(const LoopSettings& settings) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Write(std::string("cannot start video: ") + SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.windowWidth, settings.windowHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Write(std::string("cannot open a window: ") + SDL_GetError());
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::Write(std::string("cannot create a GL 3.3 context: ") + SDL_GetError());
        }
    }
    ~Window() {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool Ok() const { return window_ && context_; }

    /// Returns false when the player closed the window.
    bool PumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return false;
            }
        }
        return true;
    }

    void Present() {
        SDL_GL_SetSwapInterval(Time::vSyncCount());
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.55f, 0.78f, 0.95f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

GameLoop::GameLoop(LoopSettings settings)
    : settings_(std::move(settings)), scene_(std::make_unique<Scene>()) {}

GameLoop::~GameLoop() {
    // Objects go before the window, so nothing outlives the GL context it drew with.
    scene_.reset();
    window_.reset();
}

void GameLoop::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void GameLoop::RunFrame(float realSeconds) {
    scene_->RunFrame(realSeconds);
    if (window_) {
        window_->Present();
    }
    if (afterFrame_) {
        afterFrame_();
    }
    scene_->EndFrame();
    frames_++;
    if (settings_.maxFrames >= 0 && frames_ >= settings_.maxFrames) {
        quit_ = true;
    }
}

int GameLoop::Run() {
    if (settings_.headless) {
        while (!quit_) {
            RunFrame(kHeadlessFrame);
        }
        return exitCode_;
    }
    window_ = std::make_unique<Window>(settings_);
    if (!window_->Ok()) {
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!quit_) {
        if (!window_->PumpEvents()) {
            break;
        }
        const Clock::time_point now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        RunFrame(real);
        const int fps = Time::targetFrameRate();
        if (fps > 0) {
            const auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return exitCode_;
}

}  // namespace Engine
