/*
 * Lays out a centred row of buttons from the building table and wires up their events. A button's
 * face carries a ui::Button for clicks, an EventTrigger for hovering and a BuildingButton, which
 * holds the type, prices and texts and receives both kinds of event. The finished buttons go into
 * the lists of the game manager and the tutorial, so both must exist before the menu is built.
 */
#include "scenes/HudBuildMenu.hpp"

#include <functional>
#include <string>

#include "buildings/BuildingButton.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "rules/BuildingKind.hpp"
#include "scenes/BuildingTemplates.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/LiveLabel.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/Tutorial.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kFace = Color::Hex(0x2b3270);

// A label that shows the quick action's keys as they are bound now.
void FollowKeys(engine::ui::Text& label, GameAction action, std::function<std::string()> compose) {
    auto& follower = label.gameObject().AddComponent<LiveLabel>();
    follower.text = label;
    // An empty compose selects the plain key text. The keys are looked up when the function is
    // called, not when the label is built, so a rebinding shows the next time the text is
    // composed.
    follower.compose = compose ? std::move(compose) : [action] { return KeyBindings::KeysText(action); };
}

// The description shown above the button while the pointer is on it.
engine::Ref<engine::GameObject> HoverPanel(Transform& face, const rules::BuildingKind& offer, GameAction action) {
    // Stands with its bottom edge 10 above the top edge of the face, centred on it.
    auto& panel = W::Panel(face, "Hover", {W::kTop, W::kBottom, {0, 10}, {300, 92}});
    panel.raycastTarget = false;
    auto& name = W::Label(panel.transform(), "Name", W::At(W::kTopLeft, {12, -6}, {276, 26}), offer.menuName, 20,
                          ui::TextAnchor::MiddleLeft, W::kGold);
    name.bold = true;
    // Copies the menu name into a string of its own, which hides the label called name inside the
    // lambda. A name "Tower" with the key text "Q" would give "Tower  [Q]".
    FollowKeys(name, action, [name = std::string(offer.menuName), action] {
        return name + "  [" + KeyBindings::KeysText(action) + "]";
    });
    auto& text = W::Label(panel.transform(), "Description", W::At(W::kTopLeft, {12, -34}, {276, 52}), offer.description,
                          16, ui::TextAnchor::UpperLeft);
    text.wrap = true;
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

BuildingButton& MenuButton(Transform& bar, const rules::BuildingKind& offer, float x) {
    // x is the button's left edge measured from the bar's centre, because the pivot is on the
    // left.
    const W::Place place{W::kCentre, W::kLeft, {x, 0}, GameTuning::kBuildButtonSize};
    auto& face = W::Box(bar, std::string("Build ") + offer.menuName, place, kFace);
    face.outlineColor = Color(1, 1, 1, 0.3f);
    face.outlineWidth = 2;
    Transform& t = face.transform();
    auto& uiButton = face.gameObject().AddComponent<ui::Button>();
    uiButton.colors.disabledColor = Color(0.4f, 0.4f, 0.45f, 0.55f);  // locked by the first-run tutorial, or night
    auto& button = face.gameObject().AddComponent<BuildingButton>();
    button.type = offer.type;
    button.buildingPrefab = BuildingTemplates::NameOf(offer.type);
    button.woodPrice = offer.buildPrice.woodPrice;
    button.crystalPrice = offer.buildPrice.crystalPrice;
    const GameAction action = KeyBindings::QuickAction(offer.type);
    button.quickAction = action;

    auto& name = W::Label(t, "Name", W::At(W::kTop, {0, -4}, {GameTuning::kBuildButtonSize.x - 8, 26}), offer.menuName, 16,
                          ui::TextAnchor::MiddleCenter, Color::White());
    name.bold = true;
    name.wrap = false;
    auto& key = W::Box(t, "Key", W::At(W::kBottomRight, {-8, 8}, {26, 26}), Color(1, 1, 1, 0.16f), false);
    // The empty composer makes FollowKeys fill the badge with the key text alone, so the label can
    // start blank.
    FollowKeys(W::Label(key.transform(), "Digit", {W::kCentre, W::kCentre, {0, 0}, {26, 26}}, "", 17), action, {});
    W::Coin(t, "WoodCoin", W::At(W::kBottomLeft, {10, 30}, {20, 20}), W::kWood, "W");
    button.woodPriceText = W::Label(t, "WoodPrice", W::At(W::kBottomLeft, {34, 28}, {90, 24}), "", 20,
                                    ui::TextAnchor::MiddleLeft, Color::White());
    W::Coin(t, "CrystalCoin", W::At(W::kBottomLeft, {10, 6}, {20, 20}), W::kCrystal, "C");
    button.crystalPriceText = W::Label(t, "CrystalPrice", W::At(W::kBottomLeft, {34, 4}, {90, 24}), "", 20,
                                       ui::TextAnchor::MiddleLeft, Color::White());
    button.overPanel = HoverPanel(t, offer, action);

    // The listeners hold a Ref and test it, so an event does nothing once the BuildingButton is
    // gone.
    engine::Ref<BuildingButton> ref(button);
    uiButton.onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    auto& hover = face.gameObject().AddComponent<ui::EventTrigger>();
    hover.onPointerEnter.AddListener([ref](const ui::PointerEventData&) {
        if (ref) ref->HoverOver();
    });
    hover.onPointerExit.AddListener([ref](const ui::PointerEventData&) {
        if (ref) ref->HoverExit();
    });
    return button;
}

}  // namespace

void HudBuildMenu::Build(Transform& canvas, const GameSceneManagers& managers) {
    // As wide as the canvas, whatever the interface scale leaves of it.
    auto& bar = W::Band(canvas, "BuildMenu", W::kBottom, GameTuning::kBuildMenuHeight);
    constexpr float kCount = static_cast<float>(rules::kBuildingKinds.size());
    // The row has one gap fewer than it has buttons. Three buttons of 100 with gaps of 10 would be
    // 320 wide, start at -160, -50 and 60, and end at 160, so the row stays centred whatever the
    // table's length.
    const float width = kCount * GameTuning::kBuildButtonSize.x + (kCount - 1) * GameTuning::kBuildButtonGap;
    float x = -width / 2;
    for (const rules::BuildingKind& offer : rules::kBuildingKinds) {
        BuildingButton& button = MenuButton(bar.transform(), offer, x);
        // Both lists refer to the same button and keep the table's order; running Build again
        // would append a second set.
        managers.game.buildingButtons.emplace_back(button);
        managers.tutorial.buildingButtons.emplace_back(button);
        x += GameTuning::kBuildButtonSize.x + GameTuning::kBuildButtonGap;
    }
}
