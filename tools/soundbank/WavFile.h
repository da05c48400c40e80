#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// Writes 16-bit PCM WAV files.
class WavFile {
public:
    /// `samples` interleaved over `channels`; false with `error` set when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate,
                      std::string* error);
};

}  // namespace Tools
