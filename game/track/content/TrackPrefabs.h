#pragma once

#include "engine/core/Template.h"

namespace GamePlay::Track::Content {

/// The shared templates of the track: those the prefabs manager hands out and the small pieces the
/// part templates use. Build once with Make(); every template is a fresh recipe, cheap to copy.
struct TrackPrefabs {
    /// Trigger tagged "coin" on the pickup layer.
    Engine::TemplateRef Coin;
    /// A loose traffic cone.
    Engine::TemplateRef Cone;
    /// Gate of loose blocks with label, "checkpoint" trigger child and line.
    Engine::TemplateRef Checkpoint;
    /// Entry trigger, drift and fill overlays along the road.
    Engine::TemplateRef PerfectDriftZone;
    /// Road collider strip: collider controller, path mesh, mesh filter, mesh collider; tag "road".
    Engine::TemplateRef TrackCollider;
    /// Two bursts at the road edges (the lite one smaller).
    Engine::TemplateRef Fireworks;
    Engine::TemplateRef LiteFireworks;
    /// A loose roadside block.
    Engine::TemplateRef SideBlock;
    /// The wall a one-way barrier turns into.
    Engine::TemplateRef RoadBlock;
    /// A cube of the finish's bonus wall.
    Engine::TemplateRef WallCube;

    static TrackPrefabs Make();
};

}  // namespace GamePlay::Track::Content
