/*
 * Builds the panels that lie over the game: pause, game over, first-run guidance and options. The
 * overlays made here get canvases of their own, whose sorting orders settle what covers what: the
 * first-run panels at 30, the red glow at 35, the pause and game-over windows at 40. The pause,
 * game-over and step-by-step tutorial panels are built hidden and stored in the GameManager or
 * Tutorial, while their buttons call back through a Ref that is tested first. Texts that name keys
 * are composed by a LiveLabel.
 */
#include "scenes/HudPanels.hpp"

#include <string>

#include "scenes/GameHud.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudOptions.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/SoundControl.hpp"
#include "world/DamageNumbers.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/LiveLabel.hpp"
#include "world/OptionsPanel.hpp"
#include "world/Tutorial.hpp"
#include "world/TutorialTips.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kDanger = Color::Hex(0x9a3040);

GameObject& Overlay(const char* name, int sortingOrder) {
    auto& holder = GameObject::Create(name);
    W::ScreenCanvas(holder, sortingOrder);
    return holder;
}

ui::Image& Dialog(Transform& holder, const std::string& title, Vec2 size) {
    // The dimming layer is made before the panel, so it lies beneath it and darkens what is behind
    // the dialog without covering the dialog itself.
    W::Stretched(holder, "Dim").AddComponent<ui::Image>().color = kDim;  // takes the pointer: the map rests
    auto& panel = W::Panel(holder, "Dialog", {W::kCentre, W::kCentre, {0, 20}, size});
    W::Label(panel.transform(), "Title", W::At(W::kTop, {0, -18}, {size.x - 40, 48}), title, 36,
             ui::TextAnchor::MiddleCenter, W::kGold)
        .bold = true;
    return panel;
}

// Its label says what is on now, also after the options screen turned it;
// a click turns it the other way.
void DamageNumbersToggle(Transform& dialog, float top) {
    // The caption is worked out here too, so it is right from the start and does not wait for the
    // LiveLabel.
    auto& button = W::TextButton(dialog, "DamageNumbers", W::At(W::kTop, {0, -top}, {280, 44}),
                                 DamageNumbers::Label(DamageNumbers::Shown()), W::kButton,
                                 [] { DamageNumbers::SetShown(!DamageNumbers::Shown()); }, 19);
    auto& label = button.gameObject().AddComponent<LiveLabel>();
    label.text = button.gameObject().GetComponentInChildren<ui::Text>();
    label.compose = [] { return std::string(DamageNumbers::Label(DamageNumbers::Shown())); };
}

// The three buttons are 52 high and start 70 apart, at 86, 156 and 226, which leaves gaps of 18.
// The sound control follows at 296 and the damage switch at 366; that one ends at 410, inside the
// height of 446. A new row needs a taller dialog.
void PausePanel(GameManager& game) {
    GameObject& holder = Overlay("PauseMenu", 40);
    ui::Image& dialog = Dialog(holder.transform(), "Paused", {380, 446});
    Ref<GameManager> ref(game);
    auto& resume = W::TextButton(dialog.transform(), "Resume", W::At(W::kTop, {0, -86}, {280, 52}), "Resume",
                                 W::kButton, [ref] {
                                     if (ref) ref->Resume();
                                 });
    W::TextButton(dialog.transform(), "Options", W::At(W::kTop, {0, -156}, {280, 52}), "Options", W::kButton, [] {
        // The instance is looked up at the click, not captured while building, because
        // HudPanels::Build makes the options screen after this panel.
        if (OptionsPanel::instance) OptionsPanel::instance->Open();
    });
    W::TextButton(dialog.transform(), "BackToMenu", W::At(W::kTop, {0, -226}, {280, 52}), "Back to menu", kDanger,
                  [ref] {
                      if (ref) ref->BackToMenu();
                  });
    SoundControl::Build(dialog.transform(), 296);
    DamageNumbersToggle(dialog.transform(), 366);
    W::KeyboardFocus(holder, &resume);
    holder.SetActive(false);
    // The GameManager gets the whole overlay, so activating that one object brings the dimming
    // layer and the dialog together.
    game.pauseMenu = holder;
}

void GameOverPanels(GameManager& game) {
    // The glow has an overlay of its own, apart from the window, so the two can be shown at
    // different times. Its order of 35 puts it over the first-run panels and under the window at
    // 40.
    GameObject& effect = Overlay("GameOverEffect", 35);
    auto& glow = W::Stretched(effect.transform(), "RedGlow").AddComponent<ui::Image>();
    glow.color = Color(0.55f, 0, 0, 0.3f);
    // The glow spans the whole screen, so it must let the pointer through to what lies below.
    glow.raycastTarget = false;
    effect.SetActive(false);
    game.gameOverEffect = effect;

    GameObject& holder = Overlay("GameOverWindow", 40);
    ui::Image& dialog = Dialog(holder.transform(), "The castle has fallen", {460, 230});
    W::Label(dialog.transform(), "Text", W::At(W::kTop, {0, -74}, {400, 40}), "Your realm is lost. Try again?", 22);
    Ref<GameManager> ref(game);
    auto& back = W::TextButton(dialog.transform(), "BackToMenu", W::At(W::kTop, {0, -140}, {280, 52}), "Back to menu",
                               W::kButton, [ref] {
                                   if (ref) ref->BackToMenu();
                               });
    // The panel's one way out is its way back, and Escape must not pause the
    // ended game behind it.
    W::KeyboardFocus(holder, &back);
    holder.SetActive(false);
    game.gameOverWindow = holder;
}

