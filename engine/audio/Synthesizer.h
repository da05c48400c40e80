#pragma once

#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// Turns recipes into clips at one sample rate. The same recipe gives the same samples every time.
class Synthesizer {
public:
    explicit Synthesizer(int sampleRate);

    SoundClip Render(const SoundRecipe& recipe) const;
    /// A loop of exactly the tune's bars; notes ringing past the end sound on at its start. Every
    /// track's instrument must be one of the recipe's.
    SoundClip Render(const MusicRecipe& recipe) const;

private:
    /// The sound as floats, `transpose` times its frequencies, layers without a length held `gate` s.
    std::vector<float> RenderNote(const SoundRecipe& recipe, float transpose, float gate) const;
    std::vector<float> RenderLoop(const SoundRecipe& recipe) const;
    SoundClip ToClip(std::vector<float> samples, float peak) const;

    int sampleRate_;
};

}  // namespace Engine
