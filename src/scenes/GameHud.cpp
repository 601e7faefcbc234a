#include "scenes/GameHud.hpp"

#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudAlerts.hpp"
#include "scenes/HudBuildMenu.hpp"
#include "scenes/HudPanels.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/ShopTemplates.hpp"
#include "world/LiveLabel.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/MessageHandler.hpp"
#include "world/ScreenFade.hpp"
#include "world/SpeedButtonLook.hpp"
#include "world/SpeedUpWatch.hpp"
#include "world/Tutorial.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kNightSky = Color::Hex(0x1b2350);
constexpr Color kDaySky = Color::Hex(0xf6c945);
constexpr Color kFastColour = SpeedButtonLook::kOnFace;

// A coin and its figure (five characters at the most, "88.8M" the widest),
// kBalanceStep apart, so that the three end left of the Shop button also on
// the narrowest top bar (1180 units, at the largest interface size). The
// figure never wraps: one as wide as its box would break in two.
constexpr float kBalanceStep = 132;

engine::Ref<ui::Text> Balance(Transform& bar, const char* name, int slot, Color colour, const char* letter) {
    const float x = 16 + kBalanceStep * static_cast<float>(slot);
    W::Coin(bar, std::string(name) + "Coin", W::At(W::kLeft, {x, 0}, {30, 30}), colour, letter);
    auto& figure = W::Label(bar, name, W::At(W::kLeft, {x + 38, 0}, {kBalanceStep - 42, 36}), "0", 26,
                            ui::TextAnchor::MiddleLeft, Color::White());
    figure.wrap = false;
    return figure;
}

// "1…8" says the eight build keys run in a row. Once one is rebound the
// range would name the wrong keys, and the build buttons show their own.
std::string BuildKeysHint() {
    for (auto a = static_cast<int>(GameAction::Build1); a <= static_cast<int>(GameAction::Build8); ++a)
        if (!KeyBindings::IsDefault(static_cast<GameAction>(a))) return "";
    return KeyBindings::KeysText(GameAction::Build1) + "…" + KeyBindings::KeysText(GameAction::Build8) + ": build  ";
}

// While fast time runs: a ring round the dial that empties as the day
// phase runs out, and "Fast" beside it.
void FastTimeMarks(Transform& bar, GameObject& dial) {
    constexpr float d = GameTuning::kDialDiameter + 12;
    auto& ring = W::Box(dial.transform(), "DayLeft", {W::kCentre, W::kCentre, {0, 0}, {d, d}}, kFastColour, false);
    ring.shape = ui::ImageShape::Circle;
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.fillOrigin = ui::Image::kRadialTop;
    ring.transform().SetSiblingIndex(0);  // behind the disc: only its rim shows
    // Where the day label leaves room, right of it.
    auto& label = W::Label(bar, "Fast", W::At(W::kTop, {160, -6}, {70, 40}), SpeedUpWatch::kFastLabel, 24,
                           ui::TextAnchor::MiddleLeft, kFastColour);
    label.bold = true;
    auto& watch = dial.AddComponent<SpeedUpWatch>();
    watch.dayLeftRing = ring;
    watch.fastLabel = label.gameObject();
}

// A disc whose left half is day and right half night, turning clockwise
// under a fixed marker: one turn per game day.
GameObject& Dial(Transform& bar, DayNightManager& clock) {
    constexpr float d = GameTuning::kDialDiameter;
    auto& holder = W::Element(bar, "DayDial", W::At(W::kTop, {-82, -6}, {d, d}));
    auto& disc = W::Box(holder.transform(), "Disc", {W::kCentre, W::kCentre, {0, 0}, {d, d}}, kNightSky, false);
    disc.shape = ui::ImageShape::Circle;
    disc.outlineColor = W::kGold;
    disc.outlineWidth = 2;
    auto& day = W::Box(disc.transform(), "Day", {W::kCentre, W::kCentre, {0, 0}, {d - 4, d - 4}}, kDaySky, false);
    day.shape = ui::ImageShape::Circle;
    day.fillMethod = ui::FillMethod::Radial360;
    day.fillOrigin = ui::Image::kRadialTop;
    day.fillClockwise = false;
    day.fillAmount = 0.5f;
    W::Box(holder.transform(), "Marker", W::At(W::kTop, {0, 4}, {4, 14}), Color::White(), false);
    clock.dayNightTransform = disc.gameObject();
    return holder;
}

// The face and label follow the clock; the hint shows while the pointer rests on the button.
void SpeedLook(Transform& hints, ui::Button& button, const char* off, const char* on, const W::Place& hintPlace) {
    auto& look = button.gameObject().AddComponent<SpeedButtonLook>();
    look.button = button;
    look.face = button.GetComponent<ui::Image>();
    // Relies on the button having a text among its children, as the ones from TextButton do here.
    look.label = button.gameObject().GetComponentInChildren<ui::Text>();
    look.offLabel = off;
    look.onLabel = on;
    auto& hint = W::Box(hints, button.gameObject().name + "Hint", hintPlace, W::kPanel, false);
    look.hintText = W::Label(hint.transform(), "Text", {W::kCentre, W::kCentre, {0, 0}, hintPlace.size}, "", 16);
    // Hidden at the start, after its text has been stored in the look.
    hint.gameObject().SetActive(false);
    look.hint = hint.gameObject();
}

