/*
 * Produces a layer's loudness factor sample by sample: each Next call returns the current level
 * and moves the state on by one sample. Attack and decay follow one another, while the release is
 * a separate factor multiplied in once the gate has passed, so it also works when the gate ends in
 * mid-attack.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// The layer's envelope, one sample at a time: a linear attack, an exponential fall to the sustain
/// level, and a linear release after the gate.
class EnvelopeCursor {
public:
    // Times become steps per sample: an attack of 0.01 s at 48000 Hz rises by 1/480 each time. The
    // decay is a time constant, so after `decay` seconds about 37% of the distance to the sustain
    // level is left.
    EnvelopeCursor(const LayerRecipe& layer, float gate, int rate)
        : layer_(layer),
          attackStep_(layer.attack > 0.0f ? 1.0f / (layer.attack * rate) : 1.0f),
          decayFactor_(layer.decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(layer.decay) * rate)) : 1.0),
          releaseStep_(layer.release > 0.0f ? 1.0f / (layer.release * rate) : 1.0f),
          gateSamples_(static_cast<size_t>(gate * rate)) {}
    float Next() {
        float level;
        if (attack_ < 1.0f) {
            level = attack_;
            attack_ += attackStep_;
        } else {
            // Without a decay the level stays at 1 and the sustain value is not used.
            level = layer_.decay > 0.0f
                        ? layer_.sustain + (1.0f - layer_.sustain) * static_cast<float>(excess_)
                        : 1.0f;
            excess_ *= decayFactor_;
        }
        if (sample_++ >= gateSamples_) {
            level *= release_;
            release_ = std::max(0.0f, release_ - releaseStep_);
        }
        return level;
    }

private:
    // A reference, so the recipe must outlive the cursor.
    const LayerRecipe& layer_;
    float attackStep_;
    // Kept in double because the factor lies so close to 1 that float rounding would build up over
    // thousands of multiplications.
    double decayFactor_;
    float releaseStep_;
    size_t gateSamples_;
    float attack_ = 0.0f;
    double excess_ = 1.0;
    float release_ = 1.0f;
    size_t sample_ = 0;
};

}  // namespace Engine
