/*
 * Checks how the app learns that it has left or regained the foreground.
 * WindowPlatform::BackgroundChange turns an SDL event into an optional new state, and
 * AppLifecycle::SetBackground turns reported states into events for its subscribers. The two
 * halves are tested apart, so no window is needed.
 */
#include "engine/runtime/AppLifecycle.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/WindowPlatform.h"

namespace Engine {
namespace {

TEST(AppLifecycleTest, RaisesOneEventPerChangeOfState) {
    Scene scene;
    SceneObject& listener = scene.CreateObject("listener");
    AppLifecycle& lifecycle = scene.Extension<AppLifecycle>();
    std::string raised;
    lifecycle.onBackground.Subscribe(listener, [&] { raised += "B"; });
    lifecycle.onForeground.Subscribe(listener, [&] { raised += "F"; });
    // A platform may report the same news twice (focus lost, then minimised): only changes count.
    for (const bool background : {false, true, true, false, false, true}) {
        // The leading false raises nothing, so a new lifecycle starts in the foreground. Of the
        // six reports only the second, fourth and sixth change the state, which gives B, F, B.
        lifecycle.SetBackground(background);
    }
    EXPECT_EQ(raised, "BFB");
    EXPECT_TRUE(lifecycle.InBackground());
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    // SDL_Event is a union whose members all begin with type, so setting it here and then the
    // window fields describes one event.
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event AppEvent(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(AppLifecycleTest, DesktopEventsThatMoveTheAppAway) {
    // An empty optional means the event says nothing about the state, which differs from false, a
    // return to the foreground.
    const struct {
        const char* name;
        SDL_Event event;
        std::optional<bool> background;
    } cases[] = {
        {"app to background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"app to foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), false},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {"key", AppEvent(SDL_KEYDOWN), std::nullopt},
    };
    for (const auto& c : cases) {
        // Comparing the optionals whole also fails when a value appears where none is expected.
        EXPECT_EQ(WindowPlatform::BackgroundChange(c.event), c.background) << c.name;
    }
}

}  // namespace
}  // namespace Engine
