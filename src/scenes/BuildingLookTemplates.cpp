/*
 * Draws the buildings out of flat shapes. Each kind has a function that puts the main mass on the
 * root as its own sprite, hangs the details below it as named children and returns the mass, and
 * Body picks the function. LevelLook builds the level marks apart from the body, as one child
 * object per level, so they can be switched without touching it. All parts share one outline style
 * and one sorting layer, so the order numbers alone decide what covers what. CombatTemplates later
 * finds the turret and the orb by their names, so the body has to exist before a tower is armed.
 */
#include "scenes/BuildingLookTemplates.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.hpp"
#include "scenes/SpriteParts.hpp"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
using Kind = GameManager::BuildingType;

namespace {

constexpr Color kInk{0.08f, 0.06f, 0.05f, 0.9f};
constexpr Color kStone = Color::Hex(0x9aa3ad);
constexpr Color kStoneLight = Color::Hex(0xb8c0c8);
constexpr Color kStoneDark = Color::Hex(0x6c7580);
constexpr Color kWood = Color::Hex(0x9b6a3c);
constexpr Color kWoodDark = Color::Hex(0x6b4423);
constexpr Color kRoofRed = Color::Hex(0xb5433a);
constexpr Color kIron = Color::Hex(0x33373e);
constexpr Color kDoor = Color::Hex(0x2a2320);
constexpr Color kGold = Color::Hex(0xe8c067);
constexpr Color kBanner = Color::Hex(0xd23c3c);
constexpr Color kGlow = Color::Hex(0xffd37a);
// One colour per level, with level 1 at index 0. LevelLook indexes it with level - 1, so a higher
// top level needs another entry here.
constexpr std::array<Color, 7> kLevelColours{Color::Hex(0xb0793a), Color::Hex(0xc0c6cf), Color::Hex(0xe8c067),
                                             Color::Hex(0x3fbf7f), Color::Hex(0x4a7fe0), Color::Hex(0xa05ce0),
                                             Color::Hex(0xe04a5a)};

constexpr SpriteStyle kStyle{kInk, 0.035f, BuildingLookTemplates::kBuildingLayer};

void Style(SpriteRenderer& s, Shape shape, Vec2 size, Color fill, int order) {
    SpriteParts::Apply(s, shape, size, fill, kStyle, order);
}

SpriteRenderer& Part(Transform& parent, const char* name, Vec2 at, Shape shape, Vec2 size, Color fill, int order) {
    return SpriteParts::Add(parent, name, at, shape, size, fill, kStyle, order);
}

// The size stays 1 by 1 and the points carry the real dimensions, measured from the parent's
// origin.
SpriteRenderer& Poly(Transform& parent, const char* name, std::vector<Vec2> points, Color fill, int order) {
    auto& s = GameObject::Create(name, &parent).AddComponent<SpriteRenderer>();
    Style(s, Shape::Polygon, {1, 1}, fill, order);
    s.points = std::move(points);
    return s;
}

// The main mass of a building sits on the root itself.
SpriteRenderer& Mass(GameObject& root, Shape shape, Vec2 size, Vec2 offset, Color fill) {
    // Order 0 keeps the mass beneath the parts, which use 1 and up. The offset shifts only the
    // drawing, so the root's origin stays the building's position.
    auto& s = root.AddComponent<SpriteRenderer>();
    Style(s, shape, size, fill, 0);
    s.offset = offset;
    return s;
}

// An object without a sprite that serves as a pivot: parts hung on it are placed relative to `at`
// and turn about that point together.
Transform& Turret(Transform& parent, Vec2 at) {
    auto& turret = GameObject::Create(BuildingLookTemplates::kTurretName, &parent);
    turret.transform().SetLocalPosition(at);
    return turret.transform();
}

// Parts are placed by their centre, so the pole sits half its height above the foot. On the
// castle, foot 0.95 and height 0.34 put the pole's centre at 1.12 and its top at 1.29, where the
// cloth starts.
void Flag(Transform& t, Vec2 foot, float height, Color colour) {
    Part(t, "Pole", foot + Vec2{0, height / 2}, Shape::Rectangle, {0.04f, height}, kIron, 3);
    Vec2 top = foot + Vec2{0.02f, height};
    Poly(t, "Flag", {top, top + Vec2{0.3f, -0.08f}, top + Vec2{0, -0.16f}}, colour, 3);
}

SpriteRenderer& Castle(GameObject& root) {
    Transform& t = root.transform();
    // The wall is centred at -0.42 and 0.8 high, so it spans -0.82 to -0.02. The towers and the
    // keep rise above it.
    SpriteRenderer& wall = Mass(root, Shape::Rectangle, {1.56f, 0.8f}, {0, -0.42f}, kStone);
    for (float x : {-0.7f, 0.7f}) {
        Part(t, "Tower", {x, -0.2f}, Shape::Rectangle, {0.42f, 1.26f}, kStoneDark, 1);
        Part(t, "TowerCap", {x, 0.48f}, Shape::Rectangle, {0.52f, 0.14f}, kStoneDark, 2);
        Part(t, "Slit", {x, 0.05f}, Shape::Rectangle, {0.07f, 0.2f}, kDoor, 2);
    }
    // The keep shares order 1 with the towers, which is harmless because they never overlap: it
    // ends at x 0.36 and a tower begins at 0.7 - 0.21 = 0.49. Its top, -0.05 + 0.6 = 0.55, is the
    // base line of the roof.
    Part(t, "Keep", {0, -0.05f}, Shape::Rectangle, {0.72f, 1.2f}, kStoneLight, 1);
    Poly(t, "KeepRoof", {{-0.46f, 0.55f}, {0.46f, 0.55f}, {0, 0.98f}}, kRoofRed, 2);
    Part(t, "Gate", {0, -0.62f}, Shape::RoundedRectangle, {0.3f, 0.4f}, kDoor, 2);
    Part(t, "Window", {0, 0.2f}, Shape::Circle, {0.16f, 0.16f}, kGlow, 2);
    // The foot lies just below the roof's peak at 0.98, so no gap shows under the pole.
    Flag(t, {0, 0.95f}, 0.34f, kBanner);
    return wall;
}

SpriteRenderer& GreatHall(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& hall = Mass(root, Shape::Rectangle, {1.7f, 0.95f}, {0, -0.42f}, kWood);
    // The eaves at 0.05 dip just below the top of the hall, -0.42 + 0.475 = 0.055, so roof and
    // wall meet without a gap.
    Poly(t, "Roof", {{-0.95f, 0.05f}, {0.95f, 0.05f}, {0.62f, 0.72f}, {-0.62f, 0.72f}}, kGold, 1);
    Part(t, "Ridge", {0, 0.74f}, Shape::Rectangle, {1.3f, 0.08f}, kWoodDark, 2);
    for (float x : {-0.62f, -0.22f, 0.22f, 0.62f})
        Part(t, "Pillar", {x, -0.45f}, Shape::Rectangle, {0.1f, 0.8f}, kStoneLight, 1);
    Part(t, "Door", {0, -0.66f}, Shape::RoundedRectangle, {0.3f, 0.42f}, kDoor, 2);
    Part(t, "Emblem", {0, 0.3f}, Shape::Circle, {0.26f, 0.26f}, Color::Hex(0x62e0d0), 2).label = 'E';
    return hall;
}

SpriteRenderer& Barrack(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& house = Mass(root, Shape::Rectangle, {1.75f, 0.58f}, {0, -0.15f}, Color::Hex(0x8c4a3a));
    Poly(t, "Roof", {{-0.96f, 0.12f}, {0.96f, 0.12f}, {0.78f, 0.4f}, {-0.78f, 0.4f}}, kWoodDark, 1);
    for (float x : {-0.55f, 0.55f}) Part(t, "Door", {x, -0.28f}, Shape::RoundedRectangle, {0.22f, 0.3f}, kDoor, 1);
    auto& shield = Part(t, "Shield", {0, -0.12f}, Shape::Circle, {0.34f, 0.34f}, kGold, 2);
    shield.label = 'X';
    shield.labelSize = 0.24f;
    return house;
}

SpriteRenderer& Lumber(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& hut = Mass(root, Shape::Rectangle, {0.66f, 0.44f}, {-0.06f, -0.2f}, kWood);
    Poly(t, "Roof", {{-0.48f, 0.02f}, {0.36f, 0.02f}, {-0.06f, 0.38f}}, kRoofRed, 1);
    Part(t, "Door", {-0.06f, -0.3f}, Shape::Rectangle, {0.16f, 0.24f}, kDoor, 1);
    auto& saw = Part(t, "Saw", {0.3f, -0.3f}, Shape::Circle, {0.26f, 0.26f}, kStoneLight, 2);
    saw.label = '*';
    saw.labelSize = 0.2f;
    // Two logs 0.1 high with centres 0.12 apart leave a gap of 0.02. The corner radius is half
    // their height, which makes the ends fully round.
    for (float y : {-0.4f, -0.28f})
        Part(t, "Log", {-0.38f, y}, Shape::RoundedRectangle, {0.2f, 0.1f}, kWoodDark, 2).cornerRadius = 0.05f;
    return hut;
}

SpriteRenderer& CrystalMine(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& rock = Mass(root, Shape::Circle, {0.92f, 0.72f}, {0, -0.12f}, Color::Hex(0x7b6f63));
    Part(t, "Frame", {0, -0.22f}, Shape::Rectangle, {0.42f, 0.38f}, kWoodDark, 1);
    // Narrower than the frame by 0.06 on each side and one order higher, so the frame shows as
    // timber round the dark opening.
    Part(t, "Entrance", {0, -0.25f}, Shape::RoundedRectangle, {0.3f, 0.3f}, kDoor, 2);
    Poly(t, "Crystal", {{0.2f, 0.02f}, {0.3f, 0.22f}, {0.22f, 0.46f}, {0.12f, 0.22f}}, Color::Hex(0xc86bf0), 2);
    Poly(t, "Crystal", {{-0.28f, 0.0f}, {-0.2f, 0.14f}, {-0.26f, 0.32f}, {-0.34f, 0.14f}}, Color::Hex(0xe29cff), 2);
    return rock;
}

SpriteRenderer& Ballista(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& tower = Mass(root, Shape::Rectangle, {0.56f, 0.72f}, {0, -0.12f}, kWood);
    Part(t, "Platform", {0, 0}, Shape::Circle, {0.6f, 0.6f}, kWoodDark, 1);
    // The bow turns on its platform, over the tower's centre, to face the
    // target: shots leave from the centre along the aim.
    Transform& turret = Turret(t, {0, 0});
    // At zero rotation the weapon points along +y, with the bow lying across it. The bolt ends at
    // 0.25 and the tip begins at 0.24, so the two read as one piece. Code that aims the turret has
    // to count its angle from +y.
    Part(turret, "Bow", {0, 0}, Shape::RoundedRectangle, {0.84f, 0.07f}, kIron, 2).cornerRadius = 0.03f;
    Part(turret, "Bolt", {0, 0.08f}, Shape::Rectangle, {0.05f, 0.34f}, kStoneLight, 2);
    Poly(turret, "Tip", {{-0.07f, 0.24f}, {0.07f, 0.24f}, {0, 0.36f}}, kStoneLight, 2);
    // Hung on the building and not on the turret, so it stays still while the bow turns.
    Part(t, "Brace", {0, -0.3f}, Shape::Rectangle, {0.56f, 0.06f}, kWoodDark, 1);
    return tower;
}

SpriteRenderer& Cannon(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& tower = Mass(root, Shape::RoundedRectangle, {0.7f, 0.66f}, {0, -0.14f}, kStone);
    tower.cornerRadius = 0.08f;
    for (float x : {-0.28f, 0.0f, 0.28f})
        Part(t, "Merlon", {x, 0.25f}, Shape::Rectangle, {0.16f, 0.14f}, kStoneDark, 1);
    // The barrel swings round its wheel, over the tower's centre, to face
    // the target: shots leave from the centre along the aim.
    Transform& turret = Turret(t, {0, 0});
    // The barrel points along +y like the ballista's bolt and runs from -0.04 to 0.36. The mouth
    // overlaps its far end, and the wheel, one order higher, covers the near end at the pivot.
    Part(turret, "Barrel", {0, 0.16f}, Shape::RoundedRectangle, {0.17f, 0.4f}, kIron, 2).cornerRadius = 0.05f;
    Part(turret, "Mouth", {0, 0.35f}, Shape::Rectangle, {0.22f, 0.07f}, kIron, 2);
    Part(turret, "Wheel", {0, 0}, Shape::Circle, {0.22f, 0.22f}, kWoodDark, 3);
    Part(t, "Gate", {0, -0.36f}, Shape::RoundedRectangle, {0.2f, 0.2f}, kDoor, 1);
    return tower;
}

SpriteRenderer& WizardTower(GameObject& root) {
    Transform& t = root.transform();
    SpriteRenderer& tower = Mass(root, Shape::Rectangle, {0.46f, 0.8f}, {0, -0.1f}, Color::Hex(0x5a4a9c));
    Poly(t, "Hat", {{-0.34f, 0.28f}, {0.34f, 0.28f}, {0.04f, 0.8f}}, Color::Hex(0x3b2f7a), 1);
    // The orb's lower edge, 0.86 - 0.1 = 0.76, overlaps the hat's point at 0.8. The shared name
    // constant matters, because the tower's fire point is looked up by it.
    Part(t, BuildingLookTemplates::kOrbName, {0.04f, 0.86f}, Shape::Circle, {0.2f, 0.2f}, Color::Hex(0x7ff3ff), 2);
    Part(t, "Window", {0, 0.02f}, Shape::Circle, {0.14f, 0.14f}, kGlow, 1);
    Part(t, "Door", {0, -0.36f}, Shape::RoundedRectangle, {0.16f, 0.22f}, kDoor, 1);
    return tower;
}

}  // namespace

