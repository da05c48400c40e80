#pragma once

#include "engine/core/Template.h"

namespace GamePlay::Track::Content {

/// Effects played by code outside the track: each template is an object with one particle emitter.
class EffectTemplates {
public:
    /// Gold sparks thrown up where a coin is collected; played with Emit(n), not Play.
    static Engine::TemplateRef CoinBurst();
};

}  // namespace GamePlay::Track::Content
