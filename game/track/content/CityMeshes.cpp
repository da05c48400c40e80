#include "game/track/content/CityMeshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Hash.h"
#include "engine/mesh/Primitives.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::MeshData;

// The track runs along +z and the city sits just behind the finish, so most of it lies toward -z.
constexpr float FORWARD_SHARE = 0.2f;
// Blocks left empty (squares, yards) and blocks split into two narrower buildings.
constexpr float EMPTY_SHARE = 0.1f;
constexpr float SPLIT_SHARE = 0.3f;
// A band of windows a storey, standing proud of the faces so it never flickers into them.
constexpr float STOREY = 6.5f;
constexpr float BAND_HEIGHT = 2.4f;
constexpr float BAND_PROUD = 0.25f;
// Flat roofs: a darker roof inside a rim of the facade's colour.
constexpr float RIM = 1.8f;
constexpr float ROOF_LIFT = 0.15f;
// Low buildings may get a pitched roof, tall ones setbacks.
constexpr float PITCHED_BELOW = 30.0f;
constexpr float STEPPED_ABOVE = 60.0f;
// Roofs and other dark parts take the last tint.
constexpr int DARK = CityMeshes::TINTS - 1;

/// One block of the grid in the city of one seed.
struct Lot {
    uint32_t seed;
    int column;
    int row;

    // 0..1 from the block and a salt.
    float Unit(uint32_t salt) const {
        const uint32_t h =
            Engine::Hash::Mix(Engine::Hash::Mix(seed) ^ static_cast<uint32_t>(column) * 73856093U ^
                              static_cast<uint32_t>(row) * 19349663U ^ salt * 83492791U);
        return static_cast<float>(h & 0xffffU) / 65535.0f;
    }
};

enum class Landmark { None, Tower, Dome, Crane };
constexpr int LANDMARKS = 3;

glm::vec2 BlockCentre(int column, int row) {
    const float x = (static_cast<float>(column) - (CityMeshes::COLUMNS - 1) * 0.5f) * CityMeshes::SPACING;
    const float z =
        (static_cast<float>(row) - (CityMeshes::ROWS - 1) * (1.0f - FORWARD_SHARE)) * CityMeshes::SPACING;
    return {x, z};
}

// Each landmark stands in its own third of the rows, away from the city's edges.
Landmark LandmarkAt(uint32_t seed, int column, int row) {
    constexpr int MARGIN = 4;
    constexpr int THIRD = (CityMeshes::ROWS - 2 * MARGIN) / LANDMARKS;
    for (int k = 0; k < LANDMARKS; ++k) {
        const uint32_t h = Engine::Hash::Mix(seed * 2654435761U + static_cast<uint32_t>(k) * 40503U + 1U);
        const int c = MARGIN + static_cast<int>(h % (CityMeshes::COLUMNS - 2 * MARGIN));
        const int r = MARGIN + k * THIRD + static_cast<int>((h >> 16) % THIRD);
        if (c == column && r == row) {
            return static_cast<Landmark>(k + 1);
        }
    }
    return Landmark::None;
}

// A flat quad a-b-c-d, counter-clockwise seen from the side it faces.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0, 0);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A gable roof of `size` standing on `base`, its ridge along x.
void AddPitchedRoof(MeshData& mesh, glm::vec3 base, glm::vec3 size) {
    const glm::vec3 h{size.x * 0.5f, size.y, size.z * 0.5f};
    const glm::vec3 ridgeLeft = base + glm::vec3(-h.x, h.y, 0);
    const glm::vec3 ridgeRight = base + glm::vec3(h.x, h.y, 0);
    const glm::vec3 corners[] = {base + glm::vec3(-h.x, 0, -h.z), base + glm::vec3(h.x, 0, -h.z),
                                 base + glm::vec3(h.x, 0, h.z), base + glm::vec3(-h.x, 0, h.z)};
    AddQuad(mesh, corners[0], ridgeLeft, ridgeRight, corners[1]);
    AddQuad(mesh, corners[2], ridgeRight, ridgeLeft, corners[3]);
    // The gables as quads folded onto a triangle (the last corner repeats the third).
    AddQuad(mesh, corners[1], ridgeRight, corners[2], corners[2]);
    AddQuad(mesh, corners[3], ridgeLeft, corners[0], corners[0]);
}

// The four sides of a box of `size` on `base`, without top or bottom: a band round a building.
void AddBand(MeshData& mesh, glm::vec3 base, glm::vec3 size) {
    const glm::vec3 h{size.x * 0.5f, size.y, size.z * 0.5f};
    const glm::vec3 low[] = {base + glm::vec3(-h.x, 0, -h.z), base + glm::vec3(h.x, 0, -h.z),
                             base + glm::vec3(h.x, 0, h.z), base + glm::vec3(-h.x, 0, h.z)};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = low[i];
        const glm::vec3 b = low[(i + 1) % 4];
        AddQuad(mesh, a, a + glm::vec3(0, h.y, 0), b + glm::vec3(0, h.y, 0), b);
    }
}

