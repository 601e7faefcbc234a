#pragma once
// One button of the build menu: the current price of its kind, shown on the
// button, the checks made when it is pressed (night, wood, crystals), and
// the pick-up of a new building from its template. Each building of the
// kind placed raises the price by 12 %, each one lost lowers it again.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "rules/BuildingKind.hpp"
#include "world/KeyBindings.hpp"

namespace engine::ui {
class Button;
class Text;
}

class BuildingButton : public engine::Component {
public:
    static constexpr float kRefusalSeconds = 0.5f;

    std::string buildingPrefab;  // the template of a new building of this kind
    std::int32_t woodPrice = 0;
    std::int32_t crystalPrice = 0;
    engine::Ref<engine::ui::Text> woodPriceText;
    engine::Ref<engine::ui::Text> crystalPriceText;
    engine::Ref<engine::GameObject> overPanel;
    rules::BuildingType type = rules::BuildingType::CASTLE;
    // Works whether or not the menu button is interactable.
    std::optional<GameAction> quickAction;

    void Start() override;
    void Update() override;

    void OnClick();
    void HoverOver();
    void HoverExit();
    void IncreasePrice();
    void DecreasePrice();

private:
    static bool NightFallen();
    void WritePrices();

    engine::Ref<engine::ui::Button> face_;  // looks unavailable through the night
};
