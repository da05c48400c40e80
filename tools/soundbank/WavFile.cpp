/*
 * Writes a 44-byte header and then the samples. Numbers go out byte by byte, lowest first, as the
 * format wants, so the byte order of the machine does not matter.
 */
#include "tools/soundbank/WavFile.h"

#include <fstream>

namespace Tools {
namespace {

void Put32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate,
                    std::string* error) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second: 48000 Hz mono gives 96000.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const int16_t sample : samples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    // A stream stays failed once an open or a write fails, so one test covers the calls above.
    if (!out) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace Tools
