/*
 * Equips buildings with their weapons and builds what those weapons send out: projectiles,
 * soldiers and short effects. Arm picks the weapon from the building's row in the rules and adds a
 * disabled shooter or squad component, which the building lists for switching on. The parts refer
 * to one another by prefab name, from tower to projectile to hit effect, so a name used here must
 * be among those RegisterAll files. Effects and the soldier's sword are moved by animation tracks
 * that find their target through the names of child objects, so renaming a child means changing
 * its track too.
 */
#include "scenes/CombatTemplates.hpp"

#include <cmath>
#include <string>

#include "buildings/Building.hpp"
#include "buildings/SpawnBuilding.hpp"
#include "combat/Bullet.hpp"
#include "combat/DestroyOnTime.hpp"
#include "combat/PlayerNPC.hpp"
#include "combat/ShooterBuilding.hpp"
#include "combat/WalkAI.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "rules/BuildingKind.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/CollisionLayers.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/SpriteParts.hpp"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
namespace Night = GameTuning::Night;

namespace {

constexpr Color kInk{0.08f, 0.06f, 0.05f, 0.95f};
// Soldier parts take the orders 8 to 11 in the building layer. Enemy parts begin at 10 in the same
// layer, so a change here shifts which of the two covers the other.
constexpr int kUnitOrder = 8;

// Gives the sprite the common dark outline, 0.03 wide. The reference is returned so that a caller
// can change the outline or set polygon points afterwards.
SpriteRenderer& Sprite(Transform& parent, const char* name, Vec2 at, Shape shape, Vec2 size, Color fill, int layer,
                       int order) {
    return SpriteParts::Add(parent, name, at, shape, size, fill, {kInk, 0.03f, layer}, order);
}

// ---- towers and the barrack -------------------------------------------------------

void RangeRing(GameObject& root, ShooterBuilding& shooter) {
    // The tower's scale and its rangeRadius must both be set and not zero before this runs, since
    // each is used as a divisor.
    auto& ring = GameObject::Create("Range", &root.transform());
    auto& s = ring.AddComponent<SpriteRenderer>();
    s.shape = Shape::Circle;
    // The tower's own scale is undone, so the ring's diameter is the reach.
    float unscale = 1.0f / root.transform().localScale().x;
    // For a tower scaled to 0.8 the size becomes 1.25, and 0.8 * 1.25 gives a circle 1 unit across
    // in the world, ready to be scaled to a diameter.
    s.size = {unscale, unscale};
    s.fill = Color(1, 1, 1, 0.08f);
    s.outline = Color(1, 0.95f, 0.7f, 0.75f);
    // The outline is thinned by the ring's diameter so that it comes out the same for short and
    // long reaches. At a reach of 2.5 the width is 0.05 / 5 = 0.01, and enlarging the ring 5 times
    // brings it back to 0.05.
    s.outlineWidth = 0.05f / (2 * shooter.rangeRadius);
    s.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    ring.SetActive(false);
    shooter.radiusTransform = ring;
}

void Beams(GameObject& root, ShooterBuilding& shooter) {
    for (int i = 0; i < Night::kWizardBeams; ++i) {
        auto& line = GameObject::Create("Beam" + std::to_string(i), &root.transform()).AddComponent<engine::LineRenderer>();
        // Two points, one for each end of the beam.
        line.SetPositionCount(2);
        line.startWidth = 0.12f;
        line.endWidth = 0.06f;
        line.startColor = Color::Hex(0xa9fbff);
        line.endColor = Color::Hex(0xc77dff, 0.85f);
        line.sortingLayer = BuildingLookTemplates::kOverlayLayer;
        line.SetEnabled(false);
        // Each entry pairs a target with its line. The target starts as null and the line is
        // disabled, so a new tower draws no beams. The number of entries made here is fixed by
        // kWizardBeams.
        shooter.lasers.push_back({nullptr, line});
    }
}

// A tower without a projectile ties beams to its targets.
void Tower(GameObject& root, Building& building, const rules::TowerTuning& tuning, const char* projectile) {
    auto& shooter = root.AddComponent<ShooterBuilding>();
    shooter.rangeRadius = tuning.rangeRadius;
    shooter.fireRate = tuning.fireRate;
    // The projectile name doubles as the switch between the two kinds of tower: null means beams
    // from the orb, a name means shots from the turret.
    shooter.isWizardTower = projectile == nullptr;
    const char* muzzle = shooter.isWizardTower ? BuildingLookTemplates::kOrbName : BuildingLookTemplates::kTurretName;
    // Find returns null when the body has no child of that name, and the fire point is then left
    // unset. The body must therefore be built before the building is armed.
    if (Transform* point = root.transform().Find(muzzle)) shooter.firePoint = point->gameObject();
    if (projectile) shooter.bulletPrefab = projectile;
    if (shooter.isWizardTower) Beams(root, shooter);
    // Comes after rangeRadius is assigned, because the ring's outline is worked out from it.
    RangeRing(root, shooter);
    // The shooter stays off while the building is only a ghost, and the list lets the placed
    // building switch it on.
    shooter.SetEnabled(false);
    building.scriptsToEnable.emplace_back(shooter);
}

// The spawn places are children of the barrack with local positions, so they move with it while it
// is being placed. Like the towers' shooter, the squad component waits in scriptsToEnable.
void Barrack(GameObject& root, Building& building) {
    auto& squad = root.AddComponent<SpawnBuilding>();
    squad.spawnPrefab = CombatTemplates::kSoldier;
    squad.timeToSpawn = Night::kTimeToSpawn;
    for (Vec2 at : Night::kSpawnPlaces) {
        auto& place = GameObject::Create("SpawnPlace", &root.transform());
        place.transform().SetLocalPosition(at);
        squad.spawnPlaces.emplace_back(place);
    }
    squad.SetEnabled(false);
    building.scriptsToEnable.emplace_back(squad);
}

// ---- projectiles --------------------------------------------------------------------

void Projectile(GameObject& root, const Night::ProjectileTuning& tuning, bool area) {
    // A kinematic body isn't pushed by contacts, so a shot keeps the course that its script gives
    // it.
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.fixedRotation = true;
    auto& trigger = root.AddComponent<engine::CircleCollider2D>(tuning.radius);
    // A trigger reports the overlap without a physical response, so a shot doesn't shove the enemy
    // it meets.
    trigger.isTrigger = true;
    trigger.categoryBits = CollisionLayers::kProjectile;
    // The filter needs both sides to agree: enemies carry kProjectile in their own mask. Taking
    // either bit away would let shots pass through.
    trigger.maskBits = CollisionLayers::kEnemy;
    auto& bullet = root.AddComponent<Bullet>();
    bullet.speed = tuning.speed;
    bullet.isAreaDamage = area;
    // The area flag chooses the effect as well as the kind of damage, so a cannonball ends in a
    // blast and a bolt in a small flash.
    bullet.effectPrefab = area ? CombatTemplates::kBlast : CombatTemplates::kBoltHit;
    // Puts an end to a shot that never meets an enemy.
    root.AddComponent<DestroyOnTime>().time = tuning.lifetime;
}

// The bolt is drawn pointing along its local +y: the shaft runs from -0.26 to 0.10 and the tip
// from 0.12 to 0.24. Turning it to its flight has to count from that direction.
void Bolt(GameObject& root) {
    Projectile(root, Night::kBolt, false);
    Transform& t = root.transform();
    constexpr int layer = BuildingLookTemplates::kOverlayLayer;
    Sprite(t, "Shaft", {0, -0.08f}, Shape::Rectangle, {0.05f, 0.36f}, Color::Hex(0xd9b27a), layer, 1).outlineWidth = 0.015f;
    auto& tip = Sprite(t, "Tip", {0, 0.12f}, Shape::Polygon, {1, 1}, Color::Hex(0xe8eef5), layer, 2);
    tip.points = {{-0.06f, 0}, {0.06f, 0}, {0, 0.12f}};
    tip.outlineWidth = 0.015f;
}

void Cannonball(GameObject& root) {
    Projectile(root, Night::kCannonball, true);
    constexpr int layer = BuildingLookTemplates::kOverlayLayer;
    Sprite(root.transform(), "Ball", {}, Shape::Circle, {0.26f, 0.26f}, Color::Hex(0x2b2d33), layer, 1);
    Sprite(root.transform(), "Shine", {-0.04f, 0.05f}, Shape::Circle, {0.08f, 0.08f}, Color::Hex(0x8a909c), layer, 2)
        .outlineWidth = 0;
}

// ---- effects: a one-shot state that plays itself, then the object goes -------------------

void Burst(GameObject& root, engine::AnimationClip clip) {
    // The length is read first, because the clip is moved into the animator below and can't be
    // relied on afterwards. The same figure becomes the object's lifetime, so it goes when the
    // animation ends.
    float seconds = clip.length();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Burst", {std::move(clip), "", 1});
    animator.defaultState = "Burst";
    root.AddComponent<DestroyOnTime>().time = seconds;
}

// Makes a track that scales the named child evenly and fades it out. The path has to equal the
// child's name exactly.
engine::AnimationTrack Grow(const char* path, float from, float to, Color colour, float seconds) {
    engine::AnimationTrack track;
    track.path = path;
    track.scale = {{0, {from, from}}, {seconds, {to, to}}};
    Color clear = colour;
    clear.a = 0;
    // The colour holds for the first 40 percent and then fades to zero alpha: with 0.35 seconds it
    // is full until 0.14 and gone at 0.35. Only alpha changes, so the hue stays the same during
    // the fade.
    track.color = {{0, colour}, {seconds * 0.4f, colour}, {seconds, clear}};
    return track;
}

// Replaces the dark outline that Sprite sets with one of the effect's own colour.
SpriteRenderer& EffectDisc(GameObject& root, const char* name, Vec2 size, Color fill, Color outline) {
    auto& s = Sprite(root.transform(), name, {}, Shape::Circle, size, fill, BuildingLookTemplates::kOverlayLayer, 4);
    s.outline = outline;
    s.outlineWidth = 0.05f;
    return s;
}

// A bright pin-prick where a bolt lands.
void BoltHit(GameObject& root) {
    EffectDisc(root, "Flash", {0.34f, 0.34f}, Color::Hex(0xfff2b0, 0.9f), Color::Hex(0xffb340));
    Burst(root, {{Grow("Flash", 0.4f, 1.1f, Color::White(), 0.2f)}, false});
}

// The cannon's blast covers exactly the circle its hit reaches.
void Blast(GameObject& root) {
    // Taken from the bullet's own constant, so the picture follows when the area of damage
    // changes. Fire grows to a scale of 1 and ends at the full diameter; Core is half as wide,
    // grows to 1.2 and ends at 0.6 of it.
    float diameter = 2 * Bullet::kAreaRadius;
    EffectDisc(root, "Fire", {diameter, diameter}, Color::Hex(0xff9a3c, 0.55f), Color::Hex(0xffe07a));
    EffectDisc(root, "Core", {diameter * 0.5f, diameter * 0.5f}, Color::Hex(0xfff1c2, 0.8f), Color::Clear());
    Burst(root, {{Grow("Fire", 0.35f, 1, Color::White(), 0.35f), Grow("Core", 0.5f, 1.2f, Color::White(), 0.25f)},
                 false});
}

void Puff(GameObject& root) {
    EffectDisc(root, "Smoke", {0.7f, 0.7f}, Color(0.85f, 0.85f, 0.9f, 0.7f), Color(1, 1, 1, 0.8f));
    Burst(root, {{Grow("Smoke", 0.4f, 1.6f, Color::White(), Night::kEffectSeconds)}, false});
}

void Splat(GameObject& root) {
    auto& blot = EffectDisc(root, "Blot", {0.9f, 0.55f}, Color::Hex(0x7e3fb0, 0.8f), Color::Hex(0x3a1454));
    // Moved from the overlay down to the decoration layer, so that the blot lies on the ground
    // under buildings and units.
    blot.sortingLayer = BuildingLookTemplates::kDecorationLayer;
    Burst(root, {{Grow("Blot", 0.3f, 1.2f, Color::White(), Night::kEffectSeconds * 1.5f)}, false});
}

// Six shards fly apart and fade.
void Sparks(GameObject& root) {
    engine::AnimationClip clip;
    for (int i = 0; i < 6; ++i) {
        // Each shard needs a name of its own, since its track finds it by that name.
        std::string name = "Shard" + std::to_string(i);
        auto& shard = Sprite(root.transform(), name.c_str(), {}, Shape::Polygon, {1, 1}, Color::Hex(0xffd866),
                             BuildingLookTemplates::kOverlayLayer, 4);
        shard.points = {{0, 0.09f}, {0.05f, 0}, {0, -0.09f}, {-0.05f, 0}};
        // Directions are 60 degrees apart starting at 15, so the six shards head for 15, 75, 135,
        // 195, 255 and 315 degrees, and each travels 0.75 units.
        Vec2 out = engine::mathf::Rotate({0.75f, 0}, 60.0f * static_cast<float>(i) + 15);
        engine::AnimationTrack track = Grow(name.c_str(), 1, 0.4f, Color::White(), Night::kEffectSeconds);
        // Movement and spin end at the same moment as the fade from Grow, so a shard is fully
        // clear when it reaches its end point.
        track.position = {{0, {}}, {Night::kEffectSeconds, out}};
        track.rotation = {{0, 0}, {Night::kEffectSeconds, 180}};
        clip.tracks.push_back(std::move(track));
    }
    Burst(root, std::move(clip));
}

// ---- the soldier ------------------------------------------------------------------------

void SwordStates(GameObject& root, WalkAI& walk) {
    // The track path is read from the root, where this animator sits, so it depends on the names
    // Body and Sword given in Soldier.
    auto& animator = root.AddComponent<engine::Animator>();
    engine::AnimationTrack ready;
    ready.path = "Body/Sword";
    // A single key at zero holds the sword at rest while Ready plays.
    ready.rotation = {{0, 0}};
    engine::AnimationTrack swing = ready;
    // The sword draws back to 50 degrees, strikes through to -70 at half a second and is home
    // again at 0.8. It ends at the angle Ready holds, so the change of state shows no jump.
    swing.rotation = {{0, 0}, {0.25f, 50}, {0.5f, -70}, {0.8f, 0}};
    animator.AddState("Ready", {{{ready}, false}, "", 1});
    animator.AddState("Swing", {{{swing}, false}, "Ready", 1});
    walk.animator = animator;
}

// The collider, the scripts and the health bar sit on the root, while the drawn parts hang under
// Body. Scaling or turning Body therefore leaves the collider and the bar as they are.
void Soldier(GameObject& root) {
    root.tag = "Soldier";
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.fixedRotation = true;
    auto& collider = root.AddComponent<engine::CircleCollider2D>(Night::kSoldierRadius);
    collider.categoryBits = CollisionLayers::kSoldier;
    collider.maskBits = CollisionLayers::kEnemy;
    auto& npc = root.AddComponent<PlayerNPC>();
    auto& walk = root.AddComponent<WalkAI>();
    // Both speeds are set, so that the soldier starts at full pace and the base value is there as
    // well.
    walk.speed = walk.currentSpeed = Night::kSoldierSpeed;

    // The soldier faces along its local −y: shield and sword lead the way.
    auto& look = GameObject::Create("Body", &root.transform());
    look.transform().SetLocalScale({Night::kEnemyLookScale, Night::kEnemyLookScale});
    walk.bodyTransform = look;
    Transform& t = look.transform();
    constexpr int layer = BuildingLookTemplates::kBuildingLayer;
    Sprite(t, "Shoulders", {0, 0.02f}, Shape::RoundedRectangle, {0.42f, 0.22f}, Color::Hex(0x2f5fb8), layer, kUnitOrder);
    Sprite(t, "Helmet", {0, -0.02f}, Shape::Circle, {0.24f, 0.24f}, Color::Hex(0xc9d1da), layer, kUnitOrder + 1);
    Sprite(t, "Plume", {0, 0.04f}, Shape::Rectangle, {0.05f, 0.16f}, Color::Hex(0xd23c3c), layer, kUnitOrder + 2);
    Sprite(t, "Shield", {-0.2f, -0.1f}, Shape::RoundedRectangle, {0.1f, 0.26f}, Color::Hex(0xe8c067), layer,
           kUnitOrder + 2);
    // The sword is an object of its own with its origin at the hand. The blade hangs from -0.03 to
    // -0.37 below that point, so rotating the object swings the blade about the grip and not about
    // its middle.
    auto& sword = GameObject::Create("Sword", &t);
    sword.transform().SetLocalPosition({0.2f, -0.04f});
    Sprite(sword.transform(), "Blade", {0, -0.2f}, Shape::Rectangle, {0.05f, 0.34f}, Color::Hex(0xeef2f6), layer,
           kUnitOrder + 3);
    Sprite(sword.transform(), "Guard", {0, -0.03f}, Shape::Rectangle, {0.14f, 0.04f}, Color::Hex(0x6b4423), layer,
           kUnitOrder + 3);
    SwordStates(root, walk);

    npc.hpBar = HudWidgets::UnitBar(root.transform(), 0.3f, {0.46f, 0.07f}, Color::Hex(0x58a6ff));
}

}  // namespace

