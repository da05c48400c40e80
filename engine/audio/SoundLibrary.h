#pragma once

#include <string>

namespace Engine {

class SoundBank;

/// The game's sounds as recipe files, one `NAME.json` a sound or tune, registered under NAME.
class SoundLibrary {
public:
    /// Reads every recipe in `directory` (in name order) and, with `sampleRate` > 0, synthesises it into
    /// `bank`; with 0 the recipes are only checked. False with `error` naming the first bad file and
    /// its field; every good file is still loaded.
    static bool Load(const std::string& directory, int sampleRate, SoundBank& bank, std::string* error);
};

}  // namespace Engine
