/*
 * Registers the character, its bolt and its death burst as named templates, each with a fill
 * function that assembles a bare root object, and builds the joystick directly on a canvas. The
 * templates point at each other by name: the character's gun holds the bolt's name and its hit
 * points the death effect's, so RegisterAll puts the three in place together. Child parts are
 * placed in the root's local space and move and turn with it.
 */
#include "scenes/PlayerTemplates.hpp"

#include "combat/Bullet.hpp"
#include "combat/DestroyOnTime.hpp"
#include "combat/PlayerHp.hpp"
#include "combat/PlayerMovement.hpp"
#include "combat/PlayerShooter.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Joystick.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/CollisionLayers.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/SpriteParts.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

constexpr Color kInk{0.08f, 0.06f, 0.05f, 0.9f};
constexpr Color kCloak = Color::Hex(0x2f6fd8);
constexpr Color kHood = Color::Hex(0x1d3f86);
constexpr Color kIron = Color::Hex(0x3a3f48);
constexpr Color kAimMark = Color(1, 1, 1, 0.8f);
// The character walks among the buildings and is drawn over them.
constexpr int kCharacterOrder = 40;

// Gives a part the ink outline and the building layer the parts have in common; within that layer
// the order decides which part covers which. Callers change the returned renderer where a part
// differs, as the bolt does.
SpriteRenderer& Piece(engine::Transform& parent, const char* name, Vec2 at, Shape shape, Vec2 size, Color fill,
                      int order) {
    return SpriteParts::Add(parent, name, at, shape, size, fill, {kInk, 0.04f, BuildingLookTemplates::kBuildingLayer},
                            order);
}

// Seen from above: a cloaked round body, the hood and a crossbow along the
// local x axis, the way the character faces.
void Look(GameObject& root) {
    engine::Transform& t = root.transform();
    // The orders rise from 40 here to 43 for the hood, so the body hides the rear of the crossbow:
    // it runs from x 0.12 to 0.68 and the body reaches 0.39, leaving 0.29 in sight.
    Piece(t, "Crossbow", {0.4f, 0}, Shape::Rectangle, {0.56f, 0.14f}, kIron, kCharacterOrder);
    Piece(t, "Limbs", {0.56f, 0}, Shape::RoundedRectangle, {0.1f, 0.56f}, Color::Hex(0x8a5a30), kCharacterOrder + 1)
        .cornerRadius = 0.05f;
    Piece(t, "Body", {0, 0}, Shape::Circle, {0.78f, 0.78f}, kCloak, kCharacterOrder + 2);
    Piece(t, "Hood", {-0.05f, 0}, Shape::Circle, {0.44f, 0.44f}, kHood, kCharacterOrder + 3);
}

// A world-space strip over the character, hidden until the first hit; the
// hit points keep its holder level and above the character.
void HpBar(GameObject& root, PlayerHp& hp) {
    ui::Image& fill = HudWidgets::WorldBar(root.transform(), {0, PlayerHp::kBarHeight}, {0.9f, 0.14f},
                                           BuildingLookTemplates::kOverlayLayer, Color::Hex(0x4fc3f7));
    // The widget comes back as its fill, whose parent is the back and whose grandparent is the
    // holder. Switching off the back hides the fill with it but leaves the holder active, and it
    // is the holder that hpBg receives.
    engine::Transform& back = *fill.transform().parent();
    back.gameObject().SetActive(false);
    hp.hpBar = fill;
    hp.hpBg = back.parent()->gameObject();
}

void AimMark(GameObject& root) {
    auto& mark = GameObject::Create(PlayerTemplates::kPadAim, &root.transform());
    auto& ring = mark.AddComponent<SpriteRenderer>();
    ring.shape = Shape::Circle;
    ring.size = {0.32f, 0.32f};
    ring.fill = Color::Clear();
    ring.outline = kAimMark;
    ring.outlineWidth = 0.05f;
    ring.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    mark.SetActive(false);
}

