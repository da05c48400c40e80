/*
 * Keeps clips in the order they were added and gives each an id one above its index, which leaves
 * 0 free for the null id.
 */
#include "engine/audio/SoundBank.h"

namespace Engine {

SoundId SoundBank::Add(std::string name, SoundClip clip) {
    if (const SoundId existing = Find(name); !existing.IsNull()) {
        return existing;
    }
    clips_.push_back({std::move(name), std::make_unique<SoundClip>(std::move(clip))});
    // Read after the push, so the first clip gets id 1, which Get turns back into index 0.
    return {static_cast<uint32_t>(clips_.size())};
}

SoundId SoundBank::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return {static_cast<uint32_t>(i + 1)};
        }
    }
    return {};
}

const SoundClip* SoundBank::Get(SoundId id) const {
    if (id.IsNull() || id.value > clips_.size()) {
        return nullptr;
    }
    return clips_[id.value - 1].clip.get();
}

size_t SoundBank::SampleBytes() const {
    size_t bytes = 0;
    for (const Entry& entry : clips_) {
        bytes += entry.clip->samples.size() * sizeof(int16_t);
    }
    return bytes;
}

}  // namespace Engine
