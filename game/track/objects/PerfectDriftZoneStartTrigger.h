#pragma once

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

class PerfectDriftZoneController;

/// The zone's entry trigger: the first collider to enter it switches it off, so a zone is entered once.
class PerfectDriftZoneStartTrigger : public Engine::Component {
public:
    Engine::Handle<PerfectDriftZoneController> PerfectDriftZone;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GamePlay::TrackObjects
