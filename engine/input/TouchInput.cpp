/*
 * Collects finger events as they arrive and turns them into a per-frame touch list. Press, Move
 * and Release change fingers_ and pass the event to the UI at once; BeginFrame then drops the
 * fingers already listed as ended, asks Advance for one phase per finger and rebuilds touches_.
 * Since a finger gives up one phase per frame, its pending flags carry the rest over to later
 * frames.
 */
#include "engine/input/TouchInput.h"

#include <cassert>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

TouchInput::TouchInput(Scene& scene) : scene_(scene) {}

const Touch& TouchInput::GetTouch(int index) const {
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    return touches_[static_cast<size_t>(index)];
}

void TouchInput::SetScreen(const glm::vec2& pixels, float dpi) {
    if (pixels.x > 0 && pixels.y > 0) {
        screen_ = pixels;
    }
    dpi_ = std::isfinite(dpi) && dpi > 0 ? dpi : DEFAULT_DPI;
}

TouchInput::Finger* TouchInput::Down(int id) {
    for (Finger& finger : fingers_) {
        // Skipping released fingers lets an id go down again while its earlier touch still waits
        // to be listed as Ended; both then sit in fingers_.
        if (finger.id == id && !finger.released) {
            return &finger;
        }
    }
    return nullptr;
}

void TouchInput::Press(int fingerId, const glm::vec2& screen) {
    if (Down(fingerId)) {
        Move(fingerId, screen);
        return;
    }
    Finger finger;
    finger.id = fingerId;
    finger.position = screen;
    finger.downPosition = screen;
    finger.pressed = true;
    UiInput& ui = scene_.Extension<UiSystem>().Input();
    // Only buttons and fields count: a picture on the screen (the steering wheel, a panel) must not
    // swallow the finger that drives.
    finger.overUi = ui.HandlerAt(screen) != nullptr;
    ui.PointerDown(screen, fingerId);
    fingers_.push_back(finger);
}

void TouchInput::Move(int fingerId, const glm::vec2& screen) {
    Finger* finger = Down(fingerId);
    if (!finger || finger->position == screen) {
        return;
    }
    finger->position = screen;
    finger->moved = true;
    scene_.Extension<UiSystem>().Input().PointerMove(screen, fingerId);
}

void TouchInput::Release(int fingerId, const glm::vec2& screen) {
    Finger* finger = Down(fingerId);
    if (!finger) {
        return;
    }
    finger->moved = finger->moved || finger->position != screen;
    finger->position = screen;
    finger->released = true;
    scene_.Extension<UiSystem>().Input().PointerUp(screen, fingerId);
}

TouchPhase TouchInput::Advance(Finger& finger) {
    if (finger.pressed) {
        // The first frame shows where the finger went down; a move or release since then follows in
        // the next frame.
        finger.pressed = false;
        // Pressed at (10, 10) and dragged to (30, 10) before the first frame, a finger is listed
        // as Began at (10, 10) and next frame as Moved at (30, 10).
        finger.moved = finger.position != finger.downPosition;
        return TouchPhase::Began;
    }
    // Checked before moved, so a finger that slid and lifted gets a single Ended, at its release
    // point.
    if (finger.released) {
        finger.ended = true;
        return TouchPhase::Ended;
    }
    if (finger.moved) {
        finger.moved = false;
        return TouchPhase::Moved;
    }
    return TouchPhase::Stationary;
}

void TouchInput::BeginFrame() {
    std::erase_if(fingers_, [](const Finger& finger) { return finger.ended; });
    touches_.clear();
    for (Finger& finger : fingers_) {
        const TouchPhase phase = Advance(finger);
        const glm::vec2 position = phase == TouchPhase::Began ? finger.downPosition : finger.position;
        touches_.push_back(Touch{finger.id, position, phase, finger.overUi});
    }
}

}  // namespace Engine
