#include "app/AutoplayBot.hpp"

#include <algorithm>
#include <array>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/BuildingTables.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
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
constexpr int kMostBuildings = 40;

GameManager* Game() { return GameManager::instance.get(); }

engine::Vec2 ScreenOf(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

engine::GameObject* VisibleObject(engine::Transform* root, const char* path) {
    engine::Transform* found = root ? root->Find(path) : nullptr;
    return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

engine::Vec2 CentreOf(engine::GameObject& uiObject) {
    return uiObject.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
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
    if (step_ == Step::Hovering) return Hover();
    if (--waitFrames_ > 0) return;
    waitFrames_ = kFramesBetweenActions;
    Decide();
}

void AutoplayBot::Decide() {
    for (const char* panel : {"TutorialPanels/MoveTutorial/Action", "TutorialPanels/ResourceTutorial/Action",
                              "TutorialPanels/NightTutorial/Action"})
        if (ClickVisibleButton(panel)) return;
    DayNightManager& clock = *DayNightManager::instance;
    if (step_ == Step::PanelOpen) {
        step_ = Step::Idle;
        if (TryUpgrade()) return;
    }
    if (clock.isNight || Game()->isBuildingUnderPlacement) return;
    if (clock.timeMultiplier == DayNightManager::kNormalSpeed && Game()->isCastlePlaced && clock.speedButton &&
        clock.speedButton->gameObject().activeInHierarchy()) {
        Click(CentreOf(clock.speedButton->gameObject()));
        return;
    }
    if (std::optional<Kind> kind = NextKind(); kind && Affords(*kind)) return StartBuilding(*kind);
    std::vector<engine::Ref<Building>>& placed = Game()->allPlacedBuildings;
    if (placed.empty()) return;
    Building& pick = *placed[nextUpgrade_++ % placed.size()];
    std::optional<MixedPrice> price = pick.GetUpgradePrice();
    CurrencyManager& money = *CurrencyManager::instance;
    if (pick.level >= Building::kTopLevel || !price || money.woods < price->woodPrice ||
        money.crystals < price->crystalPrice || pick.tilesOccupied.empty() || !pick.tilesOccupied[0])
        return;
    Click(ScreenOf(pick.tilesOccupied[0]->transform().position()));
    step_ = Step::PanelOpen;
}

bool AutoplayBot::ClickVisibleButton(const char* path) {
    std::string_view full(path);
    std::size_t slash = full.find('/');
    engine::GameObject* root = engine::GameObject::Find(std::string(full.substr(0, slash)));
    engine::GameObject* button =
        VisibleObject(root ? &root->transform() : nullptr, std::string(full.substr(slash + 1)).c_str());
    if (!button) return false;
    Click(CentreOf(*button));
    return true;
}

std::optional<Kind> AutoplayBot::NextKind() const {
    if (!Game()->isCastlePlaced) return Kind::CASTLE;
    if (buildingsOrdered_ >= kMostBuildings) return std::nullopt;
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
    // Nearest to the castle (or to the middle of the map before it stands) first.
    engine::Vec2 centre{};
    for (const engine::Vec2& at : candidates_) centre = centre + at * (1.0f / static_cast<float>(candidates_.size()));
    if (Game()->castleTransform) centre = Game()->castleTransform->position();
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
