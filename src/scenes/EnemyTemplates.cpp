/*
 * Builds the enemies, one template for each row of the enemy table. Each is a nest of three
 * objects: the root holds body, collider, script and bar, Skin below it holds the drawing scale,
 * and Body inside Skin holds the shapes. Walking and lunging move Body alone, so the animation
 * doesn't disturb the collider or the bar. The look is chosen by the row's type, while radius,
 * speed and damage come from its numbers. A second animator on the flash lets a hit show without
 * breaking off the walk or the attack.
 */
#include <string>
#include <vector>

#include "combat/Enemy.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "rules/EnemyKind.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/CollisionLayers.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
namespace Night = GameTuning::Night;

namespace {

constexpr int kOrder = 10;  // over the buildings they attack

// Every kind has an outline of its own weight and colour, so that kinds
// tell apart by shape and edge, not by fill alone.
struct Ink {
    Color colour;
    float width;
};

// The order is counted from kOrder, so a look only states how its own pieces overlap: 0 for the
// back, 3 for eyes and 6 for the hit flash over them.
SpriteRenderer& Piece(Transform& body, const char* name, Vec2 at, Shape shape, Vec2 size, Color fill, Ink ink,
                      int order = 0) {
    auto& object = GameObject::Create(name, &body);
    object.transform().SetLocalPosition(at);
    auto& s = object.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.outline = ink.colour;
    s.outlineWidth = ink.width;
    s.sortingLayer = BuildingLookTemplates::kBuildingLayer;
    s.sortingOrder = kOrder + order;
    return s;
}

// The piece stays at the origin with a size of 1 by 1, so the points are written directly in the
// coordinates of the body.
SpriteRenderer& Shape2(Transform& body, const char* name, std::vector<Vec2> points, Color fill, Ink ink, int order) {
    auto& s = Piece(body, name, {}, Shape::Polygon, {1, 1}, fill, ink, order);
    s.points = std::move(points);
    return s;
}

// The gap is the distance between the two centres, split along y because the looks face +x. For
// the slime, a centre of 0.02 and a gap of 0.14 put the eyes at 0.09 and -0.05. Their order of 3
// keeps them above the other pieces of the face.
void Eyes(Transform& body, Vec2 at, float gap, float size, Color colour) {
    constexpr Ink none{Color::Clear(), 0};
    Piece(body, "Eye", at + Vec2{0, gap / 2}, Shape::Circle, {size, size}, colour, none, 3);
    Piece(body, "Eye", at - Vec2{0, gap / 2}, Shape::Circle, {size, size}, colour, none, 3);
}

// ---- the looks: drawn facing +x, the way they walk ---------------------------------

void Slime(Transform& b) {
    Ink ink{Color::Hex(0x1d5a23), 0.06f};
    Piece(b, "Blob", {0, -0.02f}, Shape::Circle, {0.5f, 0.4f}, Color::Hex(0x6fd66a, 0.92f), ink);
    Piece(b, "Shine", {-0.08f, 0.08f}, Shape::Circle, {0.12f, 0.08f}, Color(1, 1, 1, 0.6f), {Color::Clear(), 0}, 1);
    Eyes(b, {0.1f, 0.02f}, 0.14f, 0.07f, Color::Hex(0x10240f));
}

// The ears have order 0 and the head 1, so the head covers the ears' inner ends and only the tips
// stick out.
void Goblin(Transform& b) {
    Ink ink{Color::Black(), 0.025f};
    Piece(b, "Body", {-0.03f, -0.08f}, Shape::RoundedRectangle, {0.26f, 0.22f}, Color::Hex(0x7a5a2e), ink);
    Piece(b, "Head", {0.04f, 0.1f}, Shape::Circle, {0.26f, 0.24f}, Color::Hex(0x8bbf3c), ink, 1);
    Shape2(b, "Ear", {{-0.05f, 0.14f}, {-0.22f, 0.24f}, {-0.04f, 0.2f}}, Color::Hex(0x8bbf3c), ink, 0);
    Shape2(b, "Ear", {{0.12f, 0.16f}, {0.26f, 0.28f}, {0.1f, 0.22f}}, Color::Hex(0x8bbf3c), ink, 0);
    Piece(b, "Eye", {0.1f, 0.12f}, Shape::Circle, {0.06f, 0.06f}, Color::Hex(0xff3b2f), {Color::Clear(), 0}, 3);
    Piece(b, "Dagger", {0.18f, -0.1f}, Shape::Rectangle, {0.16f, 0.04f}, Color::Hex(0xd6dbe0), ink, 2);
}

void Wolf(Transform& b) {
    Ink ink{Color::Hex(0x1f2228), 0.035f};
    Piece(b, "Body", {-0.04f, -0.02f}, Shape::Circle, {0.62f, 0.3f}, Color::Hex(0x8d939c), ink);
    Shape2(b, "Tail", {{-0.3f, 0}, {-0.5f, 0.12f}, {-0.44f, -0.02f}}, Color::Hex(0x6f757d), ink, 0);
    Piece(b, "Head", {0.26f, 0.08f}, Shape::Circle, {0.24f, 0.2f}, Color::Hex(0xa3a9b1), ink, 1);
    Shape2(b, "Snout", {{0.34f, 0.04f}, {0.46f, 0.06f}, {0.36f, 0.13f}}, Color::Hex(0xa3a9b1), ink, 1);
    Shape2(b, "Ear", {{0.2f, 0.15f}, {0.23f, 0.28f}, {0.29f, 0.16f}}, Color::Hex(0x6f757d), ink, 2);
    Piece(b, "Eye", {0.3f, 0.11f}, Shape::Circle, {0.05f, 0.05f}, Color::Hex(0xffd23a), {Color::Clear(), 0}, 3);
}

// The shield brings its own pale, wider rim instead of the orc's dark ink, which sets it off from
// the body behind it.
void Orc(Transform& b) {
    Ink ink{Color::Hex(0x20150c), 0.05f};
    Piece(b, "Body", {-0.02f, -0.05f}, Shape::RoundedRectangle, {0.5f, 0.46f}, Color::Hex(0x4f7a3a), ink).cornerRadius =
        0.1f;
    Piece(b, "Head", {0.1f, 0.2f}, Shape::RoundedRectangle, {0.28f, 0.24f}, Color::Hex(0x5f8f45), ink, 1);
    Piece(b, "Tusk", {0.2f, 0.12f}, Shape::Rectangle, {0.04f, 0.08f}, Color::Hex(0xf3ecd8), ink, 2);
    Piece(b, "Eye", {0.17f, 0.24f}, Shape::Circle, {0.06f, 0.05f}, Color::Hex(0xffef5a), {Color::Clear(), 0}, 3);
    Piece(b, "Shield", {0.24f, -0.08f}, Shape::Circle, {0.3f, 0.34f}, Color::Hex(0x7a4d26), {Color::Hex(0xb8c0c8), 0.06f},
          2);
}

// A single see-through polygon forms the whole figure; its ragged lower edge comes from points
// that alternate between about -0.2 and -0.12.
void Wraith(Transform& b) {
    Ink ink{Color::Hex(0x9ff4ff, 0.9f), 0.045f};
    Shape2(b, "Shroud",
           {{0.22f, 0.06f}, {0.06f, 0.28f}, {-0.14f, 0.22f}, {-0.24f, 0.02f}, {-0.3f, -0.2f}, {-0.16f, -0.12f},
            {-0.06f, -0.24f}, {0.06f, -0.12f}, {0.18f, -0.2f}},
           Color::Hex(0x6b4fb8, 0.6f), ink, 0);
    Eyes(b, {0.08f, 0.08f}, 0.12f, 0.07f, Color::Hex(0xb8fbff));
}

void Ogre(Transform& b) {
    Ink ink{Color::Hex(0x2a1608), 0.07f};
    Piece(b, "Belly", {-0.04f, -0.06f}, Shape::Circle, {0.86f, 0.76f}, Color::Hex(0xb98a5e), ink);
    Piece(b, "Loincloth", {-0.04f, -0.3f}, Shape::Rectangle, {0.46f, 0.14f}, Color::Hex(0x6b4423), ink, 1);
    Piece(b, "Head", {0.14f, 0.3f}, Shape::Circle, {0.34f, 0.3f}, Color::Hex(0xc99a6c), ink, 1);
    Piece(b, "Eye", {0.22f, 0.33f}, Shape::Circle, {0.06f, 0.06f}, Color::Black(), {Color::Clear(), 0}, 3);
    auto& club = Shape2(b, "Club", {{0.3f, -0.2f}, {0.36f, -0.22f}, {0.58f, 0.22f}, {0.46f, 0.28f}},
                        Color::Hex(0x7b5532), ink, 2);
    // The ogre's own ink is 0.07 wide, which would be heavy on so narrow a shape, so the club's
    // outline is thinned after it is made.
    club.outlineWidth = 0.04f;
}

// A type without a case here would draw nothing and leave the enemy with just its flash and bar,
// so a new kind needs a case as well as a row.
void Look(rules::EnemyType kind, Transform& body) {
    switch (kind) {
        case rules::EnemyType::Slime: return Slime(body);
        case rules::EnemyType::Goblin: return Goblin(body);
        case rules::EnemyType::Wolf: return Wolf(body);
        case rules::EnemyType::Orc: return Orc(body);
        case rules::EnemyType::Wraith: return Wraith(body);
        case rules::EnemyType::Ogre: return Ogre(body);
    }
}

// ---- motion -----------------------------------------------------------------------

engine::AnimationTrack BodyTrack() {
    engine::AnimationTrack track;
    // The path starts at the root, where the animator of Walks sits, and must match the object
    // names given in FillEnemy.
    track.path = "Skin/Body";
    return track;
}

// The stride passed in is the enemy's speed, so quick kinds also step quickly. It is a divisor and
// must not be zero.
void Walks(GameObject& root, Enemy& enemy, float stride) {
    auto& animator = root.AddComponent<engine::Animator>();
    engine::AnimationTrack bob = BodyTrack();
    // At a speed of 1.2 one bob takes 0.3 seconds, and at 0.6 it takes 0.6 seconds.
    float step = 0.36f / stride;
    // The first and last keys are equal in position and in rotation, so the loop closes without a
    // jerk.
    bob.position = {{0, {0, 0}}, {step / 2, {0, 0.05f}}, {step, {0, 0}}};
    bob.rotation = {{0, 4}, {step / 2, -4}, {step, 4}};
    engine::AnimationTrack lunge = BodyTrack();
    // The lunge goes forward along +x for 0.12 seconds and takes 0.2 to come back. It ends at the
    // rest position, after which the state returns to Move.
    lunge.position = {{0, {0, 0}}, {0.12f, {0.16f, 0.02f}}, {0.32f, {0, 0}}};
    lunge.rotation = {{0, 0}, {0.12f, -14}, {0.32f, 0}};
    animator.AddState("Move", {{{bob}, true}, "", 1});
    animator.AddState("Attack", {{{lunge}, false}, "Move", 1});
    enemy.animator = animator;
}

// A white silhouette over the body that blinks on every hit.
void HitFlash(Transform& body, Enemy& enemy, float radius) {
    // The disc is a child of Body and so follows the bob and the lunge. A radius of 0.25 gives
    // 0.55 by 0.5 before the scale of Skin is applied.
    auto& flash = Piece(body, "Flash", {}, Shape::Circle, {radius * 2.2f, radius * 2}, Color::White(),
                        {Color::Clear(), 0}, 6);
    // Starts clear, so that a new enemy isn't covered in white before its first hit.
    flash.color = Color::Clear();
    auto& animator = flash.gameObject().AddComponent<engine::Animator>();
    // The path is left empty in both tracks, so they act on the flash object that carries this
    // animator.
    engine::AnimationTrack blink;
    blink.color = {{0, Color(1, 1, 1, 0.85f)}, {Night::kHitFlashSeconds, Color(1, 1, 1, 0)}};
    engine::AnimationTrack off;
    off.color = {{0, Color::Clear()}};
    animator.AddState("Flash", {{{blink}, false}, "Clear", 1});
    // The blink already ends at zero alpha, and this state then holds it there until the next hit.
    animator.AddState("Clear", {{{off}, false}, "", 1});
    enemy.hitFlash = animator;
}

void FillEnemy(GameObject& root, const rules::EnemyKind& kind) {
    root.tag = "Enemy";
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // Contacts with buildings and soldiers can push an enemy but not spin it.
    body.fixedRotation = true;
    auto& collider = root.AddComponent<engine::CircleCollider2D>(kind.radius);
    collider.categoryBits = CollisionLayers::kEnemy;
    collider.maskBits = CollisionLayers::kEnemyMask;

    auto& enemy = root.AddComponent<Enemy>();
    enemy.hpMultiplier = kind.hpFactor;
    enemy.damage = kind.damage;
    enemy.speed = kind.speed;
    enemy.isAnimated = kind.animated;
    // These are prefab names, registered by CombatTemplates::RegisterAll along with the enemies
    // themselves.
    enemy.deathPrefabs = {CombatTemplates::kPuff, CombatTemplates::kSparks, CombatTemplates::kSplat};

    // Skin stands between root and Body so that the Enemy script and the animator each have a
    // transform to work on: the script is handed Skin, and the tracks write to Body. On a single
    // object the two could overwrite each other.
    auto& skin = GameObject::Create("Skin", &root.transform());
    skin.transform().SetLocalScale({Night::kEnemyLookScale, Night::kEnemyLookScale});
    enemy.skinTransform = skin;
    auto& look = GameObject::Create("Body", &skin.transform());
    Look(kind.type, look.transform());
    HitFlash(look.transform(), enemy, kind.radius);
    // Kinds that aren't animated get no animator on the root, and enemy.animator stays unset for
    // them, in step with isAnimated.
    if (kind.animated) Walks(root, enemy, kind.speed);
    // The bar hangs on the root, 0.16 beyond the collider's edge, so a radius of 0.25 puts it at
    // 0.41. Being outside Skin, it neither bobs nor takes the drawing scale.
    enemy.hpBar = HudWidgets::UnitBar(root.transform(), kind.radius + 0.16f, {0.56f, 0.08f}, Color::Hex(0xe0483c));
}

}  // namespace

// The lambda keeps a reference to the row itself, not a copy. This works because the rows lie in a
// table that outlasts the loop; rows built on the fly would leave the reference dangling when a
// template is filled later.
void EnemyTemplates::RegisterAll() {
    for (const rules::EnemyKind& kind : rules::kEnemyKinds)
        engine::Prefab::Register(NameOf(kind.name), [&kind](GameObject& root) { FillEnemy(root, kind); });
}
