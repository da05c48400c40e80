/*
 * Turns a timed list of commands into presses, moves and releases on a TouchInput. Each Feed lifts
 * the fingers of earlier taps, then advances running drags, then plays the commands that have come
 * due. Taps and drags leave their unfinished part in lifts_ and drags_ for later calls to Feed.
 */
#include "engine/input/ScriptPlayer.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/input/TouchInput.h"

namespace Engine {

void ScriptPlayer::Feed(float now, TouchInput& input) {
    scale_ = input.ScreenSize() / glm::vec2(InputScript::REFERENCE_WIDTH, InputScript::REFERENCE_HEIGHT);
    // Lifts come before new commands, so a finger tapped in the last Feed is up again before this
    // one can press it.
    for (const Lift& lift : lifts_) {
        input.Release(lift.finger, lift.at * scale_);
    }
    lifts_.clear();
    Slide(now, input);
    const std::vector<ScriptCommand>& commands = script_.Commands();
    while (next_ < commands.size() && commands[next_].at <= now) {
        Play(commands[next_++], input);
    }
}

bool ScriptPlayer::Done() const {
    return next_ == script_.Commands().size() && drags_.empty() && lifts_.empty();
}

void ScriptPlayer::Play(const ScriptCommand& command, TouchInput& input) {
    const glm::vec2 at = command.from * scale_;
    switch (command.kind) {
        case ScriptCommand::Kind::Down:
            input.Press(command.finger, at);
            break;
        case ScriptCommand::Kind::Move:
            input.Move(command.finger, at);
            break;
        case ScriptCommand::Kind::Up:
            input.Release(command.finger, at);
            break;
        case ScriptCommand::Kind::Tap:
            input.Press(command.finger, at);
            lifts_.push_back({command.finger, command.from});
            break;
        case ScriptCommand::Kind::Drag:
            input.Press(command.finger, at);
            drags_.push_back({command.finger, command.from, command.to, command.at, command.duration});
            break;
    }
}

void ScriptPlayer::Slide(float now, TouchInput& input) {
    for (size_t i = 0; i < drags_.size();) {
        const Drag& drag = drags_[i];
        // A drag started at 2.0 with duration 0.5 has t = 0.5 at now = 2.25; a zero duration jumps
        // to the end.
        const float t = drag.duration > 0 ? std::clamp((now - drag.start) / drag.duration, 0.0f, 1.0f) : 1.0f;
        const glm::vec2 at = glm::mix(drag.from, drag.to, t) * scale_;
        input.Move(drag.finger, at);
        if (t < 1.0f) {
            ++i;
            continue;
        }
        input.Release(drag.finger, at);
        // Erasing shifts the next drag into slot i, so i must not advance here.
        drags_.erase(drags_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Engine