// One button, near the thumb by the build menu; the clock's two speed-up
// fields both name it, so it dims at night as the clock asks.
void SpeedControls(Transform& canvas, const GameSceneManagers& m) {
    auto& group = W::Stretched(canvas, "SpeedControls");
    DayNightManager* clock = &m.clock;
    auto speedUp = [ref = engine::Ref<DayNightManager>(clock)] {
        if (ref) ref->FastenTimeSpeed();
    };
    constexpr float kBottom = GameTuning::kBuildMenuHeight + 12;
    auto& button = W::TextButton(group.transform(), "SpeedButton", W::At(W::kBottomRight, {-14, kBottom}, {132, 44}),
                                 "Faster: off", W::kButton, speedUp, 19);
    // Hints draw above the building panels (canvas 20) and below the tutorial (30).
    auto& hints = GameObject::Create("SpeedHints");
    W::ScreenCanvas(hints, 25);
    SpeedLook(hints.transform(), button, "Faster: off", "Faster: on",
              W::At(W::kBottomRight, {-14, kBottom + 50}, {440, 30}));
    m.clock.speedButton = button;
    m.clock.speedButton2 = button;
    m.tutorial.speedButton = group;
}

void TopBar(Transform& canvas, const GameSceneManagers& m) {
    auto& bar = W::Band(canvas, "TopBar", W::kTop, GameTuning::kTopBarHeight);
    Transform& t = bar.transform();
    m.money.woodText = Balance(t, "Wood", 0, W::kWood, "W");
    m.money.crystalText = Balance(t, "Crystals", 1, W::kCrystal, "C");
    m.money.essenceText = Balance(t, "Essences", 2, W::kEssence, "E");
    m.clock.dayNumText =
        W::Label(t, "DayLabel", W::At(W::kTop, {30, -6}, {160, 40}), "DAY 1", 30, ui::TextAnchor::MiddleCenter, W::kGold);
    m.clock.dayNumText->bold = true;
    FastTimeMarks(t, Dial(t, m.clock));
    GameManager* game = &m.game;
    W::TextButton(t, "PauseButton", W::At(W::kTopRight, {-12, -8}, {52, 36}), "II", W::kButton,
                  [ref = engine::Ref<GameManager>(game)] {
                      if (ref) ref->PauseMenu();
                  });
    // Between the speed-up button and the pause button.
    auto& hint = W::Label(t, "Hint", W::At(W::kTopRight, {-76, -8}, {356, 36}), "", 14, ui::TextAnchor::MiddleRight,
                          Color(1, 1, 1, 0.6f));
    auto& keys = hint.gameObject().AddComponent<LiveLabel>();
    keys.text = hint;
    keys.compose = [] {
        using K = KeyBindings;
        return K::KeysText(GameAction::Pause) + ": pause  " + K::KeysText(GameAction::Mute) + ": mute  " +
               BuildKeysHint() + K::KeysText(GameAction::Upgrades) + ": upgrades";
    };
}

// Its own canvas over the shop's panels, on the interface's clock: an
// outcome of a purchase fades in and out while the world still waits.
void MessageLine(MessageHandler& messages) {
    GameObject& holder = messages.gameObject();
    W::ScreenCanvas(holder, ShopTemplates::kMessageOrder);
    holder.SetClock(engine::TimeClock::Interface);
    Transform& canvas = holder.transform();
    const W::Place place = W::At(W::kTop, {0, -GameTuning::kMessageLineTop}, GameTuning::kMessageLineSize);
    auto& backdrop = W::Box(canvas, "MessageBackdrop", place, engine::Color::Clear(), false);
    messages.backgroundImage = backdrop;
    auto& text = W::Label(canvas, "Message", place, "", 24);
    text.bold = true;
    text.color = Color(1, 1, 1, 0);
    messages.messageText = text;
}

// A full-screen image for the clock to drive. It starts clear, so no fog shows when the scene
// opens.
void Fog(Transform& canvas, DayNightManager& clock) {
    auto& fog = W::Stretched(canvas, "NightFog").AddComponent<ui::Image>();
    fog.color = Color::Clear();
    fog.stateTint = Color(1, 1, 1, GameTuning::kNightFogStrength);
    // The image covers the whole screen and would otherwise catch presses meant for what lies
    // beneath it.
    fog.raycastTarget = false;
    clock.fogImage = fog;
}

// Prepares the black veil on a canvas of its own, above the others built here, and leaves it
// switched off. The game manager keeps the holder, and activating it brings in the veil and its
// fade together.
void FadeIn(GameManager& game) {
    auto& holder = GameObject::Create("FadeCanvas");
    W::ScreenCanvas(holder, 100);
    auto& veil = W::Stretched(holder.transform(), "Veil").AddComponent<ui::Image>();
    veil.color = Color::Black();
    veil.raycastTarget = false;
    auto& fade = holder.AddComponent<ScreenFade>();
    fade.duration = GameTuning::kSceneFadeSeconds;
    fade.veil = veil;
    holder.SetActive(false);
    game.fadeOutObject = holder;
}

}  // namespace

void GameHud::Build(const GameSceneManagers& managers) {
    auto& canvas = GameObject::Create("Hud");
    W::ScreenCanvas(canvas, 10, W::kHudRoom);
    Fog(canvas.transform(), managers.clock);
    TopBar(canvas.transform(), managers);
    SpeedControls(canvas.transform(), managers);
    MessageLine(managers.messages);
    HudAlerts::Build(canvas.transform(), managers);
    HudBuildMenu::Build(canvas.transform(), managers);
    ShopTemplates::BuildShop(canvas.transform());
    HudPanels::Build(managers);
    FadeIn(managers.game);
}
