// One frame of a busy scene: 5,000 objects with a behaviour that runs every
// frame, plus 300 dynamic bodies pressed against 50 static ones so that
// their contacts last (and are reported) every step. The engine's own cost
// per frame is what the benchmarks measure; the behaviours do next to nothing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUpdaters = 5000;
constexpr int kStatics = 50;
constexpr int kDynamicsPerStatic = 6;

class Ticker : public Component {
public:
    float timer = 0;
    void Update() override {
        timer += Time::deltaTime();
        if (timer > 1) timer = 0;
    }
};

// Walks into its target every frame and counts the steps it touches
// something, as an enemy at a wall does.
class Attacker : public Component {
public:
    Vec2 target;
    Rigidbody2D* body = nullptr;
    long touches = 0;
    void Start() override { body = GetComponent<Rigidbody2D>(); }
    void Update() override { body->velocity = (target - transform().position()).Normalized(); }
    void OnContactStay(const Contact&) override { ++touches; }
};

void BuildScene() {
    for (int i = 0; i < kUpdaters; ++i) GameObject::Create("ticker").AddComponent<Ticker>();
    for (int s = 0; s < kStatics; ++s) {
        Vec2 centre{static_cast<float>(s % 10) * 6, static_cast<float>(s / 10) * 6};
        auto& wall = GameObject::Create("wall", centre);
        wall.tag = "Building";
        wall.AddComponent<BoxCollider2D>(Vec2{1.5f, 1.5f});
        for (int d = 0; d < kDynamicsPerStatic; ++d) {
            Vec2 at = centre + mathf::Rotate({1.2f, 0}, 60.0f * static_cast<float>(d));
            auto& enemy = GameObject::Create("enemy", at);
            enemy.tag = "Enemy";
            enemy.AddComponent<Rigidbody2D>();
            enemy.AddComponent<CircleCollider2D>(0.4f);
            enemy.AddComponent<Attacker>().target = centre;
        }
    }
}

// Clocks the physics update inside a real frame: one system runs right
// before the physics world, the other right after it.
struct PhysicsClock {
    std::chrono::steady_clock::time_point started;
    double total = 0;
};
PhysicsClock g_clock;

class ClockStart : public System {
public:
    int order() const override { return PhysicsWorld::kOrder - 1; }
    void BeforeUpdate() override { g_clock.started = std::chrono::steady_clock::now(); }
};
class ClockStop : public System {
public:
    int order() const override { return PhysicsWorld::kOrder + 1; }
    void BeforeUpdate() override {
        g_clock.total += std::chrono::duration<double>(std::chrono::steady_clock::now() - g_clock.started).count();
    }
};

void WarmUp(Application& app, benchmark::State& state) {
    BuildScene();
    app.RunFrames(120, kFrame);  // the bodies settle against their walls
    state.counters["touching_pairs"] = static_cast<double>(app.GetSystem<PhysicsWorld>().touchingPairCount());
}

void BM_Frame(benchmark::State& state) {
    Application app;
    app.GetSystem<PhysicsWorld>();
    app.GetSystem<ClockStart>();
    app.GetSystem<ClockStop>();
    WarmUp(app, state);
    g_clock.total = 0;
    for (auto _ : state) app.Step(kFrame);
    state.counters["physics_ms"] = g_clock.total * 1e3 / static_cast<double>(state.iterations());
}

// The physics update on its own: one fixed step with syncing and events.
void BM_PhysicsUpdate(benchmark::State& state) {
    Application app;
    WarmUp(app, state);
    auto& world = app.GetSystem<PhysicsWorld>();
    for (auto _ : state) world.BeforeUpdate();
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsUpdate)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
