#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundId.h"

namespace Engine {

/// Named clips. A clip stays at its address for the bank's lifetime, so voices may read it while
/// more are added.
class SoundBank {
public:
    /// Adds `clip` under `name`, replacing nothing: a name given twice keeps the first clip and
    /// returns its id.
    SoundId Add(std::string name, SoundClip clip);
    /// The null id when no clip has that name.
    SoundId Find(std::string_view name) const;
    /// Null for a null or unknown id.
    const SoundClip* Get(SoundId id) const;
    size_t Size() const { return clips_.size(); }
    /// Bytes of sample data held.
    size_t SampleBytes() const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<SoundClip> clip;
    };
    std::vector<Entry> clips_;
};

}  // namespace Engine
