#pragma once

#include "engine/core/Component.h"
#include "engine/mesh/MeshData.h"

namespace Engine {
class SplineMeshComponent;
}  // namespace Engine

namespace GamePlay::Track {

/// The striped kerbs along a road's edges, drawn with their own material so they read against the
/// asphalt. They follow the road: whenever the road's mesh is rebuilt (fitted to the race's width), the
/// kerbs are rebuilt with the road's width. Once the road is batched and can no longer change, this
/// component switches itself off.
class RoadKerbsController : public Engine::Component {
public:
    /// Share of the road's width each kerb takes.
    static constexpr float KERB_SHARE = 0.05f;

    /// The road's extrusion; the kerbs' own extrusion is on this object.
    Engine::Handle<Engine::SplineMeshComponent> Road;

    void LateUpdate() override;
    /// Rebuilds the kerbs now if the road's mesh changed since they were last built.
    void Follow();

    /// Both kerbs: strips raised 0.22 over the outer KERB_SHARE of each side of a unit road, with a
    /// rounded inner lip, running along +z in `slices` steps.
    static Engine::MeshData Profile(int slices);

private:
    const void* builtFor_ = nullptr;
};

}  // namespace GamePlay::Track
