#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include <memory>
#include "engine/core/Component.h"

#include "engine/mesh/MeshData.h"
#include "engine/spline/Spline.h"

namespace Engine {

/// A spline placed by its scene object's transform. Queries are in world space; call Rebuild() after
/// the object moved so the spline follows it.
class SplineComponent : public Component {
public:
    Spline spline;
    /// Percent ranges (x from, y to) where the curve has no surface, e.g. the gap of a jump: the spline
    /// meshes and path strips built along this spline leave them out. The curve itself runs through.
    std::vector<glm::dvec2> gaps;

    /// Takes the object's current transform and rebuilds at once.
    void Rebuild();
    double Length() const { return spline.Length(); }
    SplineSample Evaluate(double percent) const { return spline.Evaluate(percent); }
    glm::vec3 EvaluatePosition(double percent) const { return spline.EvaluatePosition(percent); }
    SplineSample Project(const glm::vec3& worldPoint, int subdivide = 4) const {
        return spline.Project(worldPoint, subdivide);
    }
    int PointCount() const { return spline.PointCount(); }
    double GetPointPercent(int index) const { return spline.GetPointPercent(index); }
    glm::vec3 GetPointPosition(int index, SplineSpace space = SplineSpace::Local) const {
        return spline.GetPointPosition(index, space);
    }
    void SetPointSize(int index, float size) { spline.SetPointSize(index, size); }

    void Awake() override { Rebuild(); }

    /// A mesh built in this spline's local space, moved into `target`'s local space (no copy when the
    /// two spaces coincide, as when the mesh sits on the spline's own object).
    std::shared_ptr<MeshData> IntoSpaceOf(MeshData splineLocal, const SceneObject& target) const;

    /// Builds a mesh along this spline with `builder` (an extruder or a path strip), skipping the gaps,
    /// in `target`'s local space. Empty when the builder refuses its settings.
    template <class Builder>
    std::shared_ptr<MeshData> BuildMesh(Builder builder, const SceneObject& target) {
        Rebuild();
        builder.skipRanges.insert(builder.skipRanges.end(), gaps.begin(), gaps.end());
        builder.space = SplineSpace::Local;
        MeshData mesh;
        if (!builder.Build(spline, mesh)) {
            return nullptr;
        }
        return IntoSpaceOf(std::move(mesh), target);
    }
};

}  // namespace Engine
