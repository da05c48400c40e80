/*
 * Pushes hand-built SDL events through SdlInput and checks what the scene's touch, key and text
 * field input makes of them. SetUp opens a hidden window and calls BeginEvents; the helpers then
 * pass single events to Handle. Touches and key presses are read after Frame, which steps the
 * scene, while text input is switched on or off in EndEvents according to the field's focus.
 */
#include "engine/runtime/SdlInput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

/// A hidden 540 × 960 window on SDL's offscreen driver, with a scene whose input it feeds.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before SDL_Init, which picks the driver. Override priority makes it win over
        // a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no offscreen video here: " << SDL_GetError();
        }
        window = SDL_CreateWindow("input", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        if (!window) {
            GTEST_SKIP() << "no offscreen window here: " << SDL_GetError();
        }
        input = std::make_unique<SdlInput>(window);
        // Hands the window's size to the scene, which the screen size test reads without any event
        // or frame.
        input->BeginEvents(scene);
    }
    // Runs after a skipped SetUp as well, so window and input may still be null. The input goes
    // first because it was built on the window.
    void TearDown() override {
        input.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Takes x and y as SDL reports them for touches: fractions of the window from 0 to 1, with y
    // counted from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        input->Handle(event, scene);
    }
    /// A 600 x 100 text field in the middle of a canvas of its own.
    UiInputField& CenteredField() {
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& fieldObject = scene.CreateObject("Field", &canvas);
        auto& rect = fieldObject.AddComponent<RectTransform>();
        // Both anchors meet in the canvas centre, so sizeDelta alone gives the field's size and a
        // click at (270, 480) lands on it.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.sizeDelta = {600, 100};
        fieldObject.AddComponent<UiImage>();
        fieldObject.AddComponent<UiText>();
        return fieldObject.AddComponent<UiInputField>();
    }
    // Coordinates are window pixels from the top left. Motion and button events use different
    // members of the SDL_Event union, hence the two branches. Passing SDL_TOUCH_MOUSEID as which
    // marks a mouse event that SDL made from a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        input->Handle(event, scene);
    }
    void Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        input->Handle(event, scene);
    }
    void PadButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.button = static_cast<Uint8>(button);
        input->Handle(event, scene);
    }
    /// "id@x,y" of every touch listed after a frame.
    std::string Frame() {
        // Events handled since the last frame show up in the touch list through this step.
        // Positions are cut to whole pixels below, so the tests can compare plain strings.
        scene.Step(1.0f / 60.0f);
        std::string out;
        for (int i = 0; i < touches.TouchCount(); ++i) {
            const Touch& t = touches.GetTouch(i);
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + "@" +
                   std::to_string(static_cast<int>(t.position.x)) + "," +
                   std::to_string(static_cast<int>(t.position.y));
        }
        return out;
    }

    Scene scene;
    // Initialised from scene, which therefore has to be declared first.
    TouchInput& touches = scene.Extension<TouchInput>();
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, ScreenIsTheDrawableSizeAndDensityFallsBackWhenUnknown) {
    EXPECT_EQ(touches.ScreenSize(), glm::vec2(WIDTH, HEIGHT));
    EXPECT_GT(touches.Dpi(), 0.0f);
}

TEST_F(SdlInputTest, FingersArriveInPixelsFromTheBottomLeftWithSmallIds) {
    Finger(SDL_FINGERDOWN, 1234567, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f);
    // 0.25 of 540 is 135, and 0.25 from the top of 960 is 720 from the bottom. The large SDL ids
    // become 0 and 1 in order of arrival.
    EXPECT_EQ(Frame(), "0@135,720 1@540,0");
    Finger(SDL_FINGERUP, 1234567, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 99, 0.5f, 0.75f);
    // A lifted finger is still listed for one frame, at the position where it was lifted.
    EXPECT_EQ(Frame(), "0@270,480 1@270,240");
    // Number 0 is free again, yet the new touch is listed after the older one: the order is that
    // of arrival, not of number. 0.9 of 960 gives y = 864.
    Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f);
    EXPECT_EQ(Frame(), "1@270,240 0@54,864") << "a lifted finger's number is handed out again";
}

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroAndMouseEventsMadeFromTouchesAreIgnored) {
    Mouse(SDL_MOUSEMOTION, 5, 5);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(Frame(), "") << "no button held, and the touch-made press is ignored";
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // A mouse position names a pixel, so row 20 from the top becomes 960 - 1 - 20 = 939; the
    // finger's fraction 0.5 gives 480 without the extra 1.
    EXPECT_EQ(Frame(), "0@10,939 1@270,480") << "a finger takes the next number while the mouse is down";
    Mouse(SDL_MOUSEMOTION, 100, 0);
    Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(Frame(), "0@100,959 1@270,480");
    Mouse(SDL_MOUSEBUTTONUP, 100, 0);
    // The released button is still listed in this frame, so its result is dropped and the next one
    // is checked.
    Frame();
    EXPECT_EQ(Frame(), "1@270,480");
}

TEST_F(SdlInputTest, TextInputIsOnExactlyWhileAFieldHasFocusAndTypedTextReachesIt) {
    UiInputField& field = CenteredField();
    // With no field focused yet, EndEvents has to leave text input off, whatever state SDL started
    // in.
    input->EndEvents(scene);
    EXPECT_FALSE(SDL_IsTextInputActive());

    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    input->EndEvents(scene);
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "名字ab");
    input->Handle(event, scene);
    // Clears the whole union, since the text bytes share memory with the key fields filled in
    // next.
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    input->Handle(event, scene);
    // Backspace takes off one character from the end, here the b.
    EXPECT_EQ(field.Text(), "名字a");
    event.key.keysym.sym = SDLK_RETURN;
    input->Handle(event, scene);
    // Return has already ended the focus; this call lets text input follow it.
    input->EndEvents(scene);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlInputTest, KeysAndPadButtonsSteerAndPressActionsOnce) {
    KeyInput& keys = scene.Extension<KeyInput>();
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    EXPECT_LT(keys.Steering(), 0.0f) << "left is negative";
    EXPECT_TRUE(keys.Pressed(KeyAction::Confirm));
    Frame();
    EXPECT_FALSE(keys.Pressed(KeyAction::Confirm)) << "a press shows in one frame";
    // Left is released first, so the steering checked below comes from the pad alone.
    Key(SDL_KEYUP, SDLK_LEFT);
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    Key(SDL_KEYDOWN, SDLK_r);
    Frame();
    EXPECT_TRUE(keys.SteeringHeld());
    EXPECT_TRUE(keys.Pressed(KeyAction::Back));
    EXPECT_TRUE(keys.Pressed(KeyAction::Restart));

    // The pad's right button has had no release event, so losing focus has to end steering from
    // the pad as well as from keys.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->Handle(focus, scene);
    Frame();
    EXPECT_FALSE(keys.SteeringHeld()) << "a key released in another window must not steer on";
}

TEST_F(SdlInputTest, AFocusedFieldTakesTheKeysThatWouldSteer) {
    UiInputField& field = CenteredField();
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    // Neither a step nor EndEvents has run since the click, so focus must be given while the mouse
    // events are handled.
    ASSERT_TRUE(field.IsFocused());

    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    // The key state is read after a step because presses show up per frame; reading it earlier
    // would prove nothing about Confirm.
    Frame();
    const KeyInput& keys = scene.Extension<KeyInput>();
    EXPECT_FALSE(keys.SteeringHeld());
    EXPECT_FALSE(keys.Pressed(KeyAction::Confirm)) << "Enter submits the field and presses nothing else";
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
}  // namespace Engine
