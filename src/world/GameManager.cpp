/*
 * Keeps the state the whole game scene shares and moves it between running, paused and over.
 * Update toggles the pause, and PauseMenu and Resume change the time scale, the menu and isPaused
 * together. GameOver stops the enemies and sets isGameOver, after which Update no longer answers
 * the pause keys. Other code can ask through the static Paused and Over.
 */
#include "world/GameManager.hpp"

#include "ads/AdManager.hpp"
#include "buildings/BuildingButton.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "world/GameSounds.hpp"
#include "world/KeyBindings.hpp"
#include "world/MessageHandler.hpp"
#include "world/OptionsPanel.hpp"
#include "world/Tutorial.hpp"

namespace {
constexpr int kMenuSceneIndex = 0;
constexpr std::string_view kHasSaveKey = "HAS_SAVE";

engine::Vec2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// A value outside the known types gives an empty name instead of a lookup in the table of kinds.
std::string_view GameManager::NameOf(BuildingType type) {
    return rules::IsBuildingType(type) ? rules::KindOf(type).saveName : std::string_view{};
}

// Empties the list of placed buildings, so buildings may be added to it only after this has run.
void GameManager::Start() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    SetActive(fadeOutObject, true);
    isBuildingUnderPlacement = false;
    allPlacedBuildings = {};
}

// The pad's Start is the pause's other key and is refused when the keyboard's
// is (see KeyBindings): in a game that is over, or while a payment holds it.
void GameManager::Update() {
    // With the options open, the pause key must not also resume the game behind them.
    if (OptionsPanel::IsOpen() || isGameOver) return;
    bool toggle = KeyBindings::Pressed(GameAction::Pause) ||
                  (!KeyBindings::Refused(GameAction::Pause) && engine::Gamepad::GetButtonDown(engine::PadButton::Start));
    if (!toggle) return;
    if (isPaused)
        Resume();
    else
        PauseMenu();
}

void GameManager::CastlePlaced(engine::Transform& t) {
    castleTransform = t;
    isCastlePlaced = true;
    if (Tutorial::instance) Tutorial::instance->OnCastleTutorialFinished();
}

// Gives the first button of the type, or null if none is listed, so callers have to check.
BuildingButton* GameManager::GetBuildingButton(BuildingType t) const {
    for (const auto& button : buildingButtons)
        if (button && button->type == t) return button.get();
    return nullptr;
}

// Update has to go on running at time scale 0, since it reads the key that resumes.
void GameManager::PauseMenu() {
    engine::Time::SetTimeScale(0);
    SetActive(pauseMenu, true);
    isPaused = true;
}

void GameManager::Resume() {
    SetActive(pauseMenu, false);
    engine::Time::SetTimeScale(1);
    isPaused = false;
}

void GameManager::BackToMenu() {
    // The time scale belongs to the engine, not to this scene; leaving from the pause menu without
    // this could leave the menu scene at 0.
    engine::Time::SetTimeScale(1);
    if (AdManager* ads = AdManager::instance()) ads->ShowInterstitialAd();
    engine::SceneManager::LoadScene(kMenuSceneIndex);
}

void GameManager::GameOver() {
    if (EnemySpawner* spawner = EnemySpawner::instance.get()) {
        // Enemies are switched off one by one, as the time scale is left alone here; they stay in
        // the scene but no longer act. The spawner follows, so that it adds no more.
        for (const auto& enemy : spawner->enemies)
            if (enemy) enemy->SetEnabled(false);
        spawner->SetEnabled(false);
    }
    isGameOver = true;
    GameSounds::Play(GameSound::GameOver);
    MessageHandler::Show("Castle is destroyed", kGameOverMessageSeconds, engine::Color::Red());
    SetActive(gameOverWindow, true);
    SetActive(gameOverEffect, true);
    // A lost game must not be marked as one to continue. Only this key is removed here.
    engine::Prefs::DeleteKey(kHasSaveKey);
}

bool GameManager::IsPointerOverUIObject() {
    return engine::ui::EventSystem::current().AnyRaycastTargetAt(PointerPosition());
}

// The flag lives on the scene's instance, so the null test comes first and scenes without a
// manager count as not paused.
bool GameManager::Paused() { return instance && instance->isPaused; }

bool GameManager::Over() { return instance && instance->isGameOver; }