engine::Ref<SpriteRenderer> BuildingLookTemplates::Body(GameObject& root, Kind kind) {
    switch (kind) {
        case Kind::CASTLE: return Castle(root);
        case Kind::LUMBER: return Lumber(root);
        case Kind::CRYSTAL_MINE: return CrystalMine(root);
        case Kind::BALLISTA_TOWER: return Ballista(root);
        case Kind::CANNON_TOWER: return Cannon(root);
        case Kind::WIZARD_TOWER: return WizardTower(root);
        case Kind::BARRACK: return Barrack(root);
        case Kind::GREAT_HALL: return GreatHall(root);
    }
    // Reached only by a value outside the named kinds, which is then drawn as a lumber hut. The
    // switch has no default, so a compiler can warn when a new kind is left out.
    return Lumber(root);
}

// Places everything from the edges of the footprint, so the same marks fit buildings of any size.
// For a 2 by 2 footprint half is 1 by 1, the stripe is 1.72 wide at y -0.95 and the badge sits at
// (0.84, -0.83). The level must be from 1 to 7.
engine::Ref<GameObject> BuildingLookTemplates::LevelLook(GameObject& root, int level, Vec2 footprint) {
    auto& look = GameObject::Create("Level" + std::to_string(level), &root.transform());
    Transform& t = look.transform();
    Color colour = kLevelColours[static_cast<std::size_t>(level - 1)];
    Vec2 half = footprint / 2;
    Part(t, "Stripe", {0, -half.y + 0.05f}, Shape::Rectangle, {footprint.x * 0.86f, 0.07f}, colour, 4);
    auto& badge = Part(t, "Badge", {half.x - 0.16f, -half.y + 0.17f}, Shape::Circle, {0.3f, 0.3f}, colour, 5);
    badge.label = std::to_string(level);
    badge.labelSize = 0.22f;
    // The marks add up: one flag from level 3, a second from 5 and the crown at 7, so level 6
    // shows two flags and no crown. The right flag stands further in because its cloth reaches
    // 0.32 to the right of the foot and so ends 0.08 inside the edge.
    if (level >= 3) Flag(t, {-half.x + 0.12f, half.y - 0.3f}, 0.28f, colour);
    if (level >= 5) Flag(t, {half.x - 0.4f, half.y - 0.3f}, 0.28f, colour);
    if (level >= 7)
        Poly(t, "Crown", {{-0.16f, half.y + 0.18f}, {0.16f, half.y + 0.18f}, {0.2f, half.y + 0.36f}, {0.08f, half.y + 0.27f},
                          {0, half.y + 0.38f}, {-0.08f, half.y + 0.27f}, {-0.2f, half.y + 0.36f}},
             kGold, 5);
    // The caller makes the looks of all levels at once, so all but the first have to start hidden
    // or they would lie on top of one another.
    look.SetActive(level == 1);
    return look;
}
