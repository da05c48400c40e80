#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine;

/// One option of `drift`: the table of these is the only place an option is defined; parsing, --help
/// and the README's option table all come from it.
struct CommandLineOption {
    /// Takes the option's value (empty for a flag) into `line`; returns what is wrong with it, if anything.
    using Parse = std::optional<std::string> (*)(const std::string& value, CommandLine& line);

    std::string name;
    /// The value's placeholder, e.g. "N"; empty for a flag.
    std::string value;
    /// One line; `backticks` mark code, as in the README.
    std::string help;
    Parse parse = nullptr;
    /// A second spelling, or empty.
    std::string alias;
};

struct CommandLineOptions {
    /// Every option, in the order --help and the README list them.
    static const std::vector<CommandLineOption>& All();
    /// The option spelt `name` (or its alias), or null.
    static const CommandLineOption* Find(const std::string& name);
    /// The longest simulated time a screenshot may wait for (--at), seconds.
    static constexpr float MAX_SCREENSHOT_AT = 3600;
};
