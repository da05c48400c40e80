#include "game/track/content/CityMeshes.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Hash.h"
#include "engine/mesh/Primitives.h"

namespace GamePlay::Track::Content {
namespace {

// The track runs along +z and the city sits just behind the finish, so most of it lies toward -z.
constexpr float FORWARD_SHARE = 0.2f;

// 0..1 from a block and a salt.
float Unit(int column, int row, uint32_t salt) {
    const uint32_t h = Engine::Hash::Mix(static_cast<uint32_t>(column) * 73856093U ^
                                         static_cast<uint32_t>(row) * 19349663U ^ salt * 83492791U);
    return static_cast<float>(h & 0xffffU) / 65535.0f;
}

glm::vec2 BlockCentre(int column, int row) {
    const float x = (static_cast<float>(column) - (CityMeshes::COLUMNS - 1) * 0.5f) * CityMeshes::SPACING;
    const float z =
        (static_cast<float>(row) - (CityMeshes::ROWS - 1) * (1.0f - FORWARD_SHARE)) * CityMeshes::SPACING;
    return {x, z};
}

void AddBuilding(Engine::MeshData& mesh, glm::vec2 centre, glm::vec3 size) {
    static const Engine::MeshData box = Engine::Primitives::Box(glm::vec3(1));
    const glm::mat4 place =
        glm::scale(glm::translate(glm::mat4(1), {centre.x, size.y * 0.5f, centre.y}), size);
    mesh.Append(box, place);
}

}  // namespace

Engine::MeshData CityMeshes::Buildings(int tint) {
    Engine::MeshData mesh;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (static_cast<int>(Unit(column, row, 1) * TINTS) % TINTS != tint ||
                Unit(column, row, 2) < 0.12f) {
                continue;
            }
            const glm::vec2 centre = BlockCentre(column, row);
            // Towers cluster toward the middle; the edges are low.
            const float middle = 1.0f - std::abs(static_cast<float>(column) / (COLUMNS - 1) - 0.5f) * 1.6f;
            const float height = 14.0f + 110.0f * Unit(column, row, 3) * Unit(column, row, 4) * middle;
            const float width = 22.0f + 20.0f * Unit(column, row, 5);
            const float depth = 22.0f + 20.0f * Unit(column, row, 6);
            AddBuilding(mesh, centre, {width, height, depth});
            // Some blocks get a lower annex beside the main building.
            if (Unit(column, row, 7) > 0.55f) {
                AddBuilding(mesh, centre + glm::vec2(width * 0.5f, -depth * 0.25f),
                            {12.0f, height * 0.45f, 14.0f});
            }
        }
    }
    return mesh;
}

Engine::MeshData CityMeshes::Ground() {
    const glm::vec2 low = BlockCentre(0, 0) - glm::vec2(SPACING);
    const glm::vec2 high = BlockCentre(COLUMNS - 1, ROWS - 1) + glm::vec2(SPACING);
    Engine::MeshData quad = Engine::Primitives::Quad(high - low);
    Engine::MeshData mesh;
    mesh.Append(quad, glm::translate(glm::mat4(1), {(low.x + high.x) * 0.5f, 0, (low.y + high.y) * 0.5f}));
    return mesh;
}

}  // namespace GamePlay::Track::Content
