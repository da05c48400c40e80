/*
 * Turns NAME=VALUE text into writes to the static fields of Constants and ABTesting. A table maps
 * names to typed field pointers, and one function, Store, both validates the text and writes it,
 * so checking and applying parse alike. Add runs Check and queues the text; the fields stay
 * untouched until Apply.
 */
#include "game/core/TunableOverrides.h"

#include <map>
#include <variant>

#include "engine/core/NumberText.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"

namespace Core {
namespace {

using Field = std::variant<bool*, int*, float*>;

const std::map<std::string, Field>& Registry() {
    // The entries point at the live fields. The field's own type picks the variant alternative,
    // and with it the parser, so a new entry needs no type stated. The map is ordered, so Names
    // returns sorted names.
    static const std::map<std::string, Field> registry = {
        {"FINISH_SLOWMO_DURATION", &Constants::FINISH_SLOWMO_DURATION},
        {"AUTO_RESPAWN", &Constants::AUTO_RESPAWN},
        {"COINS_SIZE", &Constants::COINS_SIZE},
        {"MIN_ROAD_SIZE_MULTIPLAYER", &Constants::MIN_ROAD_SIZE_MULTIPLAYER},
        {"MIN_ROAD_SIZE_SINGLE", &Constants::MIN_ROAD_SIZE_SINGLE},
        {"MAX_ROAD_SIZE", &Constants::MAX_ROAD_SIZE},
        {"MAX_OPPONENTS_COUNT", &Constants::MAX_OPPONENTS_COUNT},
        {"START_DELTA_DISTANCE", &Constants::START_DELTA_DISTANCE},
        {"AUTOPILOT_SHORTCUT_CHANCE", &Constants::AUTOPILOT_SHORTCUT_CHANCE},
        {"AUTOPILOT_FINISH_TAPS", &Constants::AUTOPILOT_FINISH_TAPS},
        {"END_LEVEL_JUMP", &ABTesting::END_LEVEL_JUMP},
        {"LVL_20_TRACK_LENGTH_4_PARTS", &ABTesting::LVL_20_TRACK_LENGTH_4_PARTS},
        {"CAMERA_VIEW_3RD", &ABTesting::CAMERA_VIEW_3RD},
        {"IS_SLIDE_CONTROLS", &ABTesting::IS_SLIDE_CONTROLS},
        {"IS_MULTIPLAYER", &ABTesting::IS_MULTIPLAYER},
        {"HIGHER_START_SPEED", &ABTesting::HIGHER_START_SPEED},
    };
    return registry;
}

// The match is exact: "True", "yes" and empty text give nullopt.
std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// Writes `text` into `field` when `write` is set; returns the expected type's name on a mismatch.
std::optional<std::string> Store(const Field& field, const std::string& text, bool write) {
    // The lambda is instantiated for bool, int and float, with T as the field's value type.
    return std::visit(
        [&](auto* target) -> std::optional<std::string> {
            using T = std::remove_pointer_t<decltype(target)>;
            std::optional<T> value;
            if constexpr (std::is_same_v<T, bool>) {
                value = ParseBool(text);
            } else {
                value = Engine::NumberText::Parse<T>(text);
            }
            if (!value) {
                return std::is_same_v<T, bool>  ? "true or false"
                       : std::is_same_v<T, int> ? "an integer"
                                                : "a number";
            }
            // Parsing has already run by here, so a call with `write` false still reports bad
            // text.
            if (write) {
                *target = *value;
            }
            return std::nullopt;
        },
        field);
}

}  // namespace

std::optional<std::string> TunableOverrides::Check(const std::string& assignment) {
    const size_t eq = assignment.find('=');
    // Position 0 means an empty name. The first '=' splits the text, so "A=b=c" has the value
    // "b=c".
    if (eq == std::string::npos || eq == 0) {
        return "expects NAME=VALUE, got \"" + assignment + "\"";
    }
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    const auto it = Registry().find(name);
    if (it == Registry().end()) {
        return "unknown tunable \"" + name + "\"";
    }
    // A returned string is the expected type's name, so a filled optional means failure.
    if (auto expected = Store(it->second, value, false)) {
        return name + ": \"" + value + "\" is not " + *expected;
    }
    return std::nullopt;
}

std::optional<std::string> TunableOverrides::Add(const std::string& assignment) {
    if (auto problem = Check(assignment)) {
        return problem;
    }
    const size_t eq = assignment.find('=');
    // A repeated name is queued again, and Apply lets the later value win.
    pending_.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
    return std::nullopt;
}

void TunableOverrides::Apply() const {
    for (const auto& [name, value] : pending_) {
        // at() finds each name and the result can be ignored, because Add admits nothing that
        // Check rejects.
        Store(Registry().at(name), value, true);
    }
}

std::vector<std::string> TunableOverrides::Names() {
    std::vector<std::string> names;
    for (const auto& [name, field] : Registry()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace Core