// A box of `size` standing on `base`, without the bottom nobody sees from above.
void AddBox(MeshData& mesh, glm::vec3 base, glm::vec3 size) {
    AddBand(mesh, base, size);
    const glm::vec3 h{size.x * 0.5f, size.y, size.z * 0.5f};
    AddQuad(mesh, base + glm::vec3(-h.x, h.y, -h.z), base + glm::vec3(-h.x, h.y, h.z),
            base + glm::vec3(h.x, h.y, h.z), base + glm::vec3(h.x, h.y, -h.z));
}

// Bands of lit windows up the faces of a box on `base`, each storey lit or not by the lot's hash.
void AddWindows(CityMeshes::City& city, const Lot& lot, uint32_t salt, glm::vec3 base, glm::vec3 size) {
    const float lit = 0.15f + 0.35f * lot.Unit(salt);
    const glm::vec3 band{size.x + 2 * BAND_PROUD, BAND_HEIGHT, size.z + 2 * BAND_PROUD};
    // The top storey's band keeps clear of the roof's rim.
    const int storeys = static_cast<int>((size.y - BAND_HEIGHT - RIM) / STOREY);
    for (int storey = 1; storey <= storeys; ++storey) {
        if (lot.Unit(salt + static_cast<uint32_t>(storey)) < lit) {
            AddBand(city.windows, base + glm::vec3(0, STOREY * static_cast<float>(storey), 0), band);
        }
    }
}

// A block of the facade's tint with its windows.
void AddBlock(CityMeshes::City& city, const Lot& lot, int tint, uint32_t salt, glm::vec3 base,
              glm::vec3 size) {
    AddBox(city.buildings[tint], base, size);
    AddWindows(city, lot, salt, base, size);
}

// A flat roof: dark inside a rim, sometimes with a plant room on it.
void AddFlatRoof(CityMeshes::City& city, const Lot& lot, glm::vec3 top, glm::vec2 footprint) {
    const glm::vec2 h = footprint * 0.5f - glm::vec2(RIM);
    const glm::vec3 roof = top + glm::vec3(0, ROOF_LIFT, 0);
    AddQuad(city.buildings[DARK], roof + glm::vec3(-h.x, 0, -h.y), roof + glm::vec3(-h.x, 0, h.y),
            roof + glm::vec3(h.x, 0, h.y), roof + glm::vec3(h.x, 0, -h.y));
    if (lot.Unit(40) > 0.7f) {
        AddBox(city.buildings[DARK], top + glm::vec3(footprint.x * 0.15f, 0, -footprint.y * 0.1f),
               {footprint.x * 0.3f, 3.5f, footprint.y * 0.35f});
    }
}

// An ordinary building: setbacks when tall, a pitched roof now and then when low, else a flat roof.
void AddBuilding(CityMeshes::City& city, const Lot& lot, int tint, glm::vec3 base, glm::vec2 footprint,
                 float height) {
    const float kind = lot.Unit(30);
    if (height > STEPPED_ABOVE && kind < 0.45f) {
        const float shares[] = {0.55f, 0.8f, 1.0f};
        const float widths[] = {1.0f, 0.75f, 0.5f};
        float bottom = 0;
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 step = footprint * widths[i];
            AddBlock(city, lot, tint, 100 * (i + 1), base + glm::vec3(0, bottom, 0),
                     {step.x, height * shares[i] - bottom, step.y});
            bottom = height * shares[i];
        }
        AddFlatRoof(city, lot, base + glm::vec3(0, height, 0), footprint * widths[2]);
        return;
    }
    AddBlock(city, lot, tint, 100, base, {footprint.x, height, footprint.y});
    if (height < PITCHED_BELOW && kind < 0.5f) {
        AddPitchedRoof(city.buildings[DARK], base + glm::vec3(0, height, 0),
                       {footprint.x + 1, std::min(footprint.x, footprint.y) * 0.35f, footprint.y + 1});
    } else {
        AddFlatRoof(city, lot, base + glm::vec3(0, height, 0), footprint);
    }
}

// A needle of a tower with an observation deck and a spire, twice as tall as the tallest building.
void AddTower(CityMeshes::City& city, const Lot& lot, glm::vec3 base) {
    const float height = 190.0f + 40.0f * lot.Unit(60);
    AddBlock(city, lot, 0, 100, base, {12, height, 12});
    static const MeshData deck = Engine::Primitives::Cylinder(13.0f, 9.0f, 16);
    city.buildings[1].Append(deck,
                             glm::rotate(glm::translate(glm::mat4(1), base + glm::vec3(0, height * 0.8f, 0)),
                                         glm::radians(90.0f), glm::vec3(0, 0, 1)));
    static const MeshData spire = Engine::Primitives::Cone(3.0f, 45.0f, 8);
    city.buildings[DARK].Append(spire, glm::translate(glm::mat4(1), base + glm::vec3(0, height, 0)));
}

