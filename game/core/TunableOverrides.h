#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Core {

/// Developer overrides of tunables and experiment flags by name (`--set NAME=VALUE`), applied after the
/// cohort so that they win over it.
class TunableOverrides {
public:
    /// Parses "NAME=VALUE"; returns an error naming what is wrong (unknown name, value of the wrong type).
    static std::optional<std::string> Add(const std::string& assignment);
    /// Writes every added override into its field, in the order given.
    static void Apply();
    static void Clear();
    /// Every name that can be overridden.
    static std::vector<std::string> Names();

private:
    static std::vector<std::pair<std::string, std::string>>& Pending();
};

}  // namespace Core