// Needs building.type to be set and the body to be in place. A kind with no weapon returns at once
// and gets no component.
void CombatTemplates::Arm(GameObject& root, Building& building) {
    const rules::BuildingKind& kind = rules::KindOf(building.type);
    switch (kind.weapon) {
        case rules::Weapon::None: return;
        case rules::Weapon::Bolts: return Tower(root, building, kind.tower, CombatTemplates::kBolt);
        case rules::Weapon::Cannonballs: return Tower(root, building, kind.tower, CombatTemplates::kCannonball);
        case rules::Weapon::Beams: return Tower(root, building, kind.tower, nullptr);
        case rules::Weapon::Soldiers: return Barrack(root, building);
    }
}

// Has no check against a second call; BuildingTemplates::RegisterAll calls it behind its own.
// Projectiles and effects are registered as pooled because they come and go in numbers, while the
// soldier is registered plainly.
void CombatTemplates::RegisterAll() {
    engine::Prefab::RegisterPooled(kBolt, Bolt);
    engine::Prefab::RegisterPooled(kCannonball, Cannonball);
    engine::Prefab::RegisterPooled(kBoltHit, BoltHit);
    engine::Prefab::RegisterPooled(kBlast, Blast);
    engine::Prefab::RegisterPooled(kPuff, Puff);
    engine::Prefab::RegisterPooled(kSparks, Sparks);
    engine::Prefab::RegisterPooled(kSplat, Splat);
    engine::Prefab::Register(kSoldier, Soldier);
    EnemyTemplates::RegisterAll();
}
