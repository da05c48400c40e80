#pragma once

#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <optional>

namespace Engine {

/// Interpolates from a start value (read by the getter when the tween starts, or given) to an end value.
template <TweenValue T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, std::optional<T> start, T end)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          start_(start.value_or(T{})),
          readStart_(!start.has_value()),
          end_(end) {}

    void Begin() override {
        if (readStart_ && getter_) {
            start_ = getter_();
        }
    }

    void Apply(float t) override {
        if (setter_) {
            setter_(TweenLerp(start_, end_, t));
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    bool readStart_;
    T end_;
};

}  // namespace Engine
