// The worst night: day 50, enemies alive and pressing on the defence, 60
// towers of the three kinds firing, 18 soldiers fighting and at least 100
// projectiles in flight. BM_NightFrame is one whole frame of game logic and
// physics (no drawing); BM_Box2DAlone steps the same bodies, taken from the
// running night and moving as they move there (enemies walking in,
// soldiers going out to fight, projectiles flying), through Box2D alone
// with the game's own world settings, so the two medians give the ratio of
// the game's cost to the physics engine's own. The first argument is the
// horde: a quarter of, once, four and ten times the largest wave (170), so
// that both costs can be read as they grow with the work. The second plays
// the same night over the island's thousand tiles, as the game does.
//
// Every repetition builds the night afresh and times the same stretch of it,
// kFramesTimed frames from the eighth second on, and the baseline steps its
// mirror as many times: frames that run on at Google Benchmark's choice
// would reach dawn at the small sizes (a night lasts some 90 seconds) and
// time a different stage of it at each size. The counters, read at the end
// of the stretch, show that the night held: the horde still alive, the clock
// still in the night, and as many physics steps as frames; both sides count
// the pairs that touch, on which Box2D's step mostly depends.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "buildings/Building.hpp"
#include "buildings/SpawnBuilding.hpp"
#include "combat/Bullet.hpp"
#include "combat/DestroyOnTime.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/WaveManager.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "rules/EnemyKind.hpp"
#include "scenes/BuildingTemplates.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/MapGrid.hpp"
#include "world/GameManager.hpp"

namespace {

using engine::Vec2;
using Kind = GameManager::BuildingType;
namespace Night = GameTuning::Night;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesBefore = 60 * 8;  // enemies reach the towers, soldiers march out, shots fly
constexpr int kFramesTimed = 60 * 10;
constexpr int kDay = 50;
constexpr int kLargestWave = 170;
constexpr int kTowersPerKind = 20;
constexpr int kBarracks = 6;
constexpr int kProjectiles = 100;
constexpr float kUnkillable = 1e9f;
const Vec2 kCentre{20, 12};

Building& Place(Kind kind, Vec2 at) {
    auto& building = *engine::Prefab::Instantiate(BuildingTemplates::NameOf(kind)).GetComponent<Building>();
    building.Init();
    building.transform().SetPosition(at);
    building.PlaceBuilding();
    building.health = building.maxHealth = kUnkillable;  // the night must stay the worst one
    return building;
}

// Towers on a 10 x 6 grid two units apart, barracks in front of it.
void Defence() {
    const Kind kinds[] = {Kind::BALLISTA_TOWER, Kind::CANNON_TOWER, Kind::WIZARD_TOWER};
    for (int i = 0; i < 3 * kTowersPerKind; ++i)
        Place(kinds[i % 3], kCentre + Vec2{static_cast<float>(i % 10) * 2 - 9, static_cast<float>(i / 10) * 2 - 5});
    for (int b = 0; b < kBarracks; ++b) {
        Building& barrack = Place(Kind::BARRACK, kCentre + Vec2{static_cast<float>(b) * 3 - 7.5f, -8});
        barrack.GetComponent<SpawnBuilding>()->timeToSpawn = 0;
    }
}

// Enemies of every kind on a ring around the defence, walking in.
void Wave(EnemySpawner& spawner, int count) {
    for (int i = 0; i < count; ++i) {
        const rules::EnemyKind& kind = rules::kEnemyKinds[static_cast<std::size_t>(i) % rules::kEnemyKinds.size()];
        Vec2 at = kCentre + engine::mathf::Rotate({14, 0}, 360.0f * static_cast<float>(i) / static_cast<float>(count));
        auto& enemy = *engine::Prefab::Instantiate(EnemyTemplates::NameOf(kind.name), at).GetComponent<Enemy>();
        enemy.hp = kUnkillable;
        spawner.enemies.emplace_back(enemy);
    }
}

// Extra bolts crossing empty sea, so that the count in flight never drops below 100.
void Volley() {
    for (int i = 0; i < kProjectiles; ++i) {
        Vec2 at = kCentre + Vec2{static_cast<float>(i % 20) - 10, 40 + static_cast<float>(i / 20)};
        engine::Prefab::Instantiate(CombatTemplates::kBolt, at).GetComponent<DestroyOnTime>()->time = kUnkillable;
    }
}

struct NightSize {
    int enemies;
    bool onTheMap;
};

NightSize SizeOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), state.range(1) != 0};
}