// A domed hall: a low wide base, a drum and a dome with a lantern on top.
void AddDome(CityMeshes::City& city, const Lot& lot, glm::vec3 base) {
    constexpr float BASE_HEIGHT = 16.0f;
    constexpr float DRUM = 7.0f;
    const float radius = 16.0f + 4.0f * lot.Unit(70);
    AddBlock(city, lot, 1, 100, base, {radius * 2.6f, BASE_HEIGHT, radius * 2.6f});
    static const MeshData drum = Engine::Primitives::Cylinder(1.0f, 1.0f, 20);
    city.buildings[0].Append(
        drum, glm::scale(
                  glm::rotate(glm::translate(glm::mat4(1), base + glm::vec3(0, BASE_HEIGHT + DRUM * 0.5f, 0)),
                              glm::radians(90.0f), glm::vec3(0, 0, 1)),
                  {DRUM, radius, radius}));
    static const MeshData dome = Engine::Primitives::Sphere(1.0f, 8, 20);
    city.buildings[0].Append(
        dome, glm::scale(glm::translate(glm::mat4(1), base + glm::vec3(0, BASE_HEIGHT + DRUM, 0)),
                         glm::vec3(radius)));
    static const MeshData lantern = Engine::Primitives::Cone(2.5f, 9.0f, 8);
    city.buildings[DARK].Append(
        lantern, glm::translate(glm::mat4(1), base + glm::vec3(0, BASE_HEIGHT + DRUM + radius - 0.5f, 0)));
}

// A building going up: bare floors, a mast beside it and a jib over it.
void AddCrane(CityMeshes::City& city, const Lot& lot, glm::vec3 base) {
    const float floors = 24.0f + 20.0f * lot.Unit(80);
    const float mast = floors + 45.0f;
    AddBox(city.buildings[2], base, {28, floors, 28});
    const glm::vec3 foot = base + glm::vec3(-19, 0, 0);
    AddBox(city.buildings[DARK], foot, {3, mast, 3});
    AddBox(city.buildings[DARK], foot + glm::vec3(18, mast, 0), {62, 2.5f, 2.5f});
    AddBox(city.buildings[DARK], foot + glm::vec3(-12, mast - 1, 0), {8, 5, 5});
    AddBox(city.buildings[DARK], foot + glm::vec3(36, mast - 22, 0), {0.6f, 22, 0.6f});
}

void AddLot(CityMeshes::City& city, const Lot& lot) {
    const glm::vec2 centre = BlockCentre(lot.column, lot.row);
    const glm::vec3 base{centre.x, 0, centre.y};
    switch (LandmarkAt(lot.seed, lot.column, lot.row)) {
        case Landmark::Tower:
            return AddTower(city, lot, base);
        case Landmark::Dome:
            return AddDome(city, lot, base);
        case Landmark::Crane:
            return AddCrane(city, lot, base);
        case Landmark::None:
            break;
    }
    if (lot.Unit(2) < EMPTY_SHARE) {
        return;
    }
    // Towers cluster toward the middle; the edges are low.
    const float middle =
        1.0f - std::abs(static_cast<float>(lot.column) / (CityMeshes::COLUMNS - 1) - 0.5f) * 1.6f;
    const int tint = static_cast<int>(lot.Unit(1) * (CityMeshes::TINTS - 1)) % (CityMeshes::TINTS - 1);
    const glm::vec2 footprint{24.0f + 22.0f * lot.Unit(5), 24.0f + 22.0f * lot.Unit(6)};
    const float height = 10.0f + 115.0f * lot.Unit(3) * lot.Unit(4) * middle;
    if (lot.Unit(7) < SPLIT_SHARE) {
        // Two narrower buildings side by side, the second of its own height and tint.
        const glm::vec2 half{footprint.x * 0.45f, footprint.y};
        const Lot second{lot.seed ^ 0x9e3779b9U, lot.column, lot.row};
        AddBuilding(city, lot, tint, base - glm::vec3(footprint.x * 0.27f, 0, 0), half, height);
        AddBuilding(city, second, (tint + 1) % (CityMeshes::TINTS - 1),
                    base + glm::vec3(footprint.x * 0.27f, 0, 0), half, 10.0f + height * second.Unit(3));
        return;
    }
    AddBuilding(city, lot, tint, base, footprint, height);
}

// The meshes live as long as their race: the slack their growth left is given back.
void Trim(MeshData& mesh) {
    mesh.positions.shrink_to_fit();
    mesh.normals.shrink_to_fit();
    mesh.uvs.shrink_to_fit();
    mesh.indices.shrink_to_fit();
}

}  // namespace

CityMeshes::City CityMeshes::Build(uint32_t seed) {
    City city;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            AddLot(city, Lot{seed, column, row});
        }
    }
    Trim(city.windows);
    for (MeshData& mesh : city.buildings) {
        Trim(mesh);
    }
    return city;
}

MeshData CityMeshes::Ground() {
    const glm::vec2 low = BlockCentre(0, 0) - glm::vec2(SPACING);
    const glm::vec2 high = BlockCentre(COLUMNS - 1, ROWS - 1) + glm::vec2(SPACING);
    MeshData quad = Engine::Primitives::Quad(high - low);
    MeshData mesh;
    mesh.Append(quad, glm::translate(glm::mat4(1), {(low.x + high.x) * 0.5f, 0, (low.y + high.y) * 0.5f}));
    return mesh;
}

}  // namespace GamePlay::Track::Content
