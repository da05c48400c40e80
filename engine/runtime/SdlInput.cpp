/*
 * Translates SDL events into the scene's touch, key and text input. Each frame needs BeginEvents,
 * then Handle for each event, then EndEvents, because pointer positions are computed from the
 * sizes BeginEvents measures. Fingers and the mouse share one range of touch numbers, so fingers_
 * and mouseDown_ are checked against each other before a number is given out. Keys go to a focused
 * text field if there is one and otherwise to KeyInput, which gamepads feed too. EndEvents
 * switches SDL's text input to match the field's focus.
 */
#include "engine/runtime/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

/// Finger numbers handed to touches; the mouse is always 0.
constexpr int MAX_FINGERS = 10;
constexpr int MOUSE_FINGER = 0;

// Arrows and letters give separate values, so KeyInput hears of each key on its own.
std::optional<SteerButton> SteerButtonOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return SteerButton::ArrowLeft;
        case SDLK_RIGHT:
            return SteerButton::ArrowRight;
        case SDLK_a:
            return SteerButton::KeyA;
        case SDLK_d:
            return SteerButton::KeyD;
        default:
            return std::nullopt;
    }
}

// SDLK_AC_BACK is what Android's back button sends.
std::optional<KeyAction> ActionOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyAction::Confirm;
        case SDLK_r:
            return KeyAction::Restart;
        case SDLK_ESCAPE:
        case SDLK_p:
        case SDLK_AC_BACK:
            return KeyAction::Back;
        default:
            return std::nullopt;
    }
}

std::optional<SteerButton> SteerButtonOfPad(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return SteerButton::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return SteerButton::PadRight;
        default:
            return std::nullopt;
    }
}

std::optional<KeyAction> ActionOfPad(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyAction::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyAction::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The window is borrowed, so it must outlive this object.
SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    // Desktop SDL starts with text input on; it belongs on only while a field has focus.
    SDL_StopTextInput();
}

// Needs SDL's controller subsystem still running, so this object has to go before SDL shuts down.
SdlInput::~SdlInput() {
    for (SDL_GameController* pad : pads_) {
        SDL_GameControllerClose(pad);
    }
}

void SdlInput::BeginEvents(Scene& scene) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 a side, since both sizes serve as divisors when positions are scaled.
    drawable_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    SDL_GetWindowSize(window_, &w, &h);
    points_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    float dpi = dpi_.value_or(0.0f);
    // A dpi already set wins; otherwise the display is asked, and a failed or unusable answer
    // gives the fallback.
    if (!dpi_ && (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 ||
                  !std::isfinite(dpi) || dpi <= 0)) {
        dpi = FALLBACK_DPI;
    }
    scene.Extension<TouchInput>().SetScreen(drawable_, dpi);
    scene.Extension<UiSystem>().SetScreenSize(drawable_);
}

// Finds the touch number of an SDL finger; with `claim`, an unknown finger takes the lowest free
// one. With the mouse held as 0 and one finger down as 1, the next finger gets 2. Returns -1 for
// an unknown finger that claims nothing, or when all numbers are taken.
int SdlInput::FingerOf(int64_t sdlFinger, bool claim) {
    for (const Finger& finger : fingers_) {
        if (finger.sdl == sdlFinger) {
            return finger.id;
        }
    }
    if (!claim) {
        return -1;
    }
    for (int id = 0; id < MAX_FINGERS; ++id) {
        // The mouse has no entry in fingers_, so its number is checked separately.
        const bool taken =
            (id == MOUSE_FINGER && mouseDown_) ||
            std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!taken) {
            fingers_.push_back({sdlFinger, id});
            return id;
        }
    }
    return -1;
}

void SdlInput::ForgetFinger(int64_t sdlFinger) {
    std::erase_if(fingers_, [sdlFinger](const Finger& f) { return f.sdl == sdlFinger; });
}

void SdlInput::HandleFinger(const SDL_Event& event, Scene& scene) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Normalised to the window, y down; touches want drawable pixels, y up.
    const glm::vec2 at{f.x * drawable_.x, (1.0f - f.y) * drawable_.y};
    TouchInput& touches = scene.Extension<TouchInput>();
    // Only a press may claim a number; moves and releases of a finger that got none are dropped.
    const int id = FingerOf(f.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) {
        return;
    }
    if (event.type == SDL_FINGERDOWN) {
        touches.Press(id, at);
    } else if (event.type == SDL_FINGERMOTION) {
        touches.Move(id, at);
    } else {
        touches.Release(id, at);
        // Frees the number for a later finger; entries left behind would use up the range.
        ForgetFinger(f.fingerId);
    }
}

// Maps the centre of a window point to drawable pixels and flips y. With 540 × 960 points on a
// 1080 × 1920 drawable the scale is 2, so (0, 0) becomes (1, 1919).
glm::vec2 SdlInput::FromWindow(int x, int y) const {
    const glm::vec2 scale = drawable_ / points_;
    return {(static_cast<float>(x) + 0.5f) * scale.x, drawable_.y - (static_cast<float>(y) + 0.5f) * scale.y};
}