void BuildNight(engine::Application& app, NightSize size) {
    engine::Random::InitState(50);
    BuildingTemplates::RegisterAll();
    if (size.onTheMap) MapGrid::Build(MapLayout::Island(), engine::GameObject::Create("Map").transform());
    auto& managers = engine::GameObject::Create("managers");
    managers.AddComponent<GameManager>();
    managers.AddComponent<CurrencyManager>();
    auto& clock = managers.AddComponent<DayNightManager>();
    auto& spawner = managers.AddComponent<EnemySpawner>();
    managers.AddComponent<WaveManager>();
    app.Step(kFrame);
    clock.dayNum = kDay;
    clock.isNight = true;
    clock.time = DayNightManager::kNightStart + 1;
    Defence();
    Wave(spawner, size.enemies);
    Volley();
    app.RunFrames(kFramesBefore, kFrame);
}

void Report(engine::Application& app, long long stepsBefore, benchmark::State& state) {
    std::size_t enemies = EnemySpawner::instance->enemies.size(), bullets = 0, soldiers = 0;
    for (engine::GameObject* o : app.liveObjects()) {
        bullets += o->GetComponent<Bullet>() != nullptr;
        soldiers += o->CompareTag("Soldier");
    }
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["projectiles"] = static_cast<double>(bullets);
    state.counters["soldiers"] = static_cast<double>(soldiers);
    state.counters["components"] = static_cast<double>(app.liveComponents().size());
    state.counters["night"] = DayNightManager::instance->isNight ? 1 : 0;
    state.counters["steps"] = static_cast<double>(app.GetSystem<engine::PhysicsWorld>().stepCount() - stepsBefore);
    state.counters["touching"] = static_cast<double>(app.GetSystem<engine::PhysicsWorld>().touchingPairCount());
}

void BM_NightFrame(benchmark::State& state) {
    engine::Application app;
    BuildNight(app, SizeOf(state));
    const long long stepsBefore = app.GetSystem<engine::PhysicsWorld>().stepCount();
    for (auto _ : state) app.Step(kFrame);
    Report(app, stepsBefore, state);
}

// ---- the same bodies in Box2D alone ---------------------------------------------------

std::unique_ptr<b2World> WorldAsTheGameSetsIt() {
    auto world = std::make_unique<b2World>(b2Vec2{0, 0});
    engine::PhysicsWorld::ApplySettings(*world);
    return world;
}

struct Mirror {
    std::unique_ptr<b2World> world = WorldAsTheGameSetsIt();
    // The enemies, each walking at its own speed to the building nearest to
    // where it stood, as the night's do, and pressing on it once there
    // (looking for the nearest again every second, as they do, changes
    // nothing measurable here).
    struct Walker {
        b2Body* body;
        b2Vec2 target;
        float speed;
    };
    std::vector<Walker> enemies;
    // The soldiers, and the objects of the night whose steps they repeat.
    std::vector<b2Body*> soldiers;
    std::vector<engine::Ref<engine::GameObject>> soldiersInTheNight;
    // Soldier k's velocity in step i, at [i * soldiers.size() + k].
    std::vector<b2Vec2> soldierVelocities;
};

b2Vec2 NearestBuilding(Vec2 from) {
    Vec2 nearest = kCentre;
    float best = -1;
    for (const auto& building : GameManager::instance->allPlacedBuildings) {
        const Vec2 at = building->transform().position();
        const float d = Vec2::Distance(from, at);
        if (best < 0 || d < best) {
            best = d;
            nearest = at;
        }
    }
    return {nearest.x, nearest.y};
}

// A collider of no rigid body whose category or mask is empty (the map's
// tiles) collides with nothing: the game keeps it out of the world it steps,
// and a Box2D program would not step shapes that can touch nothing either,
// so the baseline leaves it out as well. Everything else the game steps, the
// mirror steps too.
bool TouchesNothing(const engine::Collider2D& collider) {
    return !collider.attachedRigidbody() && (collider.categoryBits == 0 || collider.maskBits == 0);
}

b2BodyType TypeOf(const engine::Collider2D& collider) {
    const engine::Rigidbody2D* rb = collider.attachedRigidbody();
    if (!rb) return b2_staticBody;
    return rb->bodyType == engine::RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
}

void AddShapes(b2Body& body, const engine::Collider2D& collider) {
    for (const engine::ColliderShape& shape : collider.BuildShapes(collider.transform().lossyScale())) {
        b2FixtureDef def;
        def.isSensor = collider.isTrigger;
        def.density = 1;
        def.filter.categoryBits = collider.categoryBits;
        def.filter.maskBits = collider.maskBits;
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (shape.kind == engine::ColliderShape::Kind::Circle) {
            circle.m_p.Set(shape.centre.x, shape.centre.y);
            circle.m_radius = shape.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> points;
            for (Vec2 p : shape.points) points.emplace_back(p.x, p.y);
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            def.shape = &polygon;
        }
        body.CreateFixture(&def);
    }
}

