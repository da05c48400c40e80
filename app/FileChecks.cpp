/*
 * Tries out files by really opening them, and returns a message on failure or nothing on success.
 */
#include "FileChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

std::optional<std::string> FileChecks::Writable(const std::string& path) {
    // Opened without O_TRUNC, so an existing file keeps its contents.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot open " + path + " for writing: " + std::strerror(errno);
    }
    const bool written = ::write(fd, "", 0) == 0;
    // Saved before the close, which may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        return "cannot write to " + path + ": " + std::strerror(writeError);
    }
    return std::nullopt;
}

std::optional<std::string> FileChecks::Readable(const std::string& path) {
    std::error_code error;
    // A missing path gives false here and is caught by the open below.
    if (std::filesystem::is_directory(path, error)) {
        return path + " is a directory, not a file";
    }
    if (!std::ifstream(path, std::ios::binary)) {
        return "cannot read " + path;
    }
    return std::nullopt;
}
