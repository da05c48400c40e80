#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/scenes/GameLauncher.h"

/// What `drift` was asked to do.
struct CommandLine {
    enum class Action { Play, PrintSave, PrintEvents, Help };
    Action action = Action::Play;
    Scenes::LaunchRequest request;
    /// Whether --at was given (its value is request.screenshotAt).
    bool atGiven = false;
};

/// Parses argv by the option table (CommandLineOptions); on bad input returns nothing and fills `error`
/// with a message naming the option.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
