#include "engine/runtime/GameLoop.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/AppWindow.h"
#include "engine/runtime/SdlInput.h"
#include "engine/runtime/WindowPlatform.h"
#include "engine/services/StorageSync.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
/// The phone screen a headless run pretends to have.
constexpr glm::vec2 kHeadlessScreen{1080.0f, 1920.0f};
constexpr float kHeadlessDpi = 160.0f;
constexpr int kDefaultFrameRate = 60;
// A page has no headless mode: its reports run fixed frames for this long per animation frame and
// draw the last.
constexpr std::chrono::milliseconds kReportBatch{12};
using Clock = std::chrono::steady_clock;

void ForwardToAudio(const SDL_Event& event, Audio& audio) {
    if (event.type == SDL_FINGERDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN) {
        audio.Unlock();
    } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                 event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        audio.SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
}

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

/// The window (or, for screenshots, an offscreen surface) with its GL context and renderer; absent in
/// headless runs.
class GameLoop::Window {
public:
    explicit Window(const LoopSettings& settings) {
        if (!settings.screenshotFile.empty()) {
            // No display needed: SDL's offscreen driver renders through EGL (llvmpipe where there is no GPU).
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Write(std::string("cannot start video: ") + SDL_GetError());
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Write(std::string("no gamepads: ") + SDL_GetError());
        }
        WindowPlatform::RequestContext();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.windowWidth, settings.windowHeight,
                                   SDL_WINDOW_OPENGL | WindowPlatform::WindowFlags());
        if (!window_) {
            Log::Write(std::string("cannot open a window: ") + SDL_GetError());
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::Write(std::string("cannot create a GL context: ") + SDL_GetError());
            return;
        }
        input_ = std::make_unique<SdlInput>(window_);
        std::string error;
        renderer_ = Renderer::Create(SDL_GL_GetProcAddress, &error);
        if (!renderer_) {
            Log::Write("cannot start the renderer: " + error);
        }
    }
    ~Window() {
        input_.reset();
        renderer_.reset();
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }
    bool Ok() const { return renderer_ != nullptr; }
    Renderer& GetRenderer() { return *renderer_; }

    /// Feeds the frame's events to the scene's input and its moves between background and foreground
    /// to `onBackground`; returns false when the player closed the window.
    bool PumpEvents(Scene& scene, const std::function<void(bool)>& onBackground, bool sized, Audio* audio) {
        AppWindow& appWindow = scene.Extension<AppWindow>();
        if (const auto size = appWindow.TakeRequest(); size && sized) {
            SDL_SetWindowSize(window_, size->x, size->y);
        }
        if (const auto dpi = WindowPlatform::FitDrawable(window_)) {
            input_->SetDpi(*dpi);
        }
        input_->BeginEvents(scene);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return false;
            }
            if (const auto background = WindowPlatform::BackgroundChange(event)) {
                onBackground(*background);
            }
            if (sized && event.type == SDL_WINDOWEVENT &&
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                appWindow.ReportResized({event.window.data1, event.window.data2});
            }
            input_->Handle(event, scene);
            if (audio) {
                ForwardToAudio(event, *audio);
            }
        }
        input_->EndEvents(scene);
        return true;
    }

    void Draw(Scene& scene) {
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        renderer_->Render(scene, width_, height_);
    }

    void Swap(int vSync) {
        WindowPlatform::SetSwapInterval(vSync);
        SDL_GL_SwapWindow(window_);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0;
    int height_ = 0;
};

GameLoop::GameLoop(LoopSettings settings)
    : settings_(std::move(settings)),
      scene_(std::make_unique<Scene>()),
      stats_(settings_.recordStats ? 4096 : 0) {
    if (!settings_.screenshotFile.empty()) {
        screenshot_.emplace(settings_.screenshotAt);
    }
}

GameLoop::~GameLoop() {
    // Objects go before the window, so nothing outlives the GL context it drew with.
    scene_.reset();
    window_.reset();
}

void GameLoop::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void GameLoop::Capture() {
    std::vector<uint8_t> rgba;
    window_->GetRenderer().ReadPixels(window_->Width(), window_->Height(), rgba);
    std::string error;
    if (!PngFile::Write(settings_.screenshotFile, window_->Width(), window_->Height(), rgba, &error)) {
        std::fprintf(stderr, "drift: %s\n", error.c_str());
        RequestQuit(1);
        return;
    }
    RequestQuit(0);
}

