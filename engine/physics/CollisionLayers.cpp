/*
 * Keeps which layers touch as one 32-bit mask per layer, so testing a pair reads a single bit.
 * SetCollide writes the bit in both layers' masks, which is why Collide and MaskFor can read just
 * one of them. Layers outside 0..31 trip the asserts in debug builds and are otherwise ignored on
 * writes, while reads answer with an empty name, false or an empty mask.
 */
#include "engine/physics/CollisionLayers.h"

#include <cassert>
#include <utility>

namespace Engine {

CollisionLayers::CollisionLayers() {
    masks_.fill(ALL);
    names_[0] = "Default";
}

void CollisionLayers::SetName(int layer, std::string name) {
    assert(IsLayer(layer) && "layer out of range 0..31");
    if (IsLayer(layer)) {
        names_[layer] = std::move(name);
    }
}

const std::string& CollisionLayers::Name(int layer) const {
    static const std::string none;
    return IsLayer(layer) ? names_[layer] : none;
}

int CollisionLayers::ByName(const std::string& name) const {
    // Unnamed layers store empty names, so without this test an empty query would return the first
    // unnamed layer.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < COUNT; ++layer) {
        if (names_[layer] == name) {
            return layer;
        }
    }
    return -1;
}

uint32_t CollisionLayers::MaskOf(std::initializer_list<std::string> names) const {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = ByName(name);
        if (layer >= 0) {
            mask |= Bit(layer);
        }
    }
    return mask;
}

void CollisionLayers::SetCollide(int a, int b, bool collide) {
    assert(IsLayer(a) && IsLayer(b) && "layer out of range 0..31");
    if (!IsLayer(a) || !IsLayer(b)) {
        return;
    }
    if (collide) {
        masks_[a] |= Bit(b);
        masks_[b] |= Bit(a);
    } else {
        masks_[a] &= ~Bit(b);
        masks_[b] &= ~Bit(a);
    }
}

bool CollisionLayers::Collide(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && (masks_[a] & Bit(b)) != 0;
}

uint32_t CollisionLayers::MaskFor(int layer) const {
    return IsLayer(layer) ? masks_[layer] : 0;
}

}  // namespace Engine
