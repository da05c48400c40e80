#pragma once

#include <string>
#include <string_view>

namespace Engine {

enum class ProgressionStatus { Start, Complete, Fail };

/// The status as it appears in stored and exported events: "start", "complete" or "fail".
constexpr std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

/// Where the game reports the player's progression. The game relies on nothing it returns.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    /// Connects the client once at start-up; events recorded before it are not lost.
    virtual void Initialize() = 0;
    /// Records one event: a status and one progression string such as "raceNumber 12".
    virtual void RecordProgression(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace Engine
