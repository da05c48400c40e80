#pragma once

#include <string>

namespace Tools {

/// Sixteen seconds of a race's sounds played through the game's audio path, paced by 60 Hz frames:
/// music, countdown, an engine revving up, a coin chain, tyres, the drift zone, hits, slow motion and
/// the win stinger over the music. With SDL's disk driver it records them (see the README).
class DemoReel {
public:
    /// 0 when it played, 1 when the recipes or the device failed (the reason on stderr).
    static int Play(const std::string& recipes);
};

}  // namespace Tools
