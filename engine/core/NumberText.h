#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Engine {

/// Numbers written by people (command lines, scripts): the whole text must be the number.
struct NumberText {
    /// `text` read as a T, an integer or floating-point type; nothing when it is empty, carries anything
    /// after the number, lies outside T's range or, for floating point, is not finite.
    template <class T>
    static std::optional<T> Parse(std::string_view text) {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end || text.empty()) {
            return std::nullopt;
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                return std::nullopt;
            }
        }
        return value;
    }
};

}  // namespace Engine
