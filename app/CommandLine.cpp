/*
 * Turns the argument list into a CommandLine in two passes. The first walks the arguments left to
 * right, looks each one up in the option table and lets that option's parse function write into
 * the line being built. The second checks combinations, which can't be judged until every option
 * has been seen because they may come in any order. Both passes stop at the first problem and hand
 * its text back through `error`.
 */
#include "CommandLine.h"

#include "CommandLineOptions.h"

namespace {

// Options that only make sense together; empty when the combination is fine.
std::string CheckScreenshot(const CommandLine& line) {
    const Scenes::LaunchRequest& r = line.request;
    if (r.screenshotFile.empty()) {
        return line.atGiven ? "--at needs --screenshot FILE" : "";
    }
    // Needs its own flag, since a screenshot time of 0 is a valid request and could not be told
    // from a missing --at by its value.
    if (!line.atGiven) {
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
    // --headless is left out of this list, so scripted and random touches may run without a
    // window. At most one of the two is set by now, so the message can name the one that was
    // given.
    if ((script || r.monkeyFrames) && (r.races || r.dumpTrack)) {
        return std::string(script ? "--script" : "--monkey") +
               " cannot be combined with --races or --dump-track";
    }
    return "";
}

// Headless runs open no audio device, so there would be nothing to record.
std::string CheckRecordAudio(const Scenes::LaunchRequest& r) {
    if (!r.recordAudioFile.empty() && (r.headless || r.races || r.dumpTrack)) {
        return "--record-audio records a rendered run; it cannot be combined with --headless, --races or "
               "--dump-track";
    }
    return "";
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const CommandLineOption* option = CommandLineOptions::Find(args[i]);
        if (!option) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (!option->value.empty()) {
            // The next argument is the value whatever it looks like: `--frames --stats` complains
            // that "--stats" is not a whole number. A value option in last place, such as a
            // trailing `--seed`, gives "--seed needs a value (N)".
            if (++i == args.size()) {
                error = option->name + " needs a value (" + option->value + ")";
                return std::nullopt;
            }
            value = args[i];
        }
        if (auto problem = option->parse(value, line)) {
            error = option->name + ": " + *problem;
            return std::nullopt;
        }
    }
    // Also clears `error` when the combination is fine, so it is empty on success whatever the
    // caller passed in.
    error = CheckScreenshot(line);
    if (error.empty()) {
        error = CheckTouchDrivers(line.request);
    }
    if (error.empty()) {
        error = CheckRecordAudio(line.request);
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return line;
}
