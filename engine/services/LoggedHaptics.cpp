/*
 * Wraps another haptics device and writes a log line before handing each pattern on; the sink and
 * the inner device may each be missing.
 */
#include "engine/services/LoggedHaptics.h"

#include <string>

namespace Engine {

LoggedHaptics::LoggedHaptics(std::unique_ptr<HapticsDevice> inner, Sink sink, bool forceSupported)
    : inner_(std::move(inner)), sink_(std::move(sink)), forceSupported_(forceSupported) {}

void LoggedHaptics::Prepare() {
    if (inner_) {
        inner_->Prepare();
    }
}

bool LoggedHaptics::IsSupported() const {
    // Forced support answers first, without asking the inner device.
    return forceSupported_ || (inner_ && inner_->IsSupported());
}

void LoggedHaptics::Play(HapticKind kind) {
    if (sink_) {
        sink_("haptic " + std::string(HapticKindName(kind)));
    }
    if (inner_) {
        inner_->Play(kind);
    }
}

}  // namespace Engine
