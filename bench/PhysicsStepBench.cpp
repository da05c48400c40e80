/*
 * Times a physics step with four boxes driven along a flat triangle-mesh road. The world is built
 * and stepped for a short while first, then each iteration sets the boxes' velocities and advances
 * 0.02 s, so the velocity calls are part of the measured time.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/mesh/MeshData.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// A straight road 8 wide and 200 long, 4 × 400 cells: 3,200 triangles.
Engine::MeshData Road() {
    constexpr int ACROSS = 4;
    constexpr int ALONG = 400;
    Engine::MeshData mesh;
    // 401 rows of 5 vertices, with x from -4 to 4 and z from 0 to 200.
    for (int i = 0; i <= ALONG; ++i) {
        for (int j = 0; j <= ACROSS; ++j) {
            mesh.positions.push_back({-4.0f + 2.0f * j, 0.0f, 0.5f * i});
        }
    }
    // Vertices are stored row by row, five to a row, so at(1, 0) is 5.
    const auto at = [](int i, int j) { return static_cast<uint32_t>(i * (ACROSS + 1) + j); };
    for (int i = 0; i < ALONG; ++i) {
        for (int j = 0; j < ACROSS; ++j) {
            // Both triangles of a cell wind the same way, with their normals pointing up.
            mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            mesh.indices.insert(mesh.indices.end(), {at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    }
    return mesh;
}

void BM_PhysicsStepRoadWithFourCars(benchmark::State& state) {
    const Engine::MeshData road = Road();
    Engine::PhysicsWorld world;
    Engine::BodyDef roadDef;
    roadDef.shape = Engine::ShapeDef::Mesh(road);
    roadDef.mass = 0.0f;
    world.CreateBody(roadDef);
    Engine::BodyId cars[4];
    for (int i = 0; i < 4; ++i) {
        Engine::BodyDef car;
        car.shape = Engine::ShapeDef::Box({0.5f, 0.3f, 1.0f});
        // Side by side at x = -2.7, -0.9, 0.9 and 2.7, inside the road's edges.
        car.position = {-2.7f + 1.8f * i, 0.35f, 10.0f};
        cars[i] = world.CreateBody(car);
    }
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02f);
    }
    for (auto _ : state) {
        // Like the cars: horizontal velocity set each step, vertical left to the physics.
        for (const Engine::BodyId car : cars) {
            const glm::vec3 v = world.GetLinearVelocity(car);
            // From z = 10 a car gains 0.4 a step until 180, then is turned back each time it
            // passes that point, so it doesn't run off the end at 200 in a long run.
            world.SetLinearVelocity(car, {0.0f, v.y, world.GetPosition(car).z < 180.0f ? 20.0f : -20.0f});
        }
        world.Step(0.02f);
        benchmark::DoNotOptimize(world.ContactEnters().size());
    }
}
BENCHMARK(BM_PhysicsStepRoadWithFourCars);

}  // namespace
