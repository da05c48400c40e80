#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Engine {

/// The 32 collision layers: their names and which pairs of layers touch. The matrix is symmetric and
/// starts with every pair touching. Layer 0 is named "Default"; the others start unnamed.
class CollisionLayers {
public:
    static constexpr int COUNT = 32;
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

    CollisionLayers();

    static bool IsLayer(int layer) { return layer >= 0 && layer < COUNT; }
    /// Bit of `layer` in a layer mask.
    static uint32_t Bit(int layer) { return uint32_t{1} << layer; }

    void SetName(int layer, std::string name);
    /// Empty for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    /// The layer with this name, or -1 when none has it.
    int ByName(const std::string& name) const;
    /// Mask of the layers with these names; unknown names add nothing.
    uint32_t MaskOf(std::initializer_list<std::string> names) const;

    void SetCollide(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    /// Mask of every layer that touches `layer`.
    uint32_t MaskFor(int layer) const;

private:
    std::array<std::string, COUNT> names_;
    std::array<uint32_t, COUNT> masks_;
};

}  // namespace Engine
