#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/SceneExtension.h"

namespace Engine {

class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    /// Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
    /// The finger went down on a UI button or field (a plain picture does not count).
    bool overUi = false;
};

/// The fingers on the screen this frame, like a phone's touch list: scene.Extension<TouchInput>().
///
/// The feeding side (the platform's events, a script, tests) calls Press, Move and Release whenever
/// they happen; the list readers see changes only at the start of each frame, before Update. A finger
/// pressed since the last frame is Began, moved Moved, held still Stationary, released Ended (listed
/// once with Ended, then dropped). A press and release between two frames still shows one Began frame
/// and then one Ended frame, so a tap is never lost. Every press, move and release also goes to the
/// scene's UiSystem input at once, so buttons work.
class TouchInput : public SceneExtension {
public:
    static constexpr float DEFAULT_DPI = 160.0f;

    explicit TouchInput(Scene& scene);

    /// Fingers this frame, in the order they went down.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// 0 = the first finger; `index` must be below TouchCount().
    const Touch& GetTouch(int index) const;
    /// Screen dots per inch; DEFAULT_DPI when the platform reports none.
    float Dpi() const { return dpi_; }
    /// Pixels.
    glm::vec2 ScreenSize() const { return screen_; }

    /// Non-positive sizes are ignored; a dpi that is not a positive number becomes DEFAULT_DPI.
    void SetScreen(const glm::vec2& pixels, float dpi);
    /// A finger goes down; a second press of a finger already down counts as a move.
    void Press(int fingerId, const glm::vec2& screen);
    /// Ignored for a finger that is not down.
    void Move(int fingerId, const glm::vec2& screen);
    /// Ignored for a finger that is not down.
    void Release(int fingerId, const glm::vec2& screen);

    /// Publishes what happened since the last frame.
    void BeginFrame() override;

private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 downPosition{0.0f};
        bool overUi = false;
        /// Events not yet published.
        bool pressed = false;
        bool moved = false;
        bool released = false;
        /// Listed with Ended this frame; dropped at the next.
        bool ended = false;
    };

    /// The finger `id` that is down and not yet released, or null.
    Finger* Down(int id);
    TouchPhase Advance(Finger& finger);

    Scene& scene_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    glm::vec2 screen_{1080.0f, 1920.0f};
    float dpi_ = DEFAULT_DPI;
};

}  // namespace Engine
