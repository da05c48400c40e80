#pragma once

#include <cstdint>
#include <random>
#include <string>

#include <glm/vec2.hpp>

namespace Engine {

class TouchInput;

/// Random touches for soak runs: taps, drags and holds anywhere on the screen, half of them in the
/// lower half where a phone game keeps its buttons, now and then a second finger. Call Feed once before
/// each frame; the same seed and screen give the same touches.
class MonkeyPlayer {
public:
    explicit MonkeyPlayer(uint32_t seed) : random_(seed) {}

    void Feed(TouchInput& input);
    /// "N taps, N drags, N holds, N second-finger taps", for the run's log.
    std::string Summary() const;

private:
    enum class Gesture { None, Tap, Drag, Hold };

    void Start(TouchInput& input);
    void Continue(TouchInput& input);
    glm::vec2 RandomPoint(const glm::vec2& screen);
    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(random_); }
    int Frames(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }

    std::mt19937 random_;
    Gesture gesture_ = Gesture::None;
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
    int frame_ = 0;
    int length_ = 0;
    int pause_ = 0;
    bool secondDown_ = false;
    glm::vec2 secondAt_{0.0f};
    int taps_ = 0;
    int drags_ = 0;
    int holds_ = 0;
    int secondTaps_ = 0;
};

}  // namespace Engine
