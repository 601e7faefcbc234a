/*
 * Builds the options dialog and gives an OptionsPanel what it needs to run it. A control that the
 * keyboard can reach adds an entry to options.items: a hidden marker, a function that steps a
 * value and one for a press, either of which may be left empty. Entries are appended as the
 * controls are built, settings first, then keys, then the footer, so reordering the calls reorders
 * that list. Mouse and keyboard share the same functions.
 */
#include "scenes/HudOptions.hpp"

#include <functional>
#include <string>

#include "rules/BuildingKind.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/DamageNumbers.hpp"
#include "world/GameOptions.hpp"
#include "world/GameSounds.hpp"
#include "world/OptionsPanel.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr float kRowHeight = 50;
constexpr float kFirstRowTop = 84;
constexpr Vec2 kStepButton{44, 40};
constexpr Vec2 kSlotButton{104, 40};
constexpr Color kMarker = Color::Hex(0xe8c067, 0.3f);
constexpr Color kDanger = Color::Hex(0x9a3040);

// Finds the caption inside a button made by TextButton; the button must have one, since the result
// is dereferenced.
ui::Text& LabelOf(ui::Button& button) { return *button.gameObject().GetComponentInChildren<ui::Text>(); }

// Offsets run downwards from the panel's top edge, hence the minus: row 0 is at -84 and row 3 at
// -234.
float RowY(int row) { return -kFirstRowTop - kRowHeight * static_cast<float>(row); }

// The keyboard's marker behind a row's controls, made first so it lies under them.
engine::Ref<engine::GameObject> Marker(Transform& panel, float x, int row, float width) {
    // The box reaches 6 past the controls at the left and right, and 4 above and below a control
    // 40 high: it starts 4 higher and is 48 tall. With rows 50 apart, the markers of neighbouring
    // rows stay 2 apart.
    auto& marker = W::Box(panel, "Chosen", W::At(W::kTopLeft, {x - 6, RowY(row) + 4}, {width + 12, kRowHeight - 2}),
                          kMarker, false);
    marker.gameObject().SetActive(false);
    return marker.gameObject();
}

void RowLabel(Transform& panel, float x, int row, float width, const std::string& text) {
    W::Label(panel, "Label", W::At(W::kTopLeft, {x, RowY(row)}, {width, 40}), text, 20, ui::TextAnchor::MiddleLeft);
}

// A setting with a value between a minus and a plus button.
void StepRow(OptionsPanel& options, Transform& panel, int row, const std::string& label, const char* less,
             const char* more, engine::Ref<ui::Text>& value, std::function<void(int)> step) {
    // The controls start at 232, just past the label, which ends at 226. Minus, value and plus
    // then take 44 + 128 + 44 = 216, the width that ToggleRow gives its single button, so the two
    // kinds of row line up.
    constexpr float x = 36, controls = x + 196;
    const auto marker = Marker(panel, controls, row, 2 * kStepButton.x + 128);
    RowLabel(panel, x, row, 190, label);
    W::TextButton(panel, "Less", W::At(W::kTopLeft, {controls, RowY(row)}, kStepButton), less, W::kButton,
                  [step] { step(-1); }, 24);
    value = W::Label(panel, "Value", W::At(W::kTopLeft, {controls + kStepButton.x, RowY(row)}, {128, 40}), "", 20);
    W::TextButton(panel, "More", W::At(W::kTopLeft, {controls + kStepButton.x + 128, RowY(row)}, kStepButton), more,
                  W::kButton, [step] { step(1); }, 24);
    // The press function is left empty: a value with two directions has no single action to run.
    options.items.push_back({marker, step, {}});
}

// A setting that one button turns over.
void ToggleRow(OptionsPanel& options, Transform& panel, int row, const std::string& label,
               engine::Ref<ui::Text>& value, std::function<void()> toggle) {
    constexpr float x = 36, controls = x + 196;
    const auto marker = Marker(panel, controls, row, 216);
    RowLabel(panel, x, row, 190, label);
    value = LabelOf(W::TextButton(panel, "Toggle", W::At(W::kTopLeft, {controls, RowY(row)}, {216, 40}), "",
                                  W::kButton, toggle, 20));
    // The step function ignores its direction, so a step either way turns the setting over, just
    // as a press does.
    options.items.push_back({marker, [toggle](int) { toggle(); }, toggle});
}

void KeyRow(OptionsPanel& options, Transform& panel, float x, int row, GameAction action, const std::string& label) {
    W::Label(panel, "Label", W::At(W::kTopLeft, {x, RowY(row)}, {136, 40}), label, 18, ui::TextAnchor::MiddleLeft);
    // An action gets a second slot only if its defaults include a second key; otherwise one button
    // is shown.
    const int slots = KeyBindings::DefaultKeysOf(action)[1] ? KeyBindings::kSlots : 1;
    engine::Ref<OptionsPanel> ref(options);
    for (int slot = 0; slot < slots; ++slot) {
        // Slots are 112 apart. In the column at 500 they start at 640 and 752, and the second ends
        // at 856, short of the next column at 880.
        const float at = x + 140 + static_cast<float>(slot) * (kSlotButton.x + 8);
        const auto marker = Marker(panel, at, row, kSlotButton.x);
        const auto rebind = [ref, action, slot] {
            if (ref) ref->BeginRebind(action, slot);
        };
        auto& text = LabelOf(W::TextButton(panel, "Key", W::At(W::kTopLeft, {at, RowY(row)}, kSlotButton), "",
                                           Color::Hex(0x2b3270), rebind, 18));
        // The same slot is entered twice: keySlots ties the text to its action and slot, while
        // items makes it reachable by keyboard. It has no step function, as a key is not a value
        // to step through.
        options.keySlots.push_back({action, slot, text});
        options.items.push_back({marker, {}, rebind});
    }
}