// The first-run panels sit in the top-left corner, away from the middle of
// the map, so that the castle can be placed while they are up, and below
// the message line, which may run over the left third at any window size.
Ref<GameObject> TutorialPanel(Transform& canvas, const char* name, const std::string& text, const char* action,
                              std::function<void()> onAction) {
    constexpr Vec2 size = GameTuning::kTutorialPanelSize;
    auto& panel = W::Panel(canvas, name, W::At(W::kTopLeft, {12, -GameTuning::kBelowMessageLine}, size));
    // The text ends above the button (12 from the bottom, 38 high).
    auto& label = W::Label(panel.transform(), "Text", W::At(W::kTopLeft, {16, -12}, size - Vec2{32, 64}), text, 18,
                           ui::TextAnchor::UpperLeft);
    label.wrap = true;
    // A null action means a panel without a button, and onAction is then unused.
    if (action)
        W::TextButton(panel.transform(), "Action", W::At(W::kBottomRight, {-14, 12}, {120, 38}), action, W::kButton,
                      std::move(onAction), 18);
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// A first-run text that names keys follows their rebinding.
void NameKeysIn(const Ref<GameObject>& panel, std::function<std::string()> compose) {
    // Looks the label up by the name that TutorialPanel gives it. The two must be renamed
    // together, since the result is used without a null test.
    Transform* text = panel->transform().Find("Text");
    auto& label = text->gameObject().AddComponent<LiveLabel>();
    label.text = text->gameObject().GetComponent<ui::Text>();
    label.compose = std::move(compose);
}

std::string QuickKeys(rules::BuildingType type) { return KeyBindings::KeysText(KeyBindings::QuickAction(type)); }

// The one-line tips sit under the panels, so that the night's panel never
// hides the dusk's tip.
void TipPanel(GameObject& holder) {
    constexpr Vec2 size{GameTuning::kTutorialPanelSize.x, 64};
    auto& panel = W::Panel(holder.transform(), "TipTutorial",
                           W::At(W::kTopLeft, {12, -GameTuning::kBelowMessageLine - 10 - GameTuning::kTutorialPanelSize.y},
                                 size));
    auto& label = W::Label(panel.transform(), "Text", {W::kCentre, W::kCentre, {0, 0}, size - Vec2{28, 8}}, "", 18,
                           ui::TextAnchor::MiddleLeft, W::kGold);
    label.wrap = true;
    // Placed on the holder rather than on the tip's own panel, so the component is not deactivated
    // when that panel is.
    auto& tips = holder.AddComponent<TutorialTips>();
    tips.panel = panel.gameObject();
    tips.text = label;
}

void TutorialPanels(Tutorial& tutorial) {
    GameObject& holder = Overlay("TutorialPanels", 30);
    Transform& t = holder.transform();
    Ref<Tutorial> ref(tutorial);
    // Starts with an empty text, which the composer below supplies; the same goes for the castle
    // and resource panels.
    tutorial.moveTutorial = TutorialPanel(t, "MoveTutorial", "", "Next", [ref] {
        if (ref) ref->OnClickMoveTutorial();
    });
    NameKeysIn(tutorial.moveTutorial, [] {
        return "Welcome, keeper! Hold your castle through the nights: if it falls, the game is lost. Walk with " +
               KeyBindings::WalkKeysText() + ", aim with the mouse and hold the left button to shoot. " +
               KeyBindings::KeysText(GameAction::Pause) + " pauses.";
    });
    // Has no button, so the player cannot dismiss this step by a click on the panel.
    tutorial.castleTutorial = TutorialPanel(t, "CastleTutorial", "", nullptr, nullptr);
    NameKeysIn(tutorial.castleTutorial, [] {
        return "Place your castle: press " + QuickKeys(rules::BuildingType::CASTLE) +
               " or click Castle below, then click free ground. Right click cancels.";
    });
    tutorial.resourceTutorial = TutorialPanel(t, "ResourceTutorial", "", "Got it", [ref] {
        if (ref) ref->OnResourceTutorialFinished();
    });
    NameKeysIn(tutorial.resourceTutorial, [] {
        return "Build a Lumber mill (" + QuickKeys(rules::BuildingType::LUMBER) + ") next to trees and a Crystal mine (" +
               QuickKeys(rules::BuildingType::CRYSTAL_MINE) + ") next to crystal deposits: the green area shows where.";
    });
    // This text names no keys, so it is passed in directly and needs no LiveLabel.
    tutorial.nightTutorial = TutorialPanel(
        t, "NightTutorial", "Night falls: enemies come for your buildings. Towers built by day defend the castle.", "OK",
        [ref] {
            // Closes the panel itself instead of calling a Tutorial method, so nothing but its
            // visibility changes here. Both the tutorial and its panel are tested first.
            if (ref && ref->nightTutorial) ref->nightTutorial->SetActive(false);
        });
    TipPanel(holder);
}

}  // namespace

void HudPanels::Build(const GameSceneManagers& managers) {
    PausePanel(managers.game);
    GameOverPanels(managers.game);
    TutorialPanels(managers.tutorial);
    // The returned panel is not kept, as the pause menu reaches it through OptionsPanel::instance.
    HudOptions::Build();
}
