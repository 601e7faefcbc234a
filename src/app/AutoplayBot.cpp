#include "app/AutoplayBot.hpp"

#include <algorithm>
#include <array>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/BuildingTables.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "world/Tile.hpp"

namespace {

using Kind = GameManager::BuildingType;

// What the bot builds, in order, once the castle stands; then it starts over.
constexpr std::array kPlan{Kind::LUMBER,         Kind::CRYSTAL_MINE, Kind::BALLISTA_TOWER, Kind::LUMBER,
                           Kind::CRYSTAL_MINE,   Kind::CANNON_TOWER, Kind::BALLISTA_TOWER, Kind::WIZARD_TOWER,
                           Kind::BARRACK,        Kind::GREAT_HALL,   Kind::CANNON_TOWER,   Kind::LUMBER,
                           Kind::CRYSTAL_MINE,   Kind::WIZARD_TOWER, Kind::BALLISTA_TOWER};
constexpr std::size_t kMostTries = 400;     // tiles hovered before a building is given up
constexpr int kFramesBetweenActions = 30;  // half a second of thought between two actions
constexpr std::size_t kMostBuildings = 40;  // standing at once; fallen ones are built again
// The character's leash at night: it keeps within kLeash of the castle,
// backs away from an enemy nearer than kTooClose and walks towards one
// farther than kReach; its bolts fly about 14 units.
constexpr float kLeash = 5;
constexpr float kTooClose = 3;
constexpr float kReach = 9;
constexpr float kRange = 13;
constexpr float kHome = 1.5f;     // near enough to the castle by day
constexpr float kAimLead = 2;     // the pointer rests this far from the character, inside the view
constexpr float kKeyShare = 0.38f;  // a direction's component below this share presses no key

struct UpgradeRow {
    const char* button;
    UpgradeStuff Upgrades::*upgrade;
};
// The window's rows; among equal prices the first listed is bought.
constexpr UpgradeRow kUpgradeRows[] = {
    {"UpgradeWindow/Dialog/Damage/Buy", &Upgrades::playerDmg},
    {"UpgradeWindow/Dialog/Attack speed/Buy", &Upgrades::atkSpeed},
    {"UpgradeWindow/Dialog/Slowing bolts/Buy", &Upgrades::slow},
    {"UpgradeWindow/Dialog/Enemy health/Buy", &Upgrades::zombieHp},
    {"UpgradeWindow/Dialog/Dawn repair/Buy", &Upgrades::buildingHeal},
};

GameManager* Game() { return GameManager::instance.get(); }

engine::Vec2 ScreenOf(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

engine::GameObject* VisibleObject(engine::Transform* root, const char* path) {
    engine::Transform* found = root ? root->Find(path) : nullptr;
    return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

// The shown object at "Root/child/…", the root found by name.
engine::GameObject* VisibleAt(std::string_view path) {
    std::size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(std::string(path.substr(0, slash)));
    return VisibleObject(root ? &root->transform() : nullptr, std::string(path.substr(slash + 1)).c_str());
}

engine::Vec2 CentreOf(engine::GameObject& uiObject) {
    return uiObject.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
}

// The castle, or where the character stands while none does.
engine::Vec2 Home(engine::Vec2 character) {
    return Game()->castleTransform ? Game()->castleTransform->position() : character;
}

Enemy* NearestEnemy(engine::Vec2 from) {
    Enemy* nearest = nullptr;
    float best = 0;
    if (!EnemySpawner::instance) return nullptr;
    for (const auto& enemy : EnemySpawner::instance->enemies) {
        if (!enemy || enemy->gameObject().destroyPending()) continue;
        float d = (enemy->transform().position() - from).SqrLength();
        if (!nearest || d < best) {
            nearest = enemy.get();
            best = d;
        }
    }
    return nearest;
}

// The cheapest row the balance pays that is not at its top level.
const UpgradeRow* AffordableUpgrade() {
    Upgrades* upgrades = Upgrades::instance.get();
    if (!upgrades || !Upgrades::HasGreatHall()) return nullptr;
    const UpgradeRow* cheapest = nullptr;
    for (const UpgradeRow& row : kUpgradeRows) {
        const UpgradeStuff& u = upgrades->*row.upgrade;
        if (u.level >= u.maxLevel) continue;
        if (!cheapest || u.basePrice < (upgrades->*cheapest->upgrade).basePrice) cheapest = &row;
    }
    if (!cheapest) return nullptr;
    float price = (upgrades->*cheapest->upgrade).basePrice;
    return price <= static_cast<float>(CurrencyManager::instance->essences) ? cheapest : nullptr;
}

bool Stands(Kind kind) {
    const auto& placed = Game()->allPlacedBuildings;
    return std::any_of(placed.begin(), placed.end(), [kind](const engine::Ref<Building>& b) { return b && b->type == kind; });
}

bool IsProducer(Kind kind) { return kind == Kind::LUMBER || kind == Kind::CRYSTAL_MINE; }

// Where a building of this kind is wanted: the castle for the castle's
// neighbours, the middle of the whole base for defences, so that towers
// cover the mills and mines that stand off by their trees and deposits.
engine::Vec2 SiteCentre(Kind kind, const std::vector<engine::Vec2>& tiles) {
    const auto& placed = Game()->allPlacedBuildings;
    if (placed.empty()) {
        engine::Vec2 middle{};
        for (const engine::Vec2& at : tiles) middle = middle + at * (1.0f / static_cast<float>(tiles.size()));
        return middle;
    }
    if (IsProducer(kind) || !Game()->castleTransform) return Home({});
    engine::Vec2 base{};
    for (const auto& b : placed) base = base + b->transform().position() * (1.0f / static_cast<float>(placed.size()));
    return base;
}

// The building the player is positioning, if any.
Building* Ghost() {
    for (Building* b : engine::FindObjectsOfType<Building>())
        if (!b->isPlaced && !b->gameObject().destroyPending()) return b;
    return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot() = default;

void AutoplayBot::BeforeFrame() {
    if (releaseMouse_) {
        engine::Input::ReleaseMouse(0);
        engine::Input::ReleaseMouse(1);
        releaseMouse_ = false;
        return;
    }
    if (pressNext_) {
        engine::Input::PressMouse(0);
        pressNext_ = false;
        releaseMouse_ = true;
        return;
    }
    if (!Game() || !CurrencyManager::instance || !DayNightManager::instance) return;
    if (DayNightManager::instance->isNight && step_ == Step::Idle && !TutorialButton()) return Fight();
    StopFighting();
    if (step_ == Step::Hovering) return Hover();
    if (step_ == Step::Idle && !DayNightManager::instance->isNight && WalkHome()) return;
    if (--waitFrames_ > 0) return;
    waitFrames_ = kFramesBetweenActions;
    Decide();
}

void AutoplayBot::Decide() {
    if (engine::GameObject* button = TutorialButton()) return Click(CentreOf(*button));
    DayNightManager& clock = *DayNightManager::instance;
    if (step_ == Step::PanelOpen) {
        step_ = Step::Idle;
        if (TryUpgrade()) return;
    }
    if (step_ == Step::UpgradeWindow) {
        if (BuyUpgrade()) return;
        step_ = Step::Idle;
        if (ClickVisibleButton("UpgradeWindow/Dialog/Close")) return;
    }
    if (clock.isNight || Game()->isBuildingUnderPlacement) return;
    if (AffordableUpgrade()) {
        engine::Input::PressKey(engine::Key::N);
        engine::Input::ReleaseKey(engine::Key::N);
        step_ = Step::UpgradeWindow;
        return;
    }
    if (clock.timeMultiplier == DayNightManager::kNormalSpeed && Game()->isCastlePlaced && clock.speedButton &&
        clock.speedButton->gameObject().activeInHierarchy()) {
        Click(CentreOf(clock.speedButton->gameObject()));
        return;
    }
    // Building and upgrading take turns, so that a rich base does both.
    upgradeTurn_ = !upgradeTurn_;
    if (upgradeTurn_ && TapForUpgrade()) return;
    if (std::optional<Kind> kind = NextKind(); kind && Affords(*kind)) return StartBuilding(*kind);
    TapForUpgrade();
}

// Taps the next placed building in turn when its upgrade is paid for; its
// stat panel opens and the next action presses Upgrade.
bool AutoplayBot::TapForUpgrade() {
    std::vector<engine::Ref<Building>>& placed = Game()->allPlacedBuildings;
    if (placed.empty()) return false;
    Building& pick = *placed[nextUpgrade_++ % placed.size()];
    std::optional<MixedPrice> price = pick.GetUpgradePrice();
    CurrencyManager& money = *CurrencyManager::instance;
    if (pick.level >= Building::kTopLevel || !price || money.woods < price->woodPrice ||
        money.crystals < price->crystalPrice || pick.tilesOccupied.empty() || !pick.tilesOccupied[0])
        return false;
    Click(ScreenOf(pick.tilesOccupied[0]->transform().position()));
    step_ = Step::PanelOpen;
    return true;
}

// The button of the tutorial panel on show, if any. Asked every night
// frame, so the panels' root is looked up once.
engine::GameObject* AutoplayBot::TutorialButton() {
    if (!tutorialPanels_) {
        engine::GameObject* root = engine::GameObject::Find("TutorialPanels");
        if (!root) return nullptr;
        tutorialPanels_ = *root;
    }
    for (const char* action : {"MoveTutorial/Action", "ResourceTutorial/Action", "NightTutorial/Action"})
        if (engine::GameObject* button = VisibleObject(&tutorialPanels_->transform(), action)) return button;
    return nullptr;
}

bool AutoplayBot::BuyUpgrade() {
    const UpgradeRow* row = AffordableUpgrade();
    return row && ClickVisibleButton(row->button);
}

// The character, looked up once: the scene's one object with the gun.
engine::Transform* AutoplayBot::Character() {
    if (!character_) {
        std::vector<PlayerShooter*> guns = engine::FindObjectsOfType<PlayerShooter>();
        if (!guns.empty()) character_ = guns.front()->transform();
    }
    return character_.get();
}

void AutoplayBot::Fight() {
    engine::Transform* character = Character();
    if (!character) return;
    engine::Vec2 me = character->position();
    engine::Vec2 home = Home(me);
    Enemy* enemy = NearestEnemy(me);
    if (!enemy) {
        HoldTrigger(false);
        Walk((me - home).Length() > kHome ? home - me : engine::Vec2{});
        return;
    }
    engine::Vec2 toEnemy = enemy->transform().position() - me;
    float distance = toEnemy.Length();
    engine::Vec2 toHome = home - me;
    engine::Vec2 move{};
    if (distance < kTooClose) {
        move = toEnemy * (-1.0f / std::max(distance, 1e-3f));
        if (toHome.Length() > kLeash) move = move + toHome * (1.0f / toHome.Length());
    } else if (toHome.Length() > kLeash) {
        move = toHome;
    } else if (distance > kReach) {
        move = toEnemy;
    }
    Walk(move);
    engine::Vec2 aim = me + toEnemy * (kAimLead / std::max(distance, 1e-3f));
    engine::Input::MoveMouse(ScreenOf(aim));
    HoldTrigger(distance < kRange && !GameManager::IsPointerOverUIObject());
}

void AutoplayBot::StopFighting() {
    HoldTrigger(false);
    Walk({});
}

// By day the character stands by the castle, so that the view the bot
// builds in stays on the base.
bool AutoplayBot::WalkHome() {
    engine::Transform* character = Character();
    if (!character) return false;
    engine::Vec2 toHome = Home(character->position()) - character->position();
    bool away = toHome.Length() > kHome;
    Walk(away ? toHome : engine::Vec2{});
    return away;
}

// Holds the keys of the direction (WASD) and lets go of the others.
void AutoplayBot::Walk(engine::Vec2 direction) {
    std::vector<engine::Key> wanted;
    float share = direction.Length() * kKeyShare;
    if (direction.Length() > 0) {
        if (direction.y > share) wanted.push_back(engine::Key::W);
        if (direction.y < -share) wanted.push_back(engine::Key::S);
        if (direction.x < -share) wanted.push_back(engine::Key::A);
        if (direction.x > share) wanted.push_back(engine::Key::D);
    }
    for (engine::Key key : keysHeld_)
        if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) engine::Input::ReleaseKey(key);
    for (engine::Key key : wanted)
        if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) engine::Input::PressKey(key);
    keysHeld_ = std::move(wanted);
}

void AutoplayBot::HoldTrigger(bool held) {
    if (held == triggerHeld_) return;
    if (held)
        engine::Input::PressMouse(0);
    else
        engine::Input::ReleaseMouse(0);
    triggerHeld_ = held;
}

bool AutoplayBot::ClickVisibleButton(const char* path) {
    engine::GameObject* button = VisibleAt(path);
    if (!button) return false;
    Click(CentreOf(*button));
    return true;
}

// The castle first; a lumber mill or crystal mine that fell is built again
// before the plan goes on, since every other building needs their output.
std::optional<Kind> AutoplayBot::NextKind() const {
    if (!Game()->isCastlePlaced) return Kind::CASTLE;
    for (Kind producer : {Kind::LUMBER, Kind::CRYSTAL_MINE})
        if (!Stands(producer)) return producer;
    if (Game()->allPlacedBuildings.size() >= kMostBuildings) return std::nullopt;
    return kPlan[static_cast<std::size_t>(buildingsOrdered_) % kPlan.size()];
}

bool AutoplayBot::Affords(Kind kind) const {
    BuildingButton* button = Game()->GetBuildingButton(kind);
    CurrencyManager& money = *CurrencyManager::instance;
    return button && money.woods >= button->woodPrice && money.crystals >= button->crystalPrice;
}

void AutoplayBot::StartBuilding(Kind kind) {
    kind_ = kind;
    if (candidates_.empty()) {
        for (Tile* tile : engine::FindObjectsOfType<Tile>()) candidates_.push_back(tile->transform().position());
    }
    engine::Vec2 centre = SiteCentre(kind, candidates_);
    std::stable_sort(candidates_.begin(), candidates_.end(), [centre](engine::Vec2 a, engine::Vec2 b) {
        return (a - centre).SqrLength() < (b - centre).SqrLength();
    });
    nextCandidate_ = 0;
    engine::Key key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + static_cast<int>(kind));
    engine::Input::PressKey(key);
    engine::Input::ReleaseKey(key);
    step_ = Step::Hovering;
}

// One tile a frame: the ghost follows the pointer a frame later, so the
// verdict on the tile hovered before is read now.
void AutoplayBot::Hover() {
    Building* ghost = Ghost();
    if (!ghost) {
        step_ = Step::Idle;
        return;
    }
    Tile* current = Game()->currentTile.get();
    bool onCandidate = nextCandidate_ > 0 && current &&
                       current->transform().position() == candidates_[nextCandidate_ - 1];
    if (onCandidate && !ghost->tilesOccupied.empty() && ghost->IsAvailableToBuild()) {
        engine::Input::PressMouse(0);
        releaseMouse_ = true;
        if (kind_ != Kind::CASTLE) ++buildingsOrdered_;
        step_ = Step::Idle;
        return;
    }
    if (nextCandidate_ >= std::min(kMostTries, candidates_.size())) {
        engine::Input::PressMouse(1);  // no room for it: cancel, and go on with the plan
        releaseMouse_ = true;
        ++buildingsOrdered_;
        step_ = Step::Idle;
        return;
    }
    engine::Input::MoveMouse(ScreenOf(candidates_[nextCandidate_++]));
}

bool AutoplayBot::TryUpgrade() {
    for (const auto& placed : Game()->allPlacedBuildings) {
        if (!placed) continue;
        engine::GameObject* upgrade = VisibleObject(&placed->transform(), "StatPanel/Panel/UpgradePrice/Upgrade");
        if (!upgrade) continue;
        Click(CentreOf(*upgrade));
        return true;
    }
    return false;
}

// The pointer rests on the point for a frame before it presses, as a hand does.
void AutoplayBot::Click(engine::Vec2 screen) {
    engine::Input::MoveMouse(screen);
    pressNext_ = true;
}
