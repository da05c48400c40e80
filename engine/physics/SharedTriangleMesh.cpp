/*
 * Copies a mesh into flat arrays, builds Bullet's tree over them once, and hands out shapes that
 * borrow the result. The constructor's order matters: the arrays are filled, then the view points
 * into them, then bounds, tree and seam data are derived through the view.
 */
#include "engine/physics/SharedTriangleMesh.h"

#include "engine/mesh/MeshData.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cstring>

namespace Engine {

SharedTriangleMesh::SharedTriangleMesh(const MeshData& mesh, bool smooth) : smoothEdges(smooth) {
    positions.reserve(mesh.positions.size() * 3);
    for (const glm::vec3& p : mesh.positions) {
        positions.insert(positions.end(), {p.x, p.y, p.z});
    }
    indices.assign(mesh.indices.begin(), mesh.indices.end());

    // The view keeps raw pointers into `positions` and `indices`, so neither vector may grow or be
    // reassigned after this.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    view.addIndexedMesh(part, PHY_INTEGER);

    // Bounds, tree and seam data come out exactly as a shape building its own would make them: the
    // first shape measures the bounds, which every later shape then reads instead of measuring again.
    btBvhTriangleMeshShape first(&view, true, false);
    view.setPremadeAabb(first.getLocalAabbMin(), first.getLocalAabbMax());
    tree = std::make_unique<btOptimizedBvh>();
    tree->build(&view, true, first.getLocalAabbMin(), first.getLocalAabbMax());
    if (smoothEdges) {
        // Generating edge info finds neighbouring triangles through the shape's tree, and `first`
        // was built without one, so it has to be attached beforehand.
        first.setOptimizedBvh(tree.get());
        btGenerateInternalEdgeInfo(&first, &edgeInfo);
    }
}

std::unique_ptr<btBvhTriangleMeshShape> SharedTriangleMesh::MakeShape() {
    // The final false skips building a tree per shape; the shared one is lent instead and stays
    // owned by this mesh.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(&view, true, false);
    shape->setOptimizedBvh(tree.get());
    if (smoothEdges) {
        shape->setTriangleInfoMap(&edgeInfo);
    }
    return shape;
}

bool SharedTriangleMesh::Matches(const MeshData& mesh, bool smooth) const {
    // Sizes go first because the comparisons below read as many elements from one side as the
    // other holds.
    if (smooth != smoothEdges || mesh.positions.size() * 3 != positions.size() ||
        mesh.indices.size() != indices.size()) {
        return false;
    }
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    // Compares bits, not values: 0.0 and -0.0 count as different positions.
    return std::memcmp(mesh.positions.data(), positions.data(), positions.size() * sizeof(float)) == 0 &&
           std::equal(mesh.indices.begin(), mesh.indices.end(), indices.begin(),
                      [](uint32_t a, int b) { return a == static_cast<uint32_t>(b); });
}

}  // namespace Engine
