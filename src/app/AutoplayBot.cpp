#include "app/AutoplayBot.hpp"

#include <algorithm>
#include <array>

#include "app/AutoplayStrategy.hpp"
#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/BuildingTables.hpp"
#include "buildings/StatPanel.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Loop.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/HudHandles.hpp"
#include "world/Tile.hpp"

namespace {

// The bot presses what a player would: the action's key as bound.
void PressActionKey(GameAction action) {
    const auto key = KeyBindings::KeysOf(action)[0];
    if (!key) return;
    engine::Input::PressKey(*key);
    engine::Input::ReleaseKey(*key);
}

using Kind = GameManager::BuildingType;

constexpr int kShortage = 4;                // one balance below a quarter of the other runs short
constexpr std::size_t kMostTries = 400;     // free tiles hovered before a building is given up
constexpr int kFramesBetweenActions = 10;  // a sixth of a second between two actions
constexpr std::size_t kMostBuildings = 40;  // standing at once; fallen ones are built again
// Defences cover the building that has the fewest of them within kGuardRadius;
// the castle counts its guards at 1/kCastleGuardShare, so it gets the most.
constexpr float kGuardRadius = 3;
constexpr int kCastleGuardShare = 3;
// The character's leash at night: it keeps within kLeash of the castle,
// backs away from an enemy nearer than kTooClose and walks towards one
// farther than kReach; its bolts fly about 14 units.
constexpr float kLeash = 5;
constexpr float kTooClose = 3;
constexpr float kReach = 9;
constexpr float kRange = 13;
constexpr float kNearRange = 5;  // a player who stands by the castle shoots what comes close
constexpr float kHome = 1.5f;     // near enough to the castle by day
constexpr float kAimLead = 2;     // the pointer rests this far from the character, inside the view
constexpr float kKeyShare = 0.38f;  // a direction's component below this share presses no key

struct UpgradeRow {
    UpgradeStuff Upgrades::*upgrade;
    // The price is weighed by this before rows are compared: the castle has
    // no level to buy, so the dawn repair is what keeps it standing, and the
    // character's damage soon outgrows every tower.
    float weight;
};
// The window's rows; the lowest weighed price is bought, the first listed
// among equals.
constexpr UpgradeRow kUpgradeRows[] = {
    {&Upgrades::buildingHeal, 0.6f},
    {&Upgrades::playerDmg, 1},
    {&Upgrades::atkSpeed, 1.2f},
    {&Upgrades::zombieHp, 1.2f},
    {&Upgrades::slow, 3},
};

GameManager* Game() { return GameManager::instance.get(); }

engine::Vec2 ScreenOf(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

engine::GameObject* Visible(const engine::Ref<engine::ui::Button>& button) {
    return button && button->gameObject().activeInHierarchy() ? &button->gameObject() : nullptr;
}

const HudHandles* Handles() { return HudHandles::instance.get(); }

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
    auto weighed = [upgrades](const UpgradeRow& row) { return (upgrades->*row.upgrade).basePrice * row.weight; };
    for (const UpgradeRow& row : kUpgradeRows) {
        const UpgradeStuff& u = upgrades->*row.upgrade;
        if (u.level >= u.maxLevel) continue;
        if (!cheapest || weighed(row) < weighed(*cheapest)) cheapest = &row;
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

// Whether the balance pays the price and still keeps enough to build a mill
// and a mine again: with neither, a base that lost one never earns back
// what it needs to rebuild it.
bool PaysKeepingReserve(MixedPrice price) {
    MixedPrice reserve{};
    for (Kind producer : {Kind::LUMBER, Kind::CRYSTAL_MINE}) {
        if (BuildingButton* button = Game()->GetBuildingButton(producer)) {
            reserve.woodPrice += button->woodPrice;
            reserve.crystalPrice += button->crystalPrice;
        }
    }
    const CurrencyManager& money = *CurrencyManager::instance;
    return money.woods >= price.woodPrice + reserve.woodPrice &&
           money.crystals >= price.crystalPrice + reserve.crystalPrice;
}

// How soon a building's next level is wanted: the lower its level the
// sooner, and mills and mines a level ahead of the rest, since every later
// purchase comes out of what they bring in.
int UpgradeRank(const Building& b) { return b.level - (IsProducer(b.type) ? 1 : 0); }

// A mill or mine of the plan is built as the other kind while its own
// currency is plentiful and the other's runs short against it.
Kind Balanced(Kind planned) {
    const CurrencyManager& money = *CurrencyManager::instance;
    if (planned == Kind::LUMBER && money.crystals * kShortage < money.woods) return Kind::CRYSTAL_MINE;
    if (planned == Kind::CRYSTAL_MINE && money.woods * kShortage < money.crystals) return Kind::LUMBER;
    return planned;
}

bool IsDefence(Kind kind) {
    return kind == Kind::BALLISTA_TOWER || kind == Kind::CANNON_TOWER || kind == Kind::WIZARD_TOWER;
}

// Defences within kGuardRadius of the building, the castle's scaled down.
int Guards(const Building& guarded) {
    int guards = 0;
    engine::Vec2 at = guarded.transform().position();
    float reach = kGuardRadius * kGuardRadius;
    for (const auto& b : Game()->allPlacedBuildings)
        if (b && IsDefence(b->type) && (b->transform().position() - at).SqrLength() <= reach) ++guards;
    return guarded.type == Kind::CASTLE ? guards / kCastleGuardShare : guards;
}

// Where a building of this kind is wanted: defences by the building that has
// the fewest of them, so that the castle is ringed first and the mills and
// mines that stand off by their trees and deposits get theirs next; all
// else by the castle (the green area decides where a mill or mine may go).
engine::Vec2 SiteCentre(Kind kind, const std::vector<AutoplayBot::Candidate>& tiles, bool guardsOutposts) {
    const auto& placed = Game()->allPlacedBuildings;
    if (placed.empty()) {
        engine::Vec2 middle{};
        float share = 1.0f / static_cast<float>(tiles.size());
        for (const auto& tile : tiles) middle = middle + tile.at * share;
        return middle;
    }
    if (!IsDefence(kind) || !guardsOutposts || !Game()->castleTransform) return Home({});
    const Building* weakest = nullptr;
    int fewest = 0;
    for (const auto& b : placed) {
        if (!b || IsDefence(b->type)) continue;
        int guards = Guards(*b);
        if (!weakest || guards < fewest) {
            weakest = b.get();
            fewest = guards;
        }
    }
    return weakest ? weakest->transform().position() : Home({});
}

// The building the player is positioning, if any, looked for once per
// building picked from the menu. It was created a frame ago, so the scan
// starts from the newest components.
Building* FindGhost() {
    const std::vector<engine::Component*>& live = engine::Loop::Current().LiveComponents();
    for (auto c = live.rbegin(); c != live.rend(); ++c) {
        auto* b = dynamic_cast<Building*>(*c);
        if (b && b->isActiveAndEnabled() && !b->isPlaced && !b->gameObject().destroyPending()) return b;
    }
    return nullptr;
}

// Whether the player would see the tile as a place for the building: nothing
// stands there, and a mill or mine needs the green area it shows.
bool LooksFree(const Tile& tile, Kind kind) { return tile.IsFree() && (!IsProducer(kind) || tile.isHighlighted); }

}  // namespace

AutoplayBot::AutoplayBot(const AutoplayStrategy& strategy) : strategy_(strategy) { passedOver_.reserve(kMostBuildings); }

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
    if (clock.dayNum != day_) {
        day_ = clock.dayNum;
        passedOver_.clear();
    }
    if (step_ == Step::PanelOpen) {
        step_ = Step::Idle;
        if (TryUpgrade()) return;
        // The tap did not bring its panel up (something lies over it): leave
        // that building be for the rest of the day.
        if (tapped_) passedOver_.push_back(tapped_);
    }
    if (step_ == Step::UpgradeWindow) {
        if (BuyUpgrade()) return;
        step_ = Step::Idle;
        if (Handles() && ClickVisible(Handles()->upgradeClose)) return;
    }
    if (clock.isNight || Game()->isBuildingUnderPlacement) return;
    if (AffordableUpgrade()) {
        PressActionKey(GameAction::Upgrades);
        step_ = Step::UpgradeWindow;
        return;
    }
    // Building and upgrading take turns, so that a rich base does both.
    upgradeTurn_ = !upgradeTurn_;
    if (upgradeTurn_ && TapForUpgrade()) return;
    if (std::optional<Kind> kind = NextKind(); kind && Affords(*kind)) return StartBuilding(*kind);
    if (TapForUpgrade()) return;
    if (WaitsForTheEvening()) return;
    // Nothing left to pay for: the rest of the day may pass quickly.
    if (clock.timeMultiplier == DayNightManager::kNormalSpeed && Game()->isCastlePlaced && clock.speedButton &&
        clock.speedButton->gameObject().activeInHierarchy())
        Click(CentreOf(clock.speedButton->gameObject()));
}

// Taps the placed building whose upgrade is paid for and is wanted soonest,
// among equals the nearest to the castle; its stat panel opens and the next
// action presses Upgrade.
bool AutoplayBot::TapForUpgrade() {
    if (!strategy_.upgrades) return false;
    engine::Vec2 home = Home({});
    Building* pick = nullptr;
    float pickDistance = 0;
    for (const auto& b : Game()->allPlacedBuildings) {
        if (!b || b->level >= Building::kTopLevel || b->tilesOccupied.empty() || !b->tilesOccupied[0]) continue;
        if (std::find(passedOver_.begin(), passedOver_.end(), b) != passedOver_.end()) continue;
        std::optional<MixedPrice> price = b->GetUpgradePrice();
        if (!price || !PaysKeepingReserve(*price)) continue;
        float distance = (b->transform().position() - home).SqrLength();
        int rank = UpgradeRank(*b);
        if (!pick || rank < UpgradeRank(*pick) || (rank == UpgradeRank(*pick) && distance < pickDistance)) {
            pick = b.get();
            pickDistance = distance;
        }
    }
    if (!pick) return false;
    tapped_ = pick;
    Click(ScreenOf(pick->tilesOccupied[0]->transform().position()));
    step_ = Step::PanelOpen;
    return true;
}

// The button of the tutorial panel on show, if any.
engine::GameObject* AutoplayBot::TutorialButton() {
    if (!Handles()) return nullptr;
    for (const auto& action : Handles()->tutorialActions)
        if (engine::GameObject* button = Visible(action)) return button;
    return nullptr;
}

bool AutoplayBot::BuyUpgrade() {
    const UpgradeRow* row = AffordableUpgrade();
    return row && Handles() && ClickVisible(Handles()->BuyButtonOf(row->upgrade));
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
    if (strategy_.standsByTheCastle) {
        if (toHome.Length() > kHome) move = toHome;
    } else if (distance < kTooClose) {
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
    float range = strategy_.standsByTheCastle ? kNearRange : kRange;
    HoldTrigger(distance < range && !GameManager::IsPointerOverUIObject());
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

// Holds the keys of the direction (the walking actions' first keys) and lets
// go of the others.
void AutoplayBot::Walk(engine::Vec2 direction) {
    float length = direction.Length();
    float share = length * kKeyShare;
    bool moving = length > 0;
    const std::array<bool, kWalkActions.size()> wanted{moving && direction.y > share, moving && direction.y < -share,
                                                    moving && direction.x < -share, moving && direction.x > share};
    for (std::size_t i = 0; i < kWalkActions.size(); ++i) {
        if (wanted[i] == keysHeld_[i]) continue;
        const auto key = KeyBindings::KeysOf(kWalkActions[i])[0];
        if (!key) continue;
        if (wanted[i])
            engine::Input::PressKey(*key);
        else
            engine::Input::ReleaseKey(*key);
        keysHeld_[i] = wanted[i];
    }
}

void AutoplayBot::HoldTrigger(bool held) {
    if (held == triggerHeld_) return;
    if (held)
        engine::Input::PressMouse(0);
    else
        engine::Input::ReleaseMouse(0);
    triggerHeld_ = held;
}

bool AutoplayBot::ClickVisible(const engine::Ref<engine::ui::Button>& handle) {
    engine::GameObject* button = Visible(handle);
    if (!button) return false;
    Click(CentreOf(*button));
    return true;
}

// The castle first; a lumber mill or crystal mine that fell is built again
// before the plan goes on, since every other building needs their output,
// and so is the great hall that sells the upgrades.
std::optional<Kind> AutoplayBot::NextKind() const {
    if (!Game()->isCastlePlaced) return Kind::CASTLE;
    for (Kind producer : {Kind::LUMBER, Kind::CRYSTAL_MINE})
        if (!Stands(producer)) return producer;
    if (buildingsOrdered_ >= strategy_.hallAfter && !Stands(Kind::GREAT_HALL)) return Kind::GREAT_HALL;
    if (Game()->allPlacedBuildings.size() >= kMostBuildings) return std::nullopt;
    Kind planned = Balanced(strategy_.plan[static_cast<std::size_t>(buildingsOrdered_) % strategy_.plan.size()]);
    if (IsDefence(planned) && WaitsForTheEvening()) return std::nullopt;
    return planned;
}

// A player who learns of towers at the first dusk builds none before it,
// and leaves the first day at its own pace until then.
bool AutoplayBot::WaitsForTheEvening() const {
    const DayNightManager& clock = *DayNightManager::instance;
    return strategy_.towersAfterFirstDusk && clock.dayNum == 1 && clock.time < DayNightManager::kDuskStart;
}

bool AutoplayBot::Affords(Kind kind) const {
    BuildingButton* button = Game()->GetBuildingButton(kind);
    if (!button) return false;
    MixedPrice price{button->woodPrice, button->crystalPrice};
    if (kind == Kind::CASTLE || IsProducer(kind)) {
        const CurrencyManager& money = *CurrencyManager::instance;
        return money.woods >= price.woodPrice && money.crystals >= price.crystalPrice;
    }
    return PaysKeepingReserve(price);
}

void AutoplayBot::StartBuilding(Kind kind) {
    kind_ = kind;
    if (candidates_.empty()) {
        for (Tile* tile : engine::FindObjectsOfType<Tile>()) candidates_.push_back({tile, tile->transform().position()});
    }
    engine::Vec2 centre = SiteCentre(kind, candidates_, strategy_.guardsOutposts);
    for (Candidate& c : candidates_) c.distance = (c.at - centre).SqrLength();
    // Tiles never share a position, so the order is the same in every run.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
    });
    nextCandidate_ = 0;
    triedTiles_ = 0;
    hovered_ = nullptr;
    ghost_ = nullptr;
    PressActionKey(KeyBindings::QuickAction(kind));
    step_ = Step::Hovering;
}

// One tile a frame: the ghost follows the pointer a frame later, so the
// verdict on the tile hovered before is read now. Tiles that plainly hold
// something, or lie outside a mill's or mine's green area, are passed over.
void AutoplayBot::Hover() {
    if (!ghost_) {
        // Found, it waits a frame more: the green area is shown when it starts.
        if (Building* found = FindGhost()) {
            ghost_ = found;
            return;
        }
    }
    Building* ghost = ghost_.get();
    if (!ghost || ghost->isPlaced || ghost->gameObject().destroyPending()) {
        step_ = Step::Idle;
        return;
    }
    Tile* current = Game()->currentTile.get();
    if (hovered_ && current == hovered_.get() && !ghost->tilesOccupied.empty() && ghost->IsAvailableToBuild()) {
        engine::Input::PressMouse(0);
        releaseMouse_ = true;
        if (kind_ != Kind::CASTLE) ++buildingsOrdered_;
        step_ = Step::Idle;
        return;
    }
    auto taken = [this](const Candidate& c) { return !c.tile || !LooksFree(*c.tile, kind_); };
    while (nextCandidate_ < candidates_.size() && taken(candidates_[nextCandidate_])) ++nextCandidate_;
    if (nextCandidate_ >= candidates_.size() || triedTiles_ >= kMostTries) {
        engine::Input::PressMouse(1);  // no room for it: cancel, and go on with the plan
        releaseMouse_ = true;
        ++buildingsOrdered_;
        step_ = Step::Idle;
        return;
    }
    const Candidate& next = candidates_[nextCandidate_++];
    hovered_ = next.tile;
    ++triedTiles_;
    engine::Input::MoveMouse(ScreenOf(next.at));
}

bool AutoplayBot::TryUpgrade() {
    for (const auto& placed : Game()->allPlacedBuildings) {
        if (!placed || !placed->statPanel) continue;
        engine::GameObject* upgrade = Visible(placed->statPanel->upgradeButton);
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
