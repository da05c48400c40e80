#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// The file SDL's disk audio driver writes (`SDL_DISKAUDIOFILE`, raw interleaved stereo 16-bit).
/// The driver writes silent blocks while the device is still paused after opening, as many as its
/// thread manages, and may write one after the last block mixed. A paced recording marks its first
/// frame (a least significant bit, put back afterwards) and is cut back to exactly the mixed frames,
/// so that the file starts at the game's time zero.
class DiskAudioFile {
public:
    /// True when SDL's current audio driver is the disk driver.
    static bool InUse();
    /// The path the disk driver writes to.
    static std::string Path();
    /// Sets the mark on the first mixed block: its first sample is made non-zero; true when it was zero.
    static bool Mark(int16_t* firstBlock);
    /// Keeps the `frames` frames from the mark on and takes the mark out again; false (logging why)
    /// when the mark is missing or the file cannot be rewritten.
    static bool KeepMixed(const std::string& path, int64_t frames, bool marked);
};

}  // namespace Engine
