// The city below the track: one seed always builds the same city, other seeds other ones, each with
// the variety a skyline needs (heights, roofs, windows, landmarks) in a handful of meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/track/content/CityMeshes.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::MeshData;

float Top(const MeshData& mesh) {
    float top = 0;
    for (const glm::vec3& p : mesh.positions) {
        top = std::max(top, p.y);
    }
    return top;
}

// Where the highest point of a mesh stands on the ground.
glm::vec2 Peak(const MeshData& mesh) {
    const auto highest = std::max_element(mesh.positions.begin(), mesh.positions.end(),
                                          [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
    return {highest->x, highest->z};
}

TEST(CityMeshes, OneSeedAlwaysBuildsTheSameCityAndAnotherSeedAnother) {
    const CityMeshes::City first = CityMeshes::Build(7);
    const CityMeshes::City again = CityMeshes::Build(7);
    const CityMeshes::City other = CityMeshes::Build(8);
    for (int tint = 0; tint < CityMeshes::TINTS; ++tint) {
        SCOPED_TRACE(testing::Message() << "tint " << tint);
        EXPECT_EQ(first.buildings[tint].positions, again.buildings[tint].positions);
        EXPECT_EQ(first.buildings[tint].indices, again.buildings[tint].indices);
        EXPECT_NE(first.buildings[tint].positions, other.buildings[tint].positions);
    }
    EXPECT_EQ(first.windows.positions, again.windows.positions);
    EXPECT_NE(first.windows.positions, other.windows.positions);
}

TEST(CityMeshes, EveryMeshIsWellFormedAndLiesOnTheGround) {
    for (const uint32_t seed : {0u, 1u, 12345u, 0xffffffffu}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const CityMeshes::City city = CityMeshes::Build(seed);
        std::vector<const MeshData*> meshes = {&city.windows};
        for (const MeshData& tint : city.buildings) {
            meshes.push_back(&tint);
        }
        for (const MeshData* mesh : meshes) {
            EXPECT_FALSE(mesh->Empty());
            EXPECT_EQ(mesh->Validate(), "");
            const auto lowest =
                std::min_element(mesh->positions.begin(), mesh->positions.end(),
                                 [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
            EXPECT_GE(lowest->y, 0.0f) << "nothing sinks below the ground";
        }
    }
}

TEST(CityMeshes, SkylineVariesAndTheTowerStandsAboveItSomewhereElseInEachCity) {
    std::set<std::pair<int, int>> towerPlaces;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const CityMeshes::City city = CityMeshes::Build(seed);
        // The palest tint carries the tower; its spire, in the dark tint, rises above all the rest.
        const float tower = Top(city.buildings[0]);
        EXPECT_GT(tower, 180.0f);
        EXPECT_GT(Top(city.buildings[CityMeshes::TINTS - 1]), tower);
        const glm::vec2 peak = Peak(city.buildings[CityMeshes::TINTS - 1]);
        towerPlaces.insert({static_cast<int>(std::lround(peak.x)), static_cast<int>(std::lround(peak.y))});
        // Flat roofs and pitched ones: normals straight up, and slopes that are neither up nor sideways.
        bool flat = false;
        bool sloped = false;
        for (const glm::vec3& n : city.buildings[CityMeshes::TINTS - 1].normals) {
            flat = flat || n.y > 0.999f;
            sloped = sloped || (n.y > 0.3f && n.y < 0.95f && std::abs(n.x) < 1e-4f);
        }
        EXPECT_TRUE(flat);
        EXPECT_TRUE(sloped);
        // Lit storeys at many different heights.
        std::set<int> storeys;
        for (const glm::vec3& p : city.windows.positions) {
            storeys.insert(static_cast<int>(p.y));
        }
        EXPECT_GT(storeys.size(), 20u);
    }
    EXPECT_GT(towerPlaces.size(), 4u) << "the landmarks move from one city to the next";
}

}  // namespace
}  // namespace GamePlay::Track::Content
