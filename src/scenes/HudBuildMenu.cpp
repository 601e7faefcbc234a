#include "scenes/HudBuildMenu.hpp"

#include <string>

#include "buildings/BuildingButton.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "rules/BuildingKind.hpp"
#include "scenes/BuildingTemplates.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kFace = Color::Hex(0x2b3270);

engine::Key DigitKey(int digit) { return static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + digit); }

// The description shown above the button while the pointer is on it.
engine::Ref<engine::GameObject> HoverPanel(Transform& face, const rules::BuildingKind& offer) {
    auto& panel = W::Panel(face, "Hover", {W::kTop, W::kBottom, {0, 10}, {300, 92}});
    panel.raycastTarget = false;
    W::Label(panel.transform(), "Name", W::At(W::kTopLeft, {12, -6}, {276, 26}),
             std::string(offer.menuName) + "  [" + std::to_string(offer.quickDigit) + "]", 20, ui::TextAnchor::MiddleLeft, W::kGold)
        .bold = true;
    auto& text = W::Label(panel.transform(), "Description", W::At(W::kTopLeft, {12, -34}, {276, 52}), offer.description,
                          16, ui::TextAnchor::UpperLeft);
    text.wrap = true;
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

BuildingButton& MenuButton(Transform& bar, const rules::BuildingKind& offer, float x) {
    auto& face = W::Box(bar, std::string("Build ") + offer.menuName, W::At(W::kLeft, {x, 0}, GameTuning::kBuildButtonSize), kFace);
    face.outlineColor = Color(1, 1, 1, 0.3f);
    face.outlineWidth = 2;
    Transform& t = face.transform();
    auto& uiButton = face.gameObject().AddComponent<ui::Button>();
    uiButton.colors.disabledColor = Color(0.4f, 0.4f, 0.45f, 0.55f);  // locked by the first-run tutorial
    auto& button = face.gameObject().AddComponent<BuildingButton>();
    button.type = offer.type;
    button.buildingPrefab = BuildingTemplates::NameOf(offer.type);
    button.woodPrice = offer.buildPrice.woodPrice;
    button.crystalPrice = offer.buildPrice.crystalPrice;
    button.quickCastKey = DigitKey(offer.quickDigit);

    auto& name = W::Label(t, "Name", W::At(W::kTop, {0, -4}, {GameTuning::kBuildButtonSize.x - 8, 26}), offer.menuName, 16,
                          ui::TextAnchor::MiddleCenter, Color::White());
    name.bold = true;
    name.wrap = false;
    auto& key = W::Box(t, "Key", W::At(W::kBottomRight, {-8, 8}, {26, 26}), Color(1, 1, 1, 0.16f), false);
    W::Label(key.transform(), "Digit", {W::kCentre, W::kCentre, {0, 0}, {26, 26}}, std::to_string(offer.quickDigit), 17);
    W::Coin(t, "WoodCoin", W::At(W::kBottomLeft, {10, 30}, {20, 20}), W::kWood, "W");
    button.woodPriceText = W::Label(t, "WoodPrice", W::At(W::kBottomLeft, {34, 28}, {90, 24}), "", 20,
                                    ui::TextAnchor::MiddleLeft, Color::White());
    W::Coin(t, "CrystalCoin", W::At(W::kBottomLeft, {10, 6}, {20, 20}), W::kCrystal, "C");
    button.crystalPriceText = W::Label(t, "CrystalPrice", W::At(W::kBottomLeft, {34, 4}, {90, 24}), "", 20,
                                       ui::TextAnchor::MiddleLeft, Color::White());
    button.overPanel = HoverPanel(t, offer);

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
    auto& bar = W::Box(canvas, "BuildMenu", W::At(W::kBottom, {0, 0}, {1280, GameTuning::kBuildMenuHeight}), W::kPanel);
    bar.shape = ui::ImageShape::Rectangle;
    constexpr float kCount = static_cast<float>(rules::kBuildingKinds.size());
    const float width = kCount * GameTuning::kBuildButtonSize.x + (kCount - 1) * GameTuning::kBuildButtonGap;
    float x = (1280 - width) / 2;
    for (const rules::BuildingKind& offer : rules::kBuildingKinds) {
        BuildingButton& button = MenuButton(bar.transform(), offer, x);
        managers.game.buildingButtons.emplace_back(button);
        managers.tutorial.buildingButtons.emplace_back(button);
        x += GameTuning::kBuildButtonSize.x + GameTuning::kBuildButtonGap;
    }
}
