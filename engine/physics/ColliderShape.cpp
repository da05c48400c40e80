#include "engine/physics/ColliderShape.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "engine/mesh/MeshData.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshPartFilter.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/SharedTriangleMesh.h"
#include "engine/physics/TriangleMeshCache.h"

namespace Engine {

namespace {

// Distinct moving box shapes kept while no body uses them.
constexpr size_t KEPT_BOXES = 256;

bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

ColliderShape::ColliderShape() = default;

ColliderShape::~ColliderShape() = default;

std::unique_ptr<ColliderShape> ColliderShape::Build(const ShapeDef& def, bool movable, std::string& error) {
    std::unique_ptr<ColliderShape> built(new ColliderShape());
    built->root_ = built->Add(def, movable, error);
    if (built->root_ == nullptr) {
        return nullptr;
    }
    return built;
}

bool ColliderShape::IsTriangleMesh() const {
    return root_ != nullptr && root_->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

btCollisionShape* ColliderShape::Add(const ShapeDef& def, bool movable, std::string& error) {
    switch (def.type) {
        case ShapeDef::Type::Box:
            if (!IsPositive(def.halfExtents.x) || !IsPositive(def.halfExtents.y) ||
                !IsPositive(def.halfExtents.z)) {
                error = "box half extents must be positive";
                return nullptr;
            }
            if (movable) {
                return SharedMovingBox(def.halfExtents, def.passesMeshLayers);
            }
            return Keep(std::make_unique<btBoxShape>(ToBt(def.halfExtents)));
        case ShapeDef::Type::Sphere:
            if (!IsPositive(def.radius)) {
                error = "sphere radius must be positive";
                return nullptr;
            }
            return Keep(std::make_unique<btSphereShape>(def.radius));
        case ShapeDef::Type::Capsule:
            if (!IsPositive(def.radius) || !std::isfinite(def.height)) {
                error = "capsule radius must be positive and its height finite";
                return nullptr;
            }
            // Bullet measures only the straight part between the caps.
            return Keep(
                std::make_unique<btCapsuleShape>(def.radius, std::max(0.0f, def.height - 2.0f * def.radius)));
        case ShapeDef::Type::Mesh:
            return AddMesh(def, movable, error);
        case ShapeDef::Type::Compound:
            return AddCompound(def, movable, error);
    }
    error = "unknown shape type";
    return nullptr;
}

btCollisionShape* ColliderShape::AddMesh(const ShapeDef& def, bool movable, std::string& error) {
    if (def.mesh == nullptr) {
        error = "mesh shape without mesh data";
        return nullptr;
    }
    const MeshData& mesh = *def.mesh;
    if (std::string problem = mesh.Validate(); !problem.empty()) {
        error = "mesh shape: " + problem;
        return nullptr;
    }
    if (mesh.TriangleCount() == 0) {
        error = "mesh shape has no triangles";
        return nullptr;
    }
    if (movable) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : mesh.positions) {
            hull->addPoint(ToBt(p), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->initializePolyhedralFeatures();
        return Keep(std::move(hull));
    }

    // The same part geometry comes back with every track build: its tree and seam data are shared.
    std::shared_ptr<SharedTriangleMesh> shared = TriangleMeshCache::Instance().Get(mesh, def.smoothEdges);
    std::unique_ptr<btBvhTriangleMeshShape> shape = shared->MakeShape();
    meshes_.push_back(std::move(shared));
    return Keep(std::move(shape));
}

btCollisionShape* ColliderShape::AddCompound(const ShapeDef& def, bool movable, std::string& error) {
    if (def.children.empty()) {
        error = "compound shape without parts";
        return nullptr;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(def.children.size()));
    for (const ShapeDef& child : def.children) {
        btCollisionShape* part = Add(child, movable, error);
        if (part == nullptr) {
            error = "compound part: " + error;
            return nullptr;
        }
        MeshPartFilter::SetPassedLayers(*part, child.passesMeshLayers);
        const glm::quat& r = child.localRotation;
        compound->addChildShape(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBt(child.localPosition)),
                                part);
    }
    return Keep(std::move(compound));
}

btCollisionShape* ColliderShape::SharedMovingBox(const glm::vec3& halfExtents, uint32_t passesMeshLayers) {
    // Face data gives box-versus-hull contacts several points from one manifold; building it costs
    // tens of microseconds, so one shape serves every moving box of the same size and mesh filter. The
    // cache keeps each shape (a few hundred bytes) after its last body, as a rebuilt track may meet its
    // sizes only after the old track's boxes went; past the bound, shapes no body uses are let go.
    static std::map<std::tuple<float, float, float, uint32_t>, std::shared_ptr<btBoxShape>> cache;
    std::shared_ptr<btBoxShape>& kept =
        cache[std::make_tuple(halfExtents.x, halfExtents.y, halfExtents.z, passesMeshLayers)];
    if (!kept) {
        kept = std::make_shared<btBoxShape>(ToBt(halfExtents));
        kept->initializePolyhedralFeatures();
    }
    sharedShapes_.push_back(kept);
    if (cache.size() > KEPT_BOXES) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
    return sharedShapes_.back().get();
}

btCollisionShape* ColliderShape::Keep(std::unique_ptr<btCollisionShape> shape) {
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
}

}  // namespace Engine
