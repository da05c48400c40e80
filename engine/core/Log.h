#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// The debug log: one line per call, to stderr unless redirected to a file or a test sink.
/// Only the diagnostic lines the game decides to write go here; nothing is logged by default.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    /// Appends every following line to `path`; returns false (and keeps stderr) if it cannot be opened.
    static bool OpenFile(const std::string& path);
    /// Replaces the output with `sink` (tests); an empty sink restores stderr.
    static void SetSink(Sink sink);
};

}  // namespace Engine
