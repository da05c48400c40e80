#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Core {

/// Developer overrides of tunables and experiment flags by name (`--set NAME=VALUE`), kept in the order
/// given until they are applied after the cohort, so that they win over it.
class TunableOverrides {
public:
    /// Whether "NAME=VALUE" names a tunable and a value of its type; returns what is wrong, if anything.
    /// Changes nothing.
    static std::optional<std::string> Check(const std::string& assignment);
    /// Check, then keeps the override for Apply.
    std::optional<std::string> Add(const std::string& assignment);
    /// Writes every added override into its field, in the order given.
    void Apply() const;
    /// Every name that can be overridden.
    static std::vector<std::string> Names();

private:
    std::vector<std::pair<std::string, std::string>> pending_;
};

}  // namespace Core
