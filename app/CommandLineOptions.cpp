/*
 * Defines the options as a table whose rows pair a spelling and help text with a function that
 * checks the value and stores it in the CommandLine. The functions share one plain signature, so
 * the parser calls them without knowing what an option means; templates stamp out the common kinds
 * (flags, actions, text, whole numbers, output files) for a given request field. A parse function
 * returns nothing on success and otherwise a message without the option's name, which the caller
 * puts in front. Rules between options don't belong here, as each function sees only its own
 * value.
 */
#include "CommandLineOptions.h"

#include <cstdint>
#include <limits>

#include "CommandLine.h"
#include "FileChecks.h"
#include "engine/core/NumberText.h"
#include "game/core/RaceLimits.h"
#include "game/core/TunableOverrides.h"

namespace {

using Problem = std::optional<std::string>;
using Core::RaceLimits;
using Engine::NumberText;
using Request = Scenes::LaunchRequest;

// A whole number in [minimum, maximum] into `out`.
template <class T>
Problem Whole(const std::string& text, T minimum, T maximum, T& out) {
    // Text that is no number and a number out of range end in the same message, so callers need
    // not tell them apart.
    const auto value = NumberText::Parse<T>(text);
    if (value && *value >= minimum && *value <= maximum) {
        out = *value;
        return std::nullopt;
    }
    // A maximum equal to the type's own limit means no upper bound was asked for, so the message
    // says "of at least 1" rather than printing a huge number.
    const std::string range = maximum == std::numeric_limits<T>::max()
                                  ? "of at least " + std::to_string(minimum)
                                  : "from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    return "\"" + text + "\" is not a whole number " + range;
}

// Splits at the first dash, so "3-7" gives 3 and 7. Without a dash `to` stays empty and the text
// is refused: a lone "12" is not taken as a range of one race, which has to be written "12-12".
Problem RaceRange(const std::string& text, CommandLine& line) {
    const size_t dash = text.find('-');
    const auto from = NumberText::Parse<int>(text.substr(0, dash));
    const auto to = dash == std::string::npos ? std::nullopt : NumberText::Parse<int>(text.substr(dash + 1));
    if (!from || !to || *from < RaceLimits::FIRST || *to < *from || *to > RaceLimits::LAST) {
        return "expects A-B with " + std::to_string(RaceLimits::FIRST) +
               " <= A <= B <= " + std::to_string(RaceLimits::LAST) + ", got \"" + text + "\"";
    }
    line.request.races = std::make_pair(*from, *to);
    return std::nullopt;
}

// Splits at the first `x`, so "540x960" gives 540 and 960; without an `x` the height stays empty
// and the text is refused.
Problem Size(const std::string& text, CommandLine& line) {
    const size_t x = text.find('x');
    const auto width = NumberText::Parse<int>(text.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : NumberText::Parse<int>(text.substr(x + 1));
    // Takes the optional itself, so a side that didn't parse fails the same test as one out of
    // range.
    const auto fits = [](std::optional<int> pixels) { return pixels && *pixels >= 16 && *pixels <= 8192; };
    if (!fits(width) || !fits(height)) {
        return "expects WxH with 16 to 8192 pixels each, got \"" + text + "\"";
    }
    line.request.size = std::make_pair(*width, *height);
    return std::nullopt;
}

Problem ScreenshotAt(const std::string& text, CommandLine& line) {
    const auto seconds = NumberText::Parse<float>(text);
    if (!seconds || *seconds < 0 || *seconds > CommandLineOptions::MAX_SCREENSHOT_AT) {
        // Cast to int because to_string on a float would print "3600.000000".
        return "\"" + text + "\" is not a number of seconds from 0 to " +
               std::to_string(static_cast<int>(CommandLineOptions::MAX_SCREENSHOT_AT));
    }
    line.request.screenshotAt = *seconds;
    // Set only once the value has been accepted; the combination check uses it to tell `--at 0`
    // from no --at.
    line.atGiven = true;
    return std::nullopt;
}

// The word `auto` is tried first and stored as a special value of the same field, so the number
// check below never sees it.
Problem RenderScale(const std::string& text, CommandLine& line) {
    if (text == "auto") {
        line.request.renderScale = Request::AUTO_RENDER_SCALE;
        return std::nullopt;
    }
    const auto scale = NumberText::Parse<float>(text);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!scale || !(*scale >= 0.25f && *scale <= 1.0f)) {
        return "expects `auto` or a scale from 0.25 to 1, got \"" + text + "\"";
    }
    line.request.renderScale = *scale;
    return std::nullopt;
}

// The field is a template argument because the table holds plain function pointers, which can't
// carry a captured member. The value is ignored, as a flag gets an empty one.
template <bool Request::*flag>
Problem Flag(const std::string&, CommandLine& line) {
    line.request.*flag = true;
    return std::nullopt;
}

// Each use overwrites the action, so of several such options the last one wins: `--help
// --print-save` prints the save.
template <CommandLine::Action action>
Problem Act(const std::string&, CommandLine& line) {
    line.action = action;
    return std::nullopt;
}

// Stores the text as given, with no check, so it can't fail.
template <auto field>
Problem Text(const std::string& value, CommandLine& line) {
    line.request.*field = value;
    return std::nullopt;
}

// A whole number into `field` (a T or an optional T): at least `minimum`, at most `maximum`.
template <auto field, class T, T minimum, T maximum = std::numeric_limits<T>::max()>
Problem WholeInto(const std::string& text, CommandLine& line) {
    // Parsed into a local first: the field may be an optional, which Whole can't write to, and it
    // stays untouched when the text is refused.
    T value{};
    auto problem = Whole(text, minimum, maximum, value);
    if (!problem) {
        line.request.*field = value;
    }
    return problem;
}

// Shared by --race and --dump-track, so both accept the same race numbers.
template <auto field>
constexpr auto Race = WholeInto<field, int, RaceLimits::FIRST, RaceLimits::LAST>;

// For options naming a file the run will write. The path is tried during parsing and stored only
// if it passes, so a bad one is reported under the option's name.
template <std::string Request::*field>
Problem OutputFile(const std::string& path, CommandLine& line) {
    if (auto problem = FileChecks::Writable(path)) {
        return problem;
    }
    line.request.*field = path;
    return std::nullopt;
}

// Repeated uses add up in the order given, unlike the options that overwrite a single field.
Problem Set(const std::string& assignment, CommandLine& line) {
    // Checked here so a typo stops the run before anything starts.
    auto problem = Core::TunableOverrides::Check(assignment);
    if (!problem) {
        line.request.sets.push_back(assignment);
    }
    return problem;
}

// Checks only that the file can be read; the touch lines inside it are not looked at here.
Problem Script(const std::string& path, CommandLine& line) {
    if (auto problem = FileChecks::Readable(path)) {
        return problem;
    }
    line.request.scriptFile = path;
    return std::nullopt;
}

std::vector<CommandLineOption> MakeTable() {
    // The limits in the help are built from the constants the parse functions check against, so
    // changing a constant updates both.
    const std::string races = std::to_string(RaceLimits::FIRST) + " to " + std::to_string(RaceLimits::LAST);
    const std::string latest = std::to_string(static_cast<int>(CommandLineOptions::MAX_SCREENSHOT_AT));
    return {
        {"--headless", "", "no window and no GL; frames of 1/60 s of real time each, run as fast as possible",
         Flag<&Request::headless>},
        {"--frames", "N", "stop after N frames", WholeInto<&Request::frames, int64_t, 0>},
        {"--data-dir", "DIR",
         "where the save database and analytics events live (default `$XDG_DATA_HOME/drift` or "
         "`~/.local/share/drift`)",
         Text<&Request::dataDir>},
        {"--seed", "N", "seeds the game's one random generator", WholeInto<&Request::seed, uint32_t, 0>},
        {"--cohort", "NAME", "the experiment cohort (default `multiplayer_1v3_camera_angle_3rd`)",
         Text<&Request::cohort>},
        {"--set", "NAME=VALUE",
         "override a tunable or experiment flag after the cohort, e.g. `--set END_LEVEL_JUMP=true`; an "
         "unknown name or a value of the wrong type exits with code 2",
         Set},
        {"--race", "N", "play race N (" + races + ") as if the save said so", Race<&Request::race>},
        {"--autopilot", "",
         "the player's car drives itself; it drops onto a lower road where one lies below with the chance "
         "`AUTOPILOT_SHORTCUT_CHANCE` (default 0.5), and in the jump finish it taps the boost gauge "
         "`AUTOPILOT_FINISH_TAPS` times (default 3, fills it; 0 leaves it empty)",
         Flag<&Request::autopilot>},
        {"--races", "A-B",
         "play races A to B (" + races +
             ", headless), tapping the real start and end-screen buttons: the next race after a win, the "
             "same race again after a loss, skipped after three losses; one JSON line per attempt on "
             "stdout; jump-finish runs also report `jumpBlock` (score block rested on, or null), "
             "`jumpBonus`, `jumpLane` and `jumpGauge`",
         RaceRange},
        {"--screenshot", "FILE",
         "render through SDL's offscreen driver and save the frame at the simulated time `--at` as a PNG; "
         "with `--autopilot` the race starts at once, without it the home screen stays up (a `--script` "
         "can press its buttons)",
         Text<&Request::screenshotFile>},
        {"--at", "SECONDS",
         "with `--screenshot`: the simulated time of the frame (a pause adds its real time), 0 to " + latest,
         ScreenshotAt},
        {"--size", "WxH",
         "window or screenshot size in pixels, 16 to 8192 each (default 540x960, screenshots 1080x1920)",
         Size},
        {"--render-scale", "S|auto",
         "the 3D scene's share of the window's width and height, 0.25 to 1 (the UI always at full size); "
         "`auto` (the default for a window) lowers it while frames run late and raises it again when "
         "there is time; screenshots render at 1 unless this says otherwise",
         RenderScale},
        {"--record-audio", "FILE",
         "write what the game plays to FILE (raw interleaved stereo, signed 16-bit, 48 kHz) through SDL's "
         "disk audio driver instead of the speakers, paced by the frames: with `--screenshot` every sound "
         "lands at its frame's time",
         OutputFile<&Request::recordAudioFile>},
        {"--stats", "",
         "at exit, print frame statistics as one JSON line: frames, median and 99th-percentile frame CPU "
         "time, draw calls, triangles, resident memory, time to the first frame",
         Flag<&Request::stats>},
        {"--pose-hash", "",
         "at exit, print one JSON line: `poseHash`, a hash of every car's pose at every physics step, and "
         "`steps`; two runs with the same options and `--seed` print the same",
         Flag<&Request::poseHash>},
        {"--dump-track", "N", "print the built track of race N (" + races + ") as one JSON object and exit",
         Race<&Request::dumpTrack>},
        {"--rebuilds", "K",
         "with `--dump-track`: build K times and report the median build time and resident memory",
         WholeInto<&Request::rebuilds, int, 1>},
        {"--log", "FILE", "write the debug log to FILE instead of stderr", OutputFile<&Request::logFile>},
        {"--haptics-log", "FILE", "write one line per haptic pattern played (stands in for a device)",
         OutputFile<&Request::hapticsLogFile>},
        {"--print-save", "", "print the saved values as one JSON object and exit",
         Act<CommandLine::Action::PrintSave>},
        {"--print-events", "", "print the analytics events, one JSON object a line, and exit",
         Act<CommandLine::Action::PrintEvents>},
        {"--script", "FILE",
         "play the touches in FILE, one a line: `at SECONDS down|move|up|tap X Y`, `at SECONDS drag X1 Y1 "
         "X2 Y2 DURATION`, optional `finger N`; unscaled seconds since start, pixels of the 1080x1920 "
         "screen from its bottom-left corner, `#` comments; a bad line exits with code 2 naming FILE:LINE",
         Script},
        {"--monkey", "N",
         "play N frames of random taps, drags and holds (seeded by `--seed`) and exit 0; with `--headless` "
         "at full speed",
         WholeInto<&Request::monkeyFrames, int64_t, 1>},
        {"--help", "", "print this list and exit", Act<CommandLine::Action::Help>, "-h"},
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// the pointers Find returns stay valid.
const std::vector<CommandLineOption>& CommandLineOptions::All() {
    static const std::vector<CommandLineOption> table = MakeTable();
    return table;
}

const CommandLineOption* CommandLineOptions::Find(const std::string& name) {
    for (const CommandLineOption& option : All()) {
        // The test for an empty alias matters: without it an empty argument would equal the
        // missing alias of the first row and be read as --headless.
        if (option.name == name || (!option.alias.empty() && option.alias == name)) {
            return &option;
        }
    }
    return nullptr;
}
