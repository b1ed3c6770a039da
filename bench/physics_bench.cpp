// Cost of one physics step in a store-sized level: one dynamic player body
// driving around among 400 trigger goods (20 shelves of 20) and 40 static
// walls, with its contact events delivered to components.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// Every EventCounter adds to this one total, so a contact delivered to two counters counts twice.
// RunSteps zeroes it before its loop, because the library may call a benchmark function several
// times with different iteration counts.
int g_events = 0;

// Sits on the goods and the player but not on walls, so a wall hit is counted through the player's
// counter alone. Leaving a wall adds nothing, as OnCollisionExit is not overridden here.
class EventCounter : public platform::Cloneable<EventCounter> {
public:
    void OnTriggerEnter(platform::Collider&) override { ++g_events; }
    void OnTriggerExit(platform::Collider&) override { ++g_events; }
    void OnCollisionEnter(const platform::Collision&) override { ++g_events; }
};

constexpr int kShelves = 20;
constexpr int kGoodsPerShelf = 20;
constexpr int kWalls = 40;

// Shelves in a 4 x 5 grid, each with a wall behind its goods; the other 20
// walls are short pillars scattered between the aisles.
void BuildStore(platform::Scene& scene, bool goodsOnShelves) {
    for (int shelf = 0; shelf < kShelves; ++shelf) {
        // The remainder picks the column and the integer division below picks the row: shelf 7
        // gives x = 3 * 26 - 39 = 39 and z = 1 * 8 - 16 = -8.
        const float x = static_cast<float>(shelf % 4) * 26.0f - 39.0f;
        const float z = static_cast<float>(shelf / 4) * 8.0f - 16.0f;
        platform::GameObject& rack = scene.CreateObject("Shelf");
        rack.transform().SetPosition({x, 0.0f, z});
        platform::GameObject& back = scene.CreateObject("ShelfBack", &rack.transform());
        back.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        back.AddComponent<platform::BoxCollider>().SetSize({20.0f, 2.0f, 0.5f});
        for (int k = 0; k < kGoodsPerShelf; ++k) {
            platform::GameObject& good =
                goodsOnShelves ? scene.CreateObject("Good", &rack.transform()) : scene.CreateObject("Good");
            // Goods stand one unit apart from -9.5 to 9.5, centred on the rack, within the 20
            // units of the wall behind them.
            const glm::vec3 local(static_cast<float>(k) - 9.5f, 0.5f, 0.0f);
            if (goodsOnShelves) {
                good.transform().SetLocalPosition(local);
            } else {
                // Adding the rack's position by hand gives the same world place as parenting,
                // since the rack is only moved here, never turned or scaled. The two benchmarks
                // thus differ in hierarchy, not in layout.
                good.transform().SetPosition(glm::vec3(x, 0.0f, z) + local);
            }
            auto& trigger = good.AddComponent<platform::SphereCollider>();
            trigger.SetRadius(0.4f);
            // A trigger reports overlaps without blocking, so the player drives through goods and
            // is stopped only by walls.
            trigger.SetIsTrigger(true);
            good.AddComponent<EventCounter>();
        }
    }
    // Pillar rows run from z = -12 to 12 in steps of 8, midway between shelf rows such as -16 and
    // -8.
    for (int pillar = 0; pillar < kWalls - kShelves; ++pillar) {
        platform::GameObject& wall = scene.CreateObject("Pillar");
        wall.transform().SetPosition(
            {static_cast<float>(pillar % 5) * 20.0f - 40.0f, 0.0f, static_cast<float>(pillar / 5) * 8.0f - 12.0f});
        wall.AddComponent<platform::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    }
    platform::GameObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<platform::SphereCollider>().SetRadius(0.6f);
    auto& body = player.AddComponent<platform::Rigidbody>();
    body.SetFreezeRotation(true);
    player.AddComponent<EventCounter>();
}

void RunSteps(benchmark::State& state, bool goodsOnShelves) {
    platform::Log::SetEcho(false, false);
    platform::Time::Reset();
    // Registration must come before LoadSceneNow, which needs the builder. The references taken
    // below belong to the loaded scene and are used only until Shutdown.
    platform::Engine::RegisterScene(0, [goodsOnShelves](platform::Scene& scene) { BuildStore(scene, goodsOnShelves); });
    platform::Engine::LoadSceneNow(0);
    platform::Scene& scene = platform::Engine::scene();
    auto& physics = scene.System<platform::PhysicsWorld>();
    auto& player = *scene.Find("Player")->GetComponent<platform::Rigidbody>();
    g_events = 0;
    long step = 0;
    for (auto _ : state) {
        // A joystick swept slowly round: the player crosses aisles and goods
        // and runs into walls, as in play.
        const float heading = static_cast<float>(step) * 0.013f;
        // Setting the velocity every step overrides what contacts did to it. The 0.7 makes the two
        // axes drift out of phase: step 0 gives (12, 0, 0), step 100 about (3.2, 0, 9.5).
        player.SetVelocity({12.0f * std::cos(heading), 0.0f, 12.0f * std::sin(heading * 0.7f)});
        platform::Time::BeginFixedStep();
        physics.FixedStep(scene);
        platform::Time::EndFixedStep();
        ++step;
    }
    // Read before Shutdown, while the physics world still exists.
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    state.counters["events/step"] = static_cast<double>(g_events) / static_cast<double>(step);
    platform::Engine::Shutdown();
    platform::Log::SetEcho(true, false);
}

void BM_StoreStep_GoodsOnShelves(benchmark::State& state) { RunSteps(state, true); }
void BM_StoreStep_GoodsAtRoot(benchmark::State& state) { RunSteps(state, false); }

}  // namespace

BENCHMARK(BM_StoreStep_GoodsOnShelves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreStep_GoodsAtRoot)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