// Plays the left button as finger 0. If a real finger holds that number, the press is ignored and
// mouseDown_ stays false, so the moves and release that follow are ignored as well.
void SdlInput::HandleMouse(const SDL_Event& event, Scene& scene) {
    TouchInput& touches = scene.Extension<TouchInput>();
    if (event.type == SDL_MOUSEMOTION) {
        // Touches also arrive as mouse events; they are handled as fingers already.
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            touches.Move(MOUSE_FINGER, FromWindow(event.motion.x, event.motion.y));
        }
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) {
        return;
    }
    const glm::vec2 at = FromWindow(b.x, b.y);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        const bool fingerZeroFree = std::none_of(fingers_.begin(), fingers_.end(),
                                                 [](const Finger& f) { return f.id == MOUSE_FINGER; });
        if (fingerZeroFree) {
            mouseDown_ = true;
            touches.Press(MOUSE_FINGER, at);
        }
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        touches.Release(MOUSE_FINGER, at);
    }
}

void SdlInput::HandleKey(const SDL_Event& event, Scene& scene) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Checked before text fields and actions, so the shortcut works while typing and Alt+Enter
    // never confirms. Repeats are excluded, or holding F11 would flip the mode back and forth.
    if (down && event.key.repeat == 0 &&
        (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT) != 0))) {
        ToggleFullScreen();
        return;
    }
    UiInput& ui = scene.Extension<UiSystem>().Input();
    if (ui.WantsTextInput()) {
        // A field with focus takes the keys: typing "a" or "d" into a name steers nothing.
        if (down && key == SDLK_BACKSPACE) {
            ui.Backspace();
        } else if (down && enter) {
            ui.Submit();
        }
        return;
    }
    KeyInput& keys = scene.Extension<KeyInput>();
    // Steering follows both press and release; an action fires once, on the first press.
    if (const auto steer = SteerButtonOfKey(key)) {
        keys.SetSteerButton(*steer, down);
    } else if (const auto action = ActionOfKey(key); action && down && event.key.repeat == 0) {
        keys.Press(*action);
    }
}

void SdlInput::HandlePad(const SDL_Event& event, Scene& scene) {
    KeyInput& keys = scene.Extension<KeyInput>();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while on removal it is an instance id. A pad must be
            // open to send its events.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                pads_.push_back(pad);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            // A pad that is gone cannot send releases for what it held.
            keys.ReleaseAll();
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // SDL's axis runs from -32768 to 32767, so full right gives 1 and half way about
                // 0.5.
                keys.SetStick(static_cast<float>(event.caxis.value) / 32767.0f);
            }
            break;
        default: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (const auto steer = SteerButtonOfPad(event.cbutton.button)) {
                keys.SetSteerButton(*steer, down);
            } else if (const auto action = ActionOfPad(event.cbutton.button); action && down) {
                keys.Press(*action);
            }
            break;
        }
    }
}

void SdlInput::ClosePad(int32_t instance) {
    std::erase_if(pads_, [instance](SDL_GameController* pad) {
        // The id is read through the handle, so this has to come before closing it.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instance) {
            return false;
        }
        SDL_GameControllerClose(pad);
        return true;
    });
}

void SdlInput::ToggleFullScreen() {
    // The desktop flag includes the plain full-screen bit, so either mode counts as full screen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlInput::Handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event, scene);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, scene);
            break;
        case SDL_TEXTINPUT:
            scene.Extension<UiSystem>().Input().TextInput(event.text.text);
            break;
        // Text an input method is still composing; the final text arrives as SDL_TEXTINPUT.
        case SDL_TEXTEDITING:
            scene.Extension<UiSystem>().Input().TextEditing(event.edit.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, scene);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePad(event, scene);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases of keys held now go to another window.
                scene.Extension<KeyInput>().ReleaseAll();
            }
            break;
        default:
            break;
    }
}

void SdlInput::EndEvents(Scene& scene) {
    const UiInput& ui = scene.Extension<UiSystem>().Input();
    const bool wanted = ui.WantsTextInput();
    if (wanted != textInput_) {
        textInput_ = wanted;
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        // Forgets the old area, so a field focused again in the same place is still reported to
        // SDL.
        textRect_ = UiRect{};
    }
    if (!wanted) {
        return;
    }
    const UiRect field = ui.TextInputRect();
    if (field.min == textRect_.min && field.size == textRect_.size) {
        return;
    }
    textRect_ = field;
    // Window points with the origin at the top-left.
    const glm::vec2 scale = points_ / drawable_;
    SDL_Rect rect;
    rect.x = static_cast<int>(field.min.x * scale.x);
    // The field's top edge is its largest y. On a 1920-pixel drawable with 960 points, a top at
    // 300 gives (1920 - 300) × 0.5 = 810.
    rect.y = static_cast<int>((drawable_.y - field.Max().y) * scale.y);
    // Rounded up so that a fraction of a point is not cut off: 100.5 becomes 101.
    rect.w = static_cast<int>(std::ceil(field.size.x * scale.x));
    rect.h = static_cast<int>(std::ceil(field.size.y * scale.y));
    SDL_SetTextInputRect(&rect);
}

}  // namespace Engine