// Projectiles fly by their transforms in the night; in the mirror they fly
// by velocity, at the same speed along the same heading.
Vec2 FlightOf(const engine::Collider2D& collider) {
    if (const auto* bullet = collider.GetComponent<Bullet>()) return collider.transform().up() * bullet->speed;
    return collider.attachedRigidbody()->velocity;
}

Mirror MirrorOf(engine::Application& app) {
    Mirror mirror;
    for (engine::Component* c : app.liveComponents()) {
        auto* collider = dynamic_cast<engine::Collider2D*>(c);
        if (!collider || !collider->registered() || TouchesNothing(*collider)) continue;
        b2BodyDef def;
        def.type = TypeOf(*collider);
        Vec2 at = collider->transform().position();
        def.position.Set(at.x, at.y);
        def.angle = collider->transform().rotation() * engine::mathf::Deg2Rad;
        def.fixedRotation = true;
        b2Body* body = mirror.world->CreateBody(&def);
        AddShapes(*body, *collider);
        if (const auto* enemy = collider->GetComponent<Enemy>())
            mirror.enemies.push_back({body, NearestBuilding(at), enemy->speed});
        if (collider->gameObject().CompareTag("Soldier")) {
            mirror.soldiers.push_back(body);
            mirror.soldiersInTheNight.emplace_back(collider->gameObject());
        }
        if (def.type == b2_kinematicBody) {
            const Vec2 flight = FlightOf(*collider);
            body->SetLinearVelocity({flight.x, flight.y});
        }
    }
    return mirror;
}

// The night's soldiers walk out to the enemies and fight where they meet
// them, and touch more of them than soldiers standing at their barracks
// would. So the night is played on through the stretch the bench times, and
// each soldier's steps are kept as velocities, for the mirror's soldier to
// walk the same steps. A soldier that falls stands where it fell.
void RecordSoldiers(engine::Application& app, Mirror& mirror) {
    const std::size_t n = mirror.soldiers.size();
    std::vector<Vec2> last(n);
    for (std::size_t k = 0; k < n; ++k) last[k] = mirror.soldiersInTheNight[k]->transform().position();
    mirror.soldierVelocities.reserve(n * kFramesTimed);
    for (int i = 0; i < kFramesTimed; ++i) {
        app.Step(kFrame);
        for (std::size_t k = 0; k < n; ++k) {
            const engine::Ref<engine::GameObject>& soldier = mirror.soldiersInTheNight[k];
            const Vec2 at = soldier ? soldier->transform().position() : last[k];
            const Vec2 v = (at - last[k]) * (1 / kFrame);
            mirror.soldierVelocities.emplace_back(v.x, v.y);
            last[k] = at;
        }
    }
}

// The pairs of bodies that touch, as the night counts its touching pairs of
// colliders (each collider of the mirror has a body of its own): the
// solver's work grows with them.
std::size_t TouchingPairs(b2World& world) {
    std::set<std::pair<const b2Body*, const b2Body*>> pairs;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Body* a = c->GetFixtureA()->GetBody();
        const b2Body* b = c->GetFixtureB()->GetBody();
        pairs.insert(std::minmax(a, b));
    }
    return pairs.size();
}

void BM_Box2DAlone(benchmark::State& state) {
    engine::Application app;
    BuildNight(app, SizeOf(state));
    Mirror mirror = MirrorOf(app);
    RecordSoldiers(app, mirror);
    const b2Vec2* soldierVelocity = mirror.soldierVelocities.data();
    for (auto _ : state) {
        for (const Mirror::Walker& enemy : mirror.enemies) {
            b2Vec2 towards = enemy.target - enemy.body->GetPosition();
            towards.Normalize();
            enemy.body->SetLinearVelocity(enemy.speed * towards);
        }
        for (b2Body* soldier : mirror.soldiers) soldier->SetLinearVelocity(*soldierVelocity++);
        mirror.world->Step(kFrame, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    }
    state.counters["bodies"] = static_cast<double>(mirror.world->GetBodyCount());
    state.counters["touching"] = static_cast<double>(TouchingPairs(*mirror.world));
    state.counters["steps"] = static_cast<double>(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"enemies", "onTheMap"})
        ->ArgsProduct({{kLargestWave / 4, kLargestWave, 4 * kLargestWave, 10 * kLargestWave}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kFramesTimed)
        ->Repetitions(10)
        ->DisplayAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_NightFrame)->Apply(Sizes);
BENCHMARK(BM_Box2DAlone)->Apply(Sizes);
