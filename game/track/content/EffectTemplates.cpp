/*
 * Describes the coin burst as a template whose callback adds one particle emitter to the object it
 * is given and sets its values.
 */
#include "game/track/content/EffectTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace GamePlay::Track::Content {

Engine::TemplateRef EffectTemplates::CoinBurst() {
    return Engine::MakeTemplate("CoinBurst", [](Engine::SceneObject& root) {
        auto& sparks = root.AddComponent<Engine::ParticleEmitter>();
        // A zero rate means no steady stream, so the particles have to be requested explicitly.
        sparks.emissionRate = 0;
        sparks.lifetime = 0.55f;
        sparks.size = 0.55f;
        sparks.endSizeScale = 0.2f;
        sparks.startSpeed = 7.5f;
        sparks.spread = 1.4f;
        sparks.shapeRadius = 0.5f;
        sparks.gravityModifier = 1.0f;
        sparks.startColor = {1.0f, 0.86f, 0.2f, 1};
        sparks.startColorAlt = {1.0f, 1.0f, 0.75f, 1};
    });
}

}  // namespace GamePlay::Track::Content
