/*
 * Turns the text of a touch script into a list of commands sorted by time. Load reads a file and
 * passes its text to Parse, which cuts off comments, splits each line into words and lets
 * ParseLine check them against the command table and fill a ScriptCommand. Problems travel back as
 * message strings, with an empty one meaning success. The first bad line ends the parse, so a
 * caller gets the whole script or nothing.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {
namespace {

using Kind = ScriptCommand::Kind;

struct Syntax {
    Kind kind;
    /// Numbers after the command word.
    size_t numbers;
    // Quoted in the error when the count of numbers is wrong.
    const char* usage;
};

const std::map<std::string_view, Syntax>& Commands() {
    // Built once, on first use; the keys view string literals, so they stay valid for the whole
    // run.
    static const std::map<std::string_view, Syntax> commands = {
        {"down", {Kind::Down, 2, "down X Y"}},
        {"move", {Kind::Move, 2, "move X Y"}},
        {"up", {Kind::Up, 2, "up X Y"}},
        {"tap", {Kind::Tap, 2, "tap X Y"}},
        {"drag", {Kind::Drag, 5, "drag X1 Y1 X2 Y2 DURATION"}},
    };
    return commands;
}

// The returned views point into the buffer behind `line`, which must outlive them. A carriage
// return counts as a blank, so files with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line bring the loop here with no word left to add.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<float> Number(std::string_view word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up, so "12px" fails, and so does "1e99", which overflows a
    // float. from_chars accepts "inf" and "nan", hence the finite check.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// Reads one non-empty command line into `out`; returns what is wrong, or an empty string.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptCommand& out) {
    if (words[0] != "at") {
        return "expected \"at SECONDS COMMAND ...\", got \"" + std::string(words[0]) + "\"";
    }
    if (words.size() < 3) {
        return "expected \"at SECONDS COMMAND ...\"";
    }
    const std::optional<float> at = Number(words[1]);
    if (!at || *at < 0) {
        return "time \"" + std::string(words[1]) + "\" is not a number of seconds of at least 0";
    }
    const auto command = Commands().find(words[2]);
    if (command == Commands().end()) {
        return "unknown command \"" + std::string(words[2]) + "\" (down, move, up, tap or drag)";
    }
    const Syntax& syntax = command->second;
    size_t count = words.size() - 3;
    // The finger is recognized only as exactly two extra words: "tap 540 960 finger 2" has 4 words
    // after the command, which is 2 + 2, and the count drops back to 2.
    if (count == syntax.numbers + 2 && words[words.size() - 2] == "finger") {
        const std::optional<float> finger = Number(words.back());
        // The floor comparison turns away 1.5 before the cast below could cut it to 1.
        if (!finger || *finger != std::floor(*finger) || *finger < 0 || *finger > InputScript::MAX_FINGER) {
            return "finger \"" + std::string(words.back()) + "\" is not a whole number from 0 to 9";
        }
        out.finger = static_cast<int>(*finger);
        count -= 2;
    }
    if (count != syntax.numbers) {
        return std::string("expected \"") + syntax.usage + "\" with an optional \"finger N\"";
    }
    // Five is the largest count in the command table (drag); a command with more numbers needs a
    // larger array.
    float values[5] = {};
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> value = Number(words[3 + i]);
        if (!value) {
            return "\"" + std::string(words[3 + i]) + "\" is not a number";
        }
        values[i] = *value;
    }
    // Checks X Y pairs, edges included: a tap has the pair at 0, a drag those at 0 and 2. The
    // bound of 4 keeps a drag's duration, at index 4, from being taken for an X.
    for (size_t i = 0; i < 4 && i < count; i += 2) {
        if (values[i] < 0 || values[i] > InputScript::REFERENCE_WIDTH || values[i + 1] < 0 ||
            values[i + 1] > InputScript::REFERENCE_HEIGHT) {
            return "point " + std::string(words[3 + i]) + " " + std::string(words[4 + i]) +
                   " is outside the 1080x1920 screen";
        }
    }
    if (syntax.kind == Kind::Drag && values[4] < 0) {
        return "drag duration \"" + std::string(words[7]) + "\" is negative";
    }
    out.kind = syntax.kind;
    out.at = *at;
    out.from = {values[0], values[1]};
    out.to = syntax.kind == Kind::Drag ? glm::vec2(values[2], values[3]) : out.from;
    out.duration = syntax.kind == Kind::Drag ? values[4] : 0.0f;
    return "";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string* error) {
    InputScript script;
    int lineNumber = 0;
    size_t start = 0;
    // When no newline is left, end becomes text.size() and start moves one past it, which ends the
    // loop. Empty text is thus one blank line and gives a script without commands.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so messages give the line as an editor shows it.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string problem = ParseLine(words, command); !problem.empty()) {
            if (error) {
                *error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            }
            return std::nullopt;
        }
        script.commands_.push_back(command);
    }
    // An unstable sort could swap a down and an up that share a time.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    // Taking an error code keeps is_directory from throwing; a path that does not exist is then
    // caught by the stream check.
    std::error_code ignored;
    // A folder opens as an empty stream on Linux, which would read as a script without touches.
    const bool isFolder = std::filesystem::is_directory(path, ignored);
    std::ifstream file(path, std::ios::binary);
    if (isFolder || !file) {
        if (error) {
            *error =
                path + (isFolder ? ": is a folder, not a touch script" : ": cannot read the touch script");
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lives until Parse returns, and the commands keep numbers rather than
    // views into it.
    return Parse(text.str(), path, error);
}

}  // namespace Engine
