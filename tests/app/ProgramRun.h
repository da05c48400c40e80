#pragma once

#include <string>
#include <vector>

namespace TestSupport {

/// One run of the game program (build/drift) to its end, with what it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    /// Runs the program with `args`, each passed as one argument.
    static ProgramRun Of(const std::vector<std::string>& args);
};

}  // namespace TestSupport
