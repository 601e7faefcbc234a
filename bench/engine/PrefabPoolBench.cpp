// Making and removing what a night makes all the time: a projectile's
// shape (a kinematic trigger body, a behaviour, two drawn children) made,
// stepped once and removed, in a scene of 2,000 other objects. The template
// is built anew every time, or kept and taken back. The baseline is the same
// two frames with nothing made.
#include <benchmark/benchmark.h>

#include "engine/core/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOthers = 2000;

class Flight : public Component {
public:
    float speed = 5;
    void Update() override { transform().Translate(transform().up() * (speed * Time::deltaTime())); }
};

void Shot(GameObject& root) {
    auto& body = root.AddComponent<Rigidbody2D>();
    body.bodyType = RigidbodyType2D::Kinematic;
    auto& trigger = root.AddComponent<CircleCollider2D>(0.1f);
    trigger.isTrigger = true;
    root.AddComponent<Flight>();
    for (const char* part : {"Shaft", "Tip"}) {
        auto& sprite = GameObject::Create(part, &root.transform()).AddComponent<SpriteRenderer>();
        sprite.shape = Shape::Rectangle;
    }
}

void BuildScene() {
    for (int i = 0; i < kOthers; ++i) GameObject::Create("other", Vec2{static_cast<float>(i % 50), static_cast<float>(i / 50)});
    Prefab::Register("Shot/Fresh", Shot);
    Prefab::RegisterPooled("Shot/Pooled", Shot);
}

void Cycle(benchmark::State& state, const char* shot) {
    Application app;
    BuildScene();
    app.RunFrames(10, kFrame);
    for (auto _ : state) {
        GameObject* made = shot ? &Prefab::Instantiate(shot, Vec2{-5, -5}) : nullptr;
        app.Step(kFrame);
        if (made) Destroy(*made);
        app.Step(kFrame);
    }
}

void BM_TwoFramesNothingMade(benchmark::State& state) { Cycle(state, nullptr); }
BENCHMARK(BM_TwoFramesNothingMade);

void BM_ShotBuiltAnew(benchmark::State& state) { Cycle(state, "Shot/Fresh"); }
BENCHMARK(BM_ShotBuiltAnew);

void BM_ShotTakenBack(benchmark::State& state) { Cycle(state, "Shot/Pooled"); }
BENCHMARK(BM_ShotTakenBack);

}  // namespace