void SettingRows(OptionsPanel& options, Transform& panel) {
    StepRow(options, panel, 0, "Window size", "<", ">", options.windowText, GameOptions::StepWindowSize);
    ToggleRow(options, panel, 1, "Full screen", options.fullScreenText, GameOptions::ToggleFullScreen);
    StepRow(options, panel, 2, "Interface size", "−", "+", options.scaleText, GameOptions::StepInterfaceScale);
    StepRow(options, panel, 3, "Volume", "−", "+", options.volumeText, GameSounds::StepVolume);
    ToggleRow(options, panel, 4, "Sound", options.muteText, GameSounds::ToggleMute);
    ToggleRow(options, panel, 5, "Damage numbers", options.damageText,
              [] { DamageNumbers::SetShown(!DamageNumbers::Shown()); });
}

// Seven rows are what fits: the last, row 6, ends 424 below the panel's top, and the message line
// begins at 454. An eighth would end at 474 and run into it.
void KeyRows(OptionsPanel& options, Transform& panel) {
    W::Label(panel, "Keys", W::At(W::kTopLeft, {500, -48}, {600, 32}), "Keys: click one (or Return), then press the new key",
             18, ui::TextAnchor::MiddleLeft, W::kGold);
    int row = 0;
    for (GameAction action : {GameAction::WalkUp, GameAction::WalkDown, GameAction::WalkLeft, GameAction::WalkRight,
                              GameAction::Pause, GameAction::Mute, GameAction::Upgrades})
        KeyRow(options, panel, 500, row++, action, std::string(KeyBindings::Label(action)));
    // The build keys are named after what they build.
    row = 0;
    // A single slot here ends at 1124 within the panel's width of 1160; a second would reach 1236,
    // so this column has room for one.
    for (const rules::BuildingKind& kind : rules::kBuildingKinds)
        KeyRow(options, panel, 880, row++, KeyBindings::QuickAction(kind.type), kind.menuName);
}

void Footer(OptionsPanel& options, Transform& panel) {
    options.messageText = W::Label(panel, "Message", W::At(W::kBottom, {0, 74}, {1000, 32}), "", 20,
                                   ui::TextAnchor::MiddleCenter, W::kGold);
    engine::Ref<OptionsPanel> ref(options);
    const auto reset = [ref] {
        if (ref) ref->ResetKeys();
    };
    const auto back = [ref] {
        if (ref) ref->Close();
    };
    const Vec2 resetSize{300, 48}, backSize{200, 48};
    // These markers are anchored to the bottom corners, so Marker, which counts rows from the top,
    // cannot place them. They start 6 nearer the corner than their buttons and are 12 larger,
    // which leaves a rim of 6 all round.
    auto& resetMarker = W::Box(panel, "Chosen", W::At(W::kBottomLeft, {30, 14}, resetSize + Vec2{12, 12}), kMarker, false);
    auto& backMarker = W::Box(panel, "Chosen", W::At(W::kBottomRight, {-30, 14}, backSize + Vec2{12, 12}), kMarker, false);
    W::TextButton(panel, "ResetKeys", W::At(W::kBottomLeft, {36, 20}, resetSize), "Reset keys to defaults", kDanger, reset);
    W::TextButton(panel, "Back", W::At(W::kBottomRight, {-36, 20}, backSize), "Back", W::kButton, back);
    options.items.push_back({resetMarker.gameObject(), {}, reset});
    options.items.push_back({backMarker.gameObject(), {}, back});
}

}  // namespace

OptionsPanel& HudOptions::Build() {
    auto& holder = engine::GameObject::Create("Options");
    // The size passed is 1200 by 600, which leaves 20 around the dialog on each side.
    W::ScreenCanvas(holder, kSortingOrder, kPanelSize + Vec2{40, 40});
    // The component sits on the holder and not on the screen, so hiding the screen does not
    // deactivate the component with it.
    auto& options = holder.AddComponent<OptionsPanel>();
    auto& screen = W::Stretched(holder.transform(), "Screen");
    screen.AddComponent<ui::Image>().color = Color{0, 0, 0, 0.6f};  // takes the pointer: nothing beneath reacts
    auto& panel = W::Panel(screen.transform(), "Dialog", {W::kCentre, W::kCentre, {0, 0}, kPanelSize});
    W::Label(panel.transform(), "Title", W::At(W::kTopLeft, {36, -16}, {300, 44}), "Options", 34,
             ui::TextAnchor::MiddleLeft, W::kGold)
        .bold = true;
    SettingRows(options, panel.transform());
    KeyRows(options, panel.transform());
    Footer(options, panel.transform());
    // The screen chooses its rows itself (Left and Right step a value there);
    // the group keeps the keys from the pause panel beneath.
    screen.AddComponent<ui::FocusGroup>();
    options.screen = screen;
    screen.SetActive(false);
    return options;
}
