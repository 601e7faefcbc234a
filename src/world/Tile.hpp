#pragma once
// One cell of the build grid: its ground, what stands on it, and the tint
// that shows hover, the allowed area of a mill or mine and placement
// feedback. A tile on which a drop would be refused also shows a cross, so
// the refusal does not depend on telling red from green.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "world/GameManager.hpp"

namespace engine {
class SpriteRenderer;
}

class Tile : public engine::Component {
public:
    static constexpr engine::Color kNormalTint{1, 1, 1, 1};
    static constexpr engine::Color kHoverTint{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kHighlightTint{0, 1, 0, 1};
    static constexpr engine::Color kRefusedTint{1, 0, 0, 1};

    GameManager::TileType type = GameManager::TileType::GRASS;
    GameManager::TileSpecific spec = GameManager::TileSpecific::NONE;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<Building> building;
    std::vector<engine::Ref<Tile>> neighbours;
    bool isHighlighted = false;
    // Shown exactly while the tile carries the refusal tint.
    engine::Ref<engine::GameObject> refusedMark;

    void Start() override;

    void Select(engine::Color c);
    void DeSelect();
    void Highlight();
    void DisableHighlight();

    void OnPointerOver() override;
    void OnPointerExit() override;
    void OnPointerTap() override;

    // Ground and contents allow a building (the allowed-area rule aside).
    bool IsFree() const;
};
