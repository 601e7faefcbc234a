/*
 * Tints a grid cell and passes pointer events on to the game and the building standing there. All
 * tints go through Select, which keeps the refusal mark in step, and isHighlighted remembers which
 * tint DeSelect returns to.
 */
#include "world/Tile.hpp"

#include "buildings/Building.hpp"
#include "engine/render/SpriteRenderer.hpp"

void Tile::Start() { sr = GetComponent<engine::SpriteRenderer>(); }

void Tile::Select(engine::Color c) {
    if (sr) sr->color = c;
    if (refusedMark) refusedMark->SetActive(c == kRefusedTint);
}

void Tile::DeSelect() { Select(isHighlighted ? kHighlightTint : kNormalTint); }

void Tile::Highlight() {
    isHighlighted = true;
    Select(kHighlightTint);
}

void Tile::DisableHighlight() {
    // Cleared first, because DeSelect reads it and would otherwise paint the highlight again.
    isHighlighted = false;
    DeSelect();
}

void Tile::OnPointerOver() {
    if (GameManager::IsPointerOverUIObject()) return;
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    game->currentTile = this;
    // During placement hovering still updates currentTile but leaves the tint alone, so placement
    // feedback is not overwritten.
    if (!game->isBuildingUnderPlacement) Select(kHoverTint);
}

void Tile::OnPointerExit() {
    GameManager* game = GameManager::instance.get();
    if (game && !game->isBuildingUnderPlacement) DeSelect();
}

void Tile::OnPointerTap() {
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    if (!GameManager::IsPointerOverUIObject()) {
        // Everything is deselected before the tapped building gets its click, so the click's
        // effect is not undone.
        for (const auto& b : game->allPlacedBuildings)
            if (b) b->Deselect();
    }
    if (spec == GameManager::TileSpecific::BUILDING && building) building->OnClick();
}

bool Tile::IsFree() const {
    using T = GameManager::TileType;
    bool buildableGround = type != T::ICE_MOUNTAIN && type != T::WATER && type != T::WATER_PLANT;
    return buildableGround && spec == GameManager::TileSpecific::NONE;
}
