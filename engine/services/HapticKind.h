#pragma once

#include <string_view>

namespace Engine {

/// The short feedback patterns a haptics device plays.
enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// A stable lower-case name for logs: "selection", "light_impact", ...
constexpr std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "selection";
        case HapticKind::Success:
            return "success";
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::LightImpact:
            return "light_impact";
        case HapticKind::MediumImpact:
            return "medium_impact";
        case HapticKind::HeavyImpact:
            return "heavy_impact";
    }
    return "unknown";
}

}  // namespace Engine
