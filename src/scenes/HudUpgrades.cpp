/*
 * Builds the upgrade window as a tree of widgets and wires it to one Upgrades object. A table
 * pairs each row's words with two member pointers, one to the upgrade's data and one to its buy
 * method, so a single function can build all the rows. Building a row stores its text cells in the
 * upgrade's data, and its button calls the buy method. Build then hides the window, hands it to
 * the Upgrades and sets the level caps, while the handles record which button belongs to which
 * upgrade.
 */
#include "scenes/HudUpgrades.hpp"

#include <string>

#include "economy/Upgrades.hpp"
#include "rules/BuildingKind.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudHandles.hpp"
#include "scenes/HudWidgets.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Vec2 kWindowSize{600, 470};
// A row takes 64 units but its box is 56 high, which leaves a gap of 8. The first starts 96 below
// the panel's top edge, so the fifth ends at 96 + 4 * 64 + 56 = 408 of the window's 470.
constexpr float kRowHeight = 64;
constexpr float kFirstRow = -96;
constexpr Color kRow{1, 1, 1, 0.06f};
constexpr Color kNextValue = Color::Hex(0x9ef08a);

struct Row {
    const char* name;
    const char* effect;
    // Pointers to members, which UpgradeRow applies to the Upgrades it is given. Both must name
    // the same upgrade, or a button would buy something other than what its row shows.
    UpgradeStuff Upgrades::*upgrade;
    void (Upgrades::*buy)();
};

constexpr Row kRows[] = {
    {"Attack speed", "your rate of fire", &Upgrades::atkSpeed, &Upgrades::BuyAtkSpeed},
    {"Damage", "your bolts' damage", &Upgrades::playerDmg, &Upgrades::BuyPlayerDamage},
    {"Enemy health", "new enemies' hit points", &Upgrades::zombieHp, &Upgrades::BuyZombieHp},
    {"Dawn repair", "healing of buildings", &Upgrades::buildingHeal, &Upgrades::BuyBuildingHeal},
    {"Slowing bolts", "enemies you hit", &Upgrades::slow, &Upgrades::BuySlow},
};

Ref<ui::Text> Cell(Transform& row, const char* name, float x, float width, float size, Color colour) {
    return W::Label(row, name, W::At(W::kLeft, {x, 0}, {width, 36}), "", size, ui::TextAnchor::MiddleLeft, colour);
}

Ref<ui::Button> UpgradeRow(Transform& panel, Upgrades& upgrades, const Row& row, float y) {
    auto& line = W::Box(panel, row.name, W::At(W::kTop, {0, y}, {kWindowSize.x - 40, kRowHeight - 8}), kRow, false);
    Transform& t = line.transform();
    W::Label(t, "Name", W::At(W::kTopLeft, {12, -4}, {190, 28}), row.name, 20, ui::TextAnchor::MiddleLeft, W::kGold)
        .bold = true;
    W::Label(t, "Effect", W::At(W::kBottomLeft, {12, 4}, {190, 22}), row.effect, 14, ui::TextAnchor::MiddleLeft,
             Color(1, 1, 1, 0.6f));
    UpgradeStuff& stuff = upgrades.*row.upgrade;
    // The cells start empty; the references kept in the upgrade's data give access to them after
    // the build.
    stuff.lvlText = Cell(t, "Level", 206, 64, 19, Color::White());
    stuff.currentValueText = Cell(t, "Current", 272, 72, 21, Color::White());
    W::Label(t, "Arrow", W::At(W::kLeft, {336, 0}, {20, 36}), ">", 19);
    stuff.nextValueText = Cell(t, "Next", 358, 72, 21, kNextValue);
    W::Coin(t, "EssenceCoin", W::At(W::kLeft, {432, 0}, {22, 22}), W::kEssence, "E");
    stuff.priceText = Cell(t, "Price", 458, 54, 19, Color::White());
    // The click handler outlives this call, so it copies a Ref and the member pointer; a click
    // does nothing once the Ref is empty.
    Ref<Upgrades> ref(upgrades);
    return W::TextButton(t, "Buy", W::At(W::kRight, {-8, 0}, {62, 38}), "Buy", W::kButton,
                  [ref, buy = row.buy] {
                      if (ref) (ref.get()->*buy)();
                  },
                  19);
}

}  // namespace

std::vector<Ref<ui::Button>> HudUpgrades::Build(Upgrades& upgrades, HudHandles& handles) {
    auto& holder = GameObject::Create("UpgradeWindow");
    W::ScreenCanvas(holder, 38);
    // At the side, clear of the character in the middle of the view: the
    // night goes on while the window is open.
    auto& panel = W::Panel(holder.transform(), "Dialog", W::At(W::kRight, {-12, 10}, kWindowSize));
    Transform& t = panel.transform();
    W::Label(t, "Title", W::At(W::kTop, {0, -16}, {400, 44}),
             std::string(rules::KindOf(rules::BuildingType::GREAT_HALL).menuName) + " upgrades", 32,
             ui::TextAnchor::MiddleCenter, W::kGold)
        .bold = true;
    W::Label(t, "Caption", W::At(W::kTop, {0, -58}, {560, 24}), "Paid in essences: one for every enemy slain.", 16,
             ui::TextAnchor::MiddleCenter, Color(1, 1, 1, 0.7f));
    std::vector<Ref<ui::Button>> buttons;
    float y = kFirstRow;
    for (const Row& row : kRows) {
        buttons.push_back(UpgradeRow(t, upgrades, row, y));
        // The member pointer serves as the key that tells which upgrade the button buys.
        handles.upgradeBuys.push_back({row.upgrade, buttons.back()});
        y -= kRowHeight;
    }
    buttons.push_back(W::TextButton(t, "Close", W::At(W::kTopRight, {-10, -10}, {34, 34}), "x", Color::Hex(0x7a2f3a),
                  [window = Ref<GameObject>(holder)] {
                      if (window) window->SetActive(false);
                  }));
    handles.upgradeClose = buttons.back();
    holder.SetActive(false);
    upgrades.upgradeWindow = holder;
    upgrades.atkSpeed.maxLevel = GameTuning::kAtkSpeedMaxLevel;
    upgrades.playerDmg.maxLevel = GameTuning::kPlayerDmgMaxLevel;
    upgrades.zombieHp.maxLevel = GameTuning::kZombieHpMaxLevel;
    upgrades.buildingHeal.maxLevel = GameTuning::kBuildingHealMaxLevel;
    upgrades.slow.maxLevel = GameTuning::kSlowMaxLevel;
    return buttons;
}
