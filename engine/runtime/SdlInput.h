#pragma once

// Internal to the game loop.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace Engine {

class Scene;

/// Turns a window's SDL events into the scene's touches and UI text input: fingers and the left mouse
/// button (finger 0) in drawable pixels with the origin at the bottom-left; typed text, IME
/// composition, Backspace and Enter to the focused field; platform text input on exactly while a
/// field wants it, with the IME placed at the field. Keys and gamepads (opened as they connect) go to
/// the scene's KeyInput unless a field has focus; F11 and Alt+Enter toggle full screen.
class SdlInput {
public:
    /// Used when the platform reports no screen density.
    static constexpr float FALLBACK_DPI = 160.0f;

    explicit SdlInput(SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Uses `dpi` from now on instead of what SDL reports (the browser reports nothing).
    void SetDpi(float dpi) { dpi_ = dpi; }
    /// Before the frame's events: the screen size and density of the frame, to the touches and the UI.
    void BeginEvents(Scene& scene);
    void Handle(const SDL_Event& event, Scene& scene);
    /// After the frame's events: follows the UI's wish for text input.
    void EndEvents(Scene& scene);

private:
    /// The small finger number of an SDL finger, taken on first sight; -1 when all are taken.
    int FingerOf(int64_t sdlFinger, bool claim);
    void ForgetFinger(int64_t sdlFinger);
    void HandleFinger(const SDL_Event& event, Scene& scene);
    void HandleMouse(const SDL_Event& event, Scene& scene);
    void HandleKey(const SDL_Event& event, Scene& scene);
    void HandlePad(const SDL_Event& event, Scene& scene);
    void ClosePad(int32_t instance);
    void ToggleFullScreen();
    glm::vec2 FromWindow(int x, int y) const;

    struct Finger {
        int64_t sdl = 0;
        int id = 0;
    };

    SDL_Window* window_;
    std::vector<Finger> fingers_;
    std::vector<_SDL_GameController*> pads_;
    glm::vec2 drawable_{1.0f};
    glm::vec2 points_{1.0f};
    std::optional<float> dpi_;
    bool mouseDown_ = false;
    bool textInput_ = false;
    UiRect textRect_;
};

}  // namespace Engine
