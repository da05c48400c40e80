#pragma once

#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

/// A repeatable pseudo-random number in [−1, 1] for shake point `index` of component `axis`.
float ShakeNoise(uint32_t seed, uint32_t index, uint32_t axis);

/// Jitters a value around its start through `points` random offsets within ±strength,
/// shrinking to nothing and ending exactly at the start. Offsets follow `seed`, so runs repeat.
template <OffsetValue T>
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(std::function<T()> getter, std::function<void(T)> setter, T strength, int points,
               uint32_t seed)
        : getter_(std::move(getter)), setter_(std::move(setter)) {
        offsets_.reserve(static_cast<size_t>(points) + 2);
        offsets_.push_back(T{});
        for (int i = 0; i < points; ++i) {
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(points);
            offsets_.push_back(RandomOffset(strength, seed, static_cast<uint32_t>(i)) * fade);
        }
        offsets_.push_back(T{});
    }

    void Begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }

    void Apply(float t) override {
        if (!setter_) {
            return;
        }
        const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
        const size_t i = std::min(static_cast<size_t>(position), offsets_.size() - 2);
        const float s = position - static_cast<float>(i);
        setter_(start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * s);
    }

private:
    static T RandomOffset(const T& strength, uint32_t seed, uint32_t index) {
        if constexpr (std::same_as<T, float>) {
            return strength * ShakeNoise(seed, index, 0);
        } else {
            T offset{};
            for (int axis = 0; axis < T::length(); ++axis) {
                offset[axis] = strength[axis] * ShakeNoise(seed, index, static_cast<uint32_t>(axis));
            }
            return offset;
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    std::vector<T> offsets_;
};

}  // namespace Engine
