/*
 * Trims a raw recording to the part the game really mixed. Mark makes the very first mixed sample
 * non-zero, so that a run opening in silence can still be told from the silence the driver wrote
 * before it. After the device has closed, KeepMixed finds that sample, restores it and rewrites
 * the file from there.
 */
#include "engine/audio/DiskAudioFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {
constexpr int64_t kBytesPerFrame = 2 * sizeof(int16_t);
}  // namespace

bool DiskAudioFile::InUse() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "disk") == 0;
}

std::string DiskAudioFile::Path() {
    const char* path = SDL_getenv("SDL_DISKAUDIOFILE");
    // SDL's own default when none is given.
    return path && *path ? path : "sdlaudio.raw";
}

bool DiskAudioFile::Mark(int16_t* firstBlock) {
    // A sample that is already non-zero serves as the mark itself; returning false tells KeepMixed
    // not to zero it.
    if (firstBlock[0] != 0) {
        return false;
    }
    firstBlock[0] = 1;
    return true;
}

bool DiskAudioFile::KeepMixed(const std::string& path, int64_t frames, bool marked) {
    std::vector<int16_t> samples;
    {
        // This block closes the input stream before the same path is opened again and truncated.
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        samples.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    }
    // Everything before the mark is the driver's silence: the first non-zero sample is the mark.
    const auto mark = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    // Samples come in left and right pairs, so index 4 is frame 2. The mark sits on a left sample;
    // an odd index means that something else was found, and the file is left alone.
    const int64_t first = (mark - samples.begin()) / 2;
    if (mark == samples.end() || (mark - samples.begin()) % 2 != 0) {
        Log::Write("audio: " + path + " has no mark where the run began; left as written");
        return false;
    }
    if (marked) {
        *mark = 0;
    }
    // The file may hold fewer frames than were mixed, so the count is capped at what follows the
    // mark.
    const int64_t kept = std::min(frames, static_cast<int64_t>(samples.size()) / 2 - first);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(samples.data() + 2 * first), kept * kBytesPerFrame);
    if (!out) {
        Log::Write("audio: cannot rewrite " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
