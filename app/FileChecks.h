#pragma once

#include <optional>
#include <string>

/// Checks of the files named on the command line, made before anything runs, so that a run never
/// starts with an output it cannot write or an input it cannot read. Each returns what is wrong.
struct FileChecks {
    /// `path` can be opened for appending and takes a write (a full device refuses even an empty one).
    /// Creates the file when it is missing, as the run would.
    static std::optional<std::string> Writable(const std::string& path);
    /// `path` is a file, not a directory, and can be read.
    static std::optional<std::string> Readable(const std::string& path);
};
