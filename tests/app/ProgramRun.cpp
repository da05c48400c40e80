/*
 * Runs the game through the shell and collects its output and exit code. Standard output comes
 * through the pipe; standard error goes to a temporary file, because popen reads a single stream.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace TestSupport {
namespace {

std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        // A single quote cannot be escaped inside single quotes, so the string is closed, an
        // escaped quote added and the string reopened: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

ProgramRun ProgramRun::Of(const std::vector<std::string>& args) {
    TempDir dir;
    const std::string errFile = (dir.Path() / "stderr").string();
    std::string command = Quoted(DRIFT_PROGRAM);
    for (const std::string& arg : args) {
        command += " " + Quoted(arg);
    }
    command += " 2>" + Quoted(errFile);
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Read to the end before pclose, or a program with much output could block on a full pipe.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.out.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    // The exit code is defined just for a normal exit; other endings give -1, as does a failed
    // popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    // Read while dir still exists. An empty file sets err's fail bit, but str() still returns "".
    err << std::ifstream(errFile).rdbuf();
    run.err = err.str();
    return run;
}

}  // namespace TestSupport
