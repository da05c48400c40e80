#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/Component.h"

namespace Scenes {

/// Developer report of the built track: rebuilds it `rebuilds` times (one per frame, as a race restart
/// would), then writes one JSON object describing the last build and how long the builds took.
class TrackDump : public Engine::Component {
public:
    int rebuilds = 1;
    std::ostream* out = nullptr;
    std::function<void()> onDone;

    void Update() override;

private:
    void Write();

    std::vector<double> buildMs_;
};

}  // namespace Scenes
