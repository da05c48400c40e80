#include "engine/physics/MeshPartFilter.h"

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace Engine {

namespace {

// The passed layers ride in the shape's user pointer (null passes nothing) and a mesh's layer in
// its user index (-1, Bullet's default, before its body joins a world).
uint32_t PassedLayers(const btCollisionShape& part) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(part.getUserPointer()));
}

bool Passes(const btCollisionShape& part, const btCollisionShape& other) {
    const int layer = other.getUserIndex();
    return other.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && layer >= 0 && layer < 32 &&
           (PassedLayers(part) & (1u << layer)) != 0;
}

// Bullet hands over the other object's shape and the part; checking both ways keeps the filter
// independent of which side the compound is on.
bool PartMeetsShape(const btCollisionShape* a, const btCollisionShape* b) {
    return !Passes(*a, *b) && !Passes(*b, *a);
}

}  // namespace

void MeshPartFilter::Install() {
    gCompoundChildShapePairCallback = &PartMeetsShape;
}

void MeshPartFilter::SetPassedLayers(btCollisionShape& part, uint32_t mask) {
    part.setUserPointer(reinterpret_cast<void*>(static_cast<uintptr_t>(mask)));
}

void MeshPartFilter::SetMeshLayer(btCollisionShape& shape, int layer) {
    if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        shape.setUserIndex(layer);
    } else if (shape.isCompound()) {
        auto& compound = static_cast<btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            SetMeshLayer(*compound.getChildShape(i), layer);
        }
    }
}

}  // namespace Engine
