/*
 * Sends each line to the sink if one is set, else to the opened file, else to stderr. Both outputs
 * live in function-local statics, built on first use, so logging during static initialization
 * works too.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>

namespace Engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::unique_ptr<std::FILE, FileCloser>& LogFile() {
    static std::unique_ptr<std::FILE, FileCloser> file;
    return file;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Write(std::string_view line) {
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    std::FILE* out = LogFile() ? LogFile().get() : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

bool Log::OpenFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        return false;
    }
    // Closes any earlier file; a failed open returned above and left the current output alone.
    LogFile().reset(f);
    return true;
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace Engine
