#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/track/content/TrackPartData.h"
#include "game/track/content/TrackPrefabs.h"

namespace GamePlay::Track::Content {

/// Turns a part's data into a template. The tree: a root with the part's controller (TrackPartController,
/// plus BonusTrackPartController on bonus platforms; StartPartController; FinishPartController), a "Road"
/// child with the spline, its extruded road mesh and renderer, and one child per typed object.
class TrackPartTemplates {
public:
    /// Road slices per unit of profile, and road length per profile repeat.
    static constexpr int ROAD_SLICES = 4;
    static constexpr float ROAD_REPEAT_LENGTH = 6.0f;
    /// The platform finish keeps a modelled road this wide, wider than any race's road.
    static constexpr float FINISH_PLATFORM_WIDTH = 28.0f;

    /// The template of `part`; it keeps copies of the part and a share of `prefabs`, so neither the
    /// library nor the caller has to outlive it.
    static Engine::TemplateRef Make(const TrackPartData& part, std::shared_ptr<const TrackPrefabs> prefabs);
};

}  // namespace GamePlay::Track::Content