void GameLoop::SetBackground(bool background) {
    AppLifecycle& lifecycle = scene_->Extension<AppLifecycle>();
    if (background == lifecycle.InBackground()) {
        return;
    }
    lifecycle.SetBackground(background);
    if (settings_.audio) {
        settings_.audio->SetFocused(!background);
    }
    if (background) {
        StorageSync::Flush();
    } else {
        // However long the app was away, the game goes on from where it stopped.
        resumed_ = true;
    }
}

void GameLoop::RunFrame(float realSeconds, bool draw) {
    const Clock::time_point start = Clock::now();
    if (beforeFrame_) {
        beforeFrame_();
    }
    scene_->RunFrame(realSeconds);
    if (settings_.audio) {
        settings_.audio->Advance(realSeconds);
    }
    if (window_ && draw) {
        window_->Draw(*scene_);
        if (!shown_ && window_->GetRenderer().LastFrame().drawCalls > 0) {
            shown_ = true;
            WindowPlatform::FirstFrameDrawn();
        }
        if (Time::paused()) {
            pausedSeconds_ += Time::unscaledDeltaTime();
        }
        // A paused game's frames all share one game time: the pause's real time counts on, so a
        // screenshot can show what a pause shows.
        if (screenshot_ && screenshot_->Due(Time::time() + pausedSeconds_)) {
            Capture();
        }
        window_->Swap(screenshot_ ? 0 : Time::vSyncCount());
        if (screenshot_) {
            // An offscreen surface has no swap chain to hold the loop back; unpaced, a software
            // rasteriser would queue frames without bound.
            window_->GetRenderer().Finish();
        }
    }
    if (afterFrame_) {
        afterFrame_();
    }
    scene_->EndFrame();
    frames_++;
    if (settings_.recordStats) {
        const Clock::time_point end = Clock::now();
        const FrameStats frame = window_ ? window_->GetRenderer().LastFrame() : FrameStats{};
        stats_.Record(MsBetween(start, end), frame);
        // The bootstrap's frames are empty: the first frame counts once it draws the game.
        if (frame.drawCalls > 0) {
            stats_.MarkFirstFrame(MsBetween(settings_.launched, end));
        }
    }
    if (settings_.maxFrames >= 0 && frames_ >= settings_.maxFrames) {
        quit_ = true;
    }
}

int GameLoop::Run() {
    if (settings_.headless && WindowPlatform::HEADLESS) {
        scene_->Extension<TouchInput>().SetScreen(kHeadlessScreen, kHeadlessDpi);
        scene_->Extension<UiSystem>().SetScreenSize(kHeadlessScreen);
        while (!quit_) {
            RunFrame(kFixedFrame);
        }
        return exitCode_;
    }
    const int code = RunWindow();
    if (screenshot_ && !screenshot_->Taken()) {
        std::fprintf(stderr, "drift: the run ended at %.2f s of game time, before the screenshot at %.2f s\n",
                     Time::time(), screenshot_->At());
        return code != 0 ? code : 1;
    }
    return code;
}

int GameLoop::RunWindow() {
    window_ = std::make_unique<Window>(settings_);
    if (!window_->Ok()) {
        return 1;
    }
    scene_->SetDrawn(true);
    last_ = Clock::now();
    WindowPlatform::WatchVisibility([this](bool background) { SetBackground(background); });
    WindowPlatform::Expose(*scene_);
    WindowPlatform::RunLoop([this] { return WindowFrame(); }, [this] { return FrameRate(); },
                            [this] { return exitCode_; });
    return exitCode_;
}

int GameLoop::FrameRate() const {
    if (screenshot_ || settings_.headless) {
        return 0;
    }
    // Until the game asks for a rate (the bootstrap), frames are paced at the default rather than
    // spun as fast as the CPU allows.
    return Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
}

bool GameLoop::WindowFrame() {
    // A screenshot keeps the size it was asked for.
    const bool sized = WindowPlatform::SIZED_BY_GAME && !screenshot_;
    if (quit_ ||
        !window_->PumpEvents(
            *scene_, [this](bool background) { SetBackground(background); }, sized, settings_.audio)) {
        return false;
    }
    if (screenshot_) {
        // Screenshots play the same fixed frames as a headless run, as fast as they render.
        RunFrame(kFixedFrame);
    } else if (settings_.headless) {
        const Clock::time_point until = Clock::now() + kReportBatch;
        bool last = false;
        while (!last && !quit_) {
            last = Clock::now() >= until;
            RunFrame(kFixedFrame, last);
        }
    } else {
        const Clock::time_point now = Clock::now();
        float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        if (resumed_) {
            real = kFixedFrame;
            resumed_ = false;
        }
        RunFrame(real);
    }
    return !quit_;
}

}  // namespace Engine
