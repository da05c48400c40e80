#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <memory>
#include <vector>

namespace Engine {

struct MeshData;

/// Internal to the physics module (and Bullet-facing, so included by its sources only): one static
/// mesh in the layout Bullet reads, its tree and, when asked for, its seam data. Read-only once built;
/// each body wraps it in a shape of its own, since a shape carries the body's layer.
struct SharedTriangleMesh {
    SharedTriangleMesh(const MeshData& mesh, bool smoothEdges);
    SharedTriangleMesh(const SharedTriangleMesh&) = delete;
    SharedTriangleMesh& operator=(const SharedTriangleMesh&) = delete;

    /// A shape over this mesh for one body; it points into this mesh, which must outlive it.
    std::unique_ptr<btBvhTriangleMeshShape> MakeShape();
    bool Matches(const MeshData& mesh, bool smooth) const;

    bool smoothEdges;
    std::vector<float> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray view;
    std::unique_ptr<btOptimizedBvh> tree;
    btTriangleInfoMap edgeInfo;
};

}  // namespace Engine
