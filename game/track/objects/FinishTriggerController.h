#pragma once

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

class FinishFireworksController;

/// The platform finish's trigger (tagged "finish"): sets the fireworks off once per finish part.
class FinishTriggerController : public Engine::Component {
public:
    Engine::Handle<FinishFireworksController> Fireworks;
    bool isActive = true;

    /// Called by a car entering the trigger, after its own finish handling.
    void OnFinish();
};

}  // namespace GamePlay::TrackObjects
