#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "game/core/TunableOverrides.h"

namespace {

template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

struct Parser {
    const std::vector<std::string>& args;
    size_t index = 0;
    std::string& error;

    // The value after option `name`, or an error when it is missing.
    std::optional<std::string> Value(const std::string& name) {
        if (index + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return args[++index];
    }

    template <class T>
    bool Integer(const std::string& name, T& out, T minimum) {
        auto text = Value(name);
        if (!text) {
            return false;
        }
        if (!ParseInteger(*text, out) || out < minimum) {
            error = name + ": \"" + *text + "\" is not a whole number of at least " + std::to_string(minimum);
            return false;
        }
        return true;
    }
};

bool ParseSize(const std::string& text, std::pair<int, int>& size) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInteger(text.substr(0, x), size.first) &&
           ParseInteger(text.substr(x + 1), size.second) && size.first >= 16 && size.second >= 16 &&
           size.first <= 8192 && size.second <= 8192;
}

bool ParseSeconds(const std::string& text, float& seconds) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(seconds) && seconds >= 0;
}

// Options that only make sense together; empty when the combination is fine.
std::string CheckScreenshot(const Scenes::LaunchRequest& r, bool atGiven) {
    if (r.screenshotFile.empty()) {
        return atGiven ? "--at needs --screenshot FILE" : "";
    }
    if (!atGiven) {
        return "--screenshot needs --at SECONDS";
    }
    if (r.headless || r.races || r.dumpTrack) {
        return "--screenshot renders a frame; it cannot be combined with --headless, --races or --dump-track";
    }
    return "";
}

// Scripted and random touches drive the game screens; reports run without them.
std::string CheckTouchDrivers(const Scenes::LaunchRequest& r) {
    const bool script = !r.scriptFile.empty();
    if (script && r.monkeyFrames) {
        return "--script and --monkey cannot be combined";
    }
    if ((script || r.monkeyFrames) && (r.races || r.dumpTrack)) {
        return std::string(script ? "--script" : "--monkey") +
               " cannot be combined with --races or --dump-track";
    }
    return "";
}

}  // namespace

const char* Usage() {
    return "usage: drift [options]\n"
           "  --headless            no window; frames of 1/60 s run as fast as possible\n"
           "  --frames N            stop after N frames\n"
           "  --data-dir DIR        where the save database lives\n"
           "  --seed N              seed the random generator\n"
           "  --cohort NAME         experiment cohort\n"
           "  --set NAME=VALUE      override a tunable or experiment flag\n"
           "  --race N              play race N\n"
           "  --autopilot           the player's car drives itself\n"
           "  --races A-B           play races A to B, one JSON line per attempt on stdout\n"
           "  --dump-track N        print the built track of race N as JSON and exit\n"
           "  --rebuilds K          with --dump-track: build K times, report the median time\n"
           "  --log FILE            write the debug log to FILE\n"
           "  --haptics-log FILE    write the haptic patterns played to FILE\n"
           "  --print-save          print the saved data as JSON and exit\n"
           "  --print-events        print the analytics events as JSON lines and exit\n"
           "  --screenshot FILE     render offscreen, save the frame at --at as a PNG and exit\n"
           "  --at SECONDS          game time of the screenshot\n"
           "  --size WxH            window or screenshot size (default 540x960, screenshots 1080x1920)\n"
           "  --stats               print one JSON line of frame measurements at exit\n"
           "  --script FILE         play the touches in FILE (lines \"at SECONDS tap X Y\", see README)\n"
           "  --monkey N            play N frames of random touches (seeded by --seed), then exit\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    Scenes::LaunchRequest& r = line.request;
    Parser p{args, 0, error};
    bool atGiven = false;
    for (p.index = 0; p.index < args.size(); ++p.index) {
        const std::string& arg = args[p.index];
        bool ok = true;
        if (arg == "--headless") {
            r.headless = true;
        } else if (arg == "--autopilot") {
            r.autopilot = true;
        } else if (arg == "--stats") {
            r.stats = true;
        } else if (arg == "--at") {
            auto value = p.Value(arg);
            ok = value && ParseSeconds(*value, r.screenshotAt);
            atGiven = ok;
            if (value && !ok) {
                error = "--at: \"" + *value + "\" is not a number of seconds of at least 0";
            }
        } else if (arg == "--size") {
            auto value = p.Value(arg);
            std::pair<int, int> size;
            ok = value && ParseSize(*value, size);
            if (ok) {
                r.size = size;
            } else if (value) {
                error = "--size expects WxH with 16 to 8192 pixels each, got \"" + *value + "\"";
            }
        } else if (arg == "--print-save") {
            line.action = CommandLine::Action::PrintSave;
        } else if (arg == "--print-events") {
            line.action = CommandLine::Action::PrintEvents;
        } else if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::Help;
        } else if (arg == "--frames") {
            ok = p.Integer<int64_t>(arg, r.frames, 0);
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            ok = p.Integer<uint32_t>(arg, seed, 0);
            r.seed = seed;
        } else if (arg == "--races") {
            auto value = p.Value(arg);
            ok = value.has_value();
            if (ok) {
                const size_t dash = value->find('-');
                int from = 0;
                int to = 0;
                ok = dash != std::string::npos && ParseInteger(value->substr(0, dash), from) &&
                     ParseInteger(value->substr(dash + 1), to) && from >= 1 && to >= from;
                if (ok) {
                    r.races = std::make_pair(from, to);
                } else {
                    error = "--races expects A-B with 1 <= A <= B, got \"" + *value + "\"";
                }
            }
        } else if (arg == "--dump-track") {
            int race = 1;
            ok = p.Integer<int>(arg, race, 1);
            r.dumpTrack = race;
        } else if (arg == "--monkey") {
            int64_t frames = 1;
            ok = p.Integer<int64_t>(arg, frames, 1);
            r.monkeyFrames = frames;
        } else if (arg == "--rebuilds") {
            ok = p.Integer<int>(arg, r.rebuilds, 1);
        } else if (arg == "--race") {
            int race = 1;
            ok = p.Integer<int>(arg, race, 1);
            r.race = race;
        } else if (arg == "--data-dir" || arg == "--log" || arg == "--haptics-log" || arg == "--cohort" ||
                   arg == "--screenshot" || arg == "--script") {
            auto value = p.Value(arg);
            ok = value.has_value();
            if (ok) {
                std::map<std::string, std::function<void()>> store = {
                    {"--data-dir", [&] { r.dataDir = *value; }},
                    {"--log", [&] { r.logFile = *value; }},
                    {"--haptics-log", [&] { r.hapticsLogFile = *value; }},
                    {"--cohort", [&] { r.cohort = *value; }},
                    {"--screenshot", [&] { r.screenshotFile = *value; }},
                    {"--script", [&] { r.scriptFile = *value; }},
                };
                store.at(arg)();
            }
        } else if (arg == "--set") {
            auto value = p.Value(arg);
            ok = value.has_value();
            if (ok) {
                // Checked here so a typo stops the run before anything starts.
                Core::TunableOverrides::Clear();
                if (auto problem = Core::TunableOverrides::Add(*value)) {
                    error = *problem;
                    ok = false;
                }
                Core::TunableOverrides::Clear();
                r.sets.push_back(*value);
            }
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    error = CheckScreenshot(r, atGiven);
    if (error.empty()) {
        error = CheckTouchDrivers(r);
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return line;
}