void FillCharacter(GameObject& root) {
    root.tag = "Player";
    Look(root);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.fixedRotation = true;
    // A sensor in the units' category: the character walks over tiles and
    // through buildings, and enemies still feel it touch them.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(GameTuning::kPlayerRadius);
    collider.isTrigger = true;
    collider.categoryBits = CollisionLayers::kUnit;

    auto& hp = root.AddComponent<PlayerHp>();
    hp.maxHp = hp.hp = GameTuning::kPlayerHitPoints;
    hp.deathPrefab = PlayerTemplates::kDeath;
    HpBar(root, hp);
    auto& movement = root.AddComponent<PlayerMovement>();
    movement.speed = GameTuning::kPlayerSpeed;
    // The collider takes the same constant, so resizing the character changes both.
    movement.landReach = GameTuning::kPlayerRadius;

    auto& gun = root.AddComponent<PlayerShooter>();
    gun.damage = GameTuning::kPlayerDamage;
    gun.bulletPrefab = PlayerTemplates::kBolt;
    auto& muzzle = GameObject::Create("Muzzle", &root.transform());
    // Just past the crossbow's tip at 0.68, and turned with the character because it is a child of
    // the root.
    muzzle.transform().SetLocalPosition({0.7f, 0});
    gun.fireTransform = muzzle.transform();
    AimMark(root);
}

// A glowing bolt that touches enemies only: the tiles it flies over and the
// buildings it passes would otherwise stop it at once.
void FillBolt(GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.fixedRotation = true;
    auto& trigger = root.AddComponent<engine::CircleCollider2D>(0.12f);
    trigger.isTrigger = true;
    trigger.categoryBits = CollisionLayers::kProjectile;
    trigger.maskBits = CollisionLayers::kEnemy;
    root.AddComponent<Bullet>().speed = GameTuning::kPlayerBoltSpeed;
    root.AddComponent<DestroyOnTime>().time = GameTuning::kPlayerBoltLifetime;
    auto& glow = Piece(root.transform(), "Glow", {0, 0}, Shape::Circle, {0.3f, 0.3f}, Color::Hex(0x9fe8ff), 0);
    // Piece puts parts on the building layer, so the bolt's are moved to the overlay layer here;
    // the trail's order of -1 keeps it under the glow.
    glow.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    // Runs from y -0.49 to -0.03, behind a bolt that points along its local y axis, where the
    // character's look points along x.
    auto& trail = Piece(root.transform(), "Trail", {0, -0.26f}, Shape::Rectangle, {0.1f, 0.46f},
                        Color(0.62f, 0.9f, 1, 0.6f), -1);
    trail.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    trail.outlineWidth = 0;
}

void FillDeath(GameObject& root) {
    auto& burst = root.AddComponent<SpriteRenderer>();
    burst.shape = Shape::Circle;
    burst.size = {1.1f, 1.1f};
    burst.fill = Color(0.85f, 0.15f, 0.15f, 0.55f);
    burst.outline = Color(1, 0.9f, 0.6f, 0.8f);
    burst.outlineWidth = 0.06f;
    burst.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    // Nothing else added to the burst ends it: this delayed destroy is what removes it.
    engine::Destroy(root, 1.5f);
}

}  // namespace

void PlayerTemplates::RegisterAll() {
    // The character's name stands for all three, so a repeated call changes nothing. A template
    // registered above this check would be registered again on each call.
    if (engine::Prefab::Exists(kPlayer)) return;
    engine::Prefab::Register(kPlayer, FillCharacter);
    engine::Prefab::RegisterPooled(kBolt, FillBolt);
    engine::Prefab::Register(kDeath, FillDeath);
}

engine::Ref<ui::Joystick> PlayerTemplates::Joystick(engine::Transform& canvas) {
    constexpr float kSize = 180;
    // Raised by the build menu's height plus the 24 it also keeps from the left edge, so the pad
    // clears the menu.
    auto& pad = HudWidgets::Box(canvas, "Joystick",
                                HudWidgets::At(HudWidgets::kBottomLeft, {24, GameTuning::kBuildMenuHeight + 24},
                                               {kSize, kSize}),
                                Color(1, 1, 1, 0.14f));
    pad.shape = ui::ImageShape::Circle;
    pad.outlineColor = Color(1, 1, 1, 0.4f);
    pad.outlineWidth = 3;
    auto& knob = HudWidgets::Box(pad.transform(), "Handle",
                                 {HudWidgets::kCentre, HudWidgets::kCentre, {0, 0}, {kSize * 0.4f, kSize * 0.4f}},
                                 Color(1, 1, 1, 0.5f), false);
    knob.shape = ui::ImageShape::Circle;
    auto& stick = pad.gameObject().AddComponent<ui::Joystick>();
    stick.handle = knob.GetComponent<ui::RectTransform>();
    return stick;
}
