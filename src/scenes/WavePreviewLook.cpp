#include "scenes/WavePreviewLook.hpp"

#include "combat/EnemySpawner.hpp"
#include "combat/WavePreview.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "rules/EnemyKind.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/MapLayout.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kArrow = Color::Hex(0xff4a3a);
constexpr Vec2 kPanelSize{300, 80};
constexpr float kInland = 2;

// A triangle at the spawn point whose tip points at the island's middle.
// It stands a little inland of the point, so that the marks of the northern
// points clear the top bar.
engine::Ref<GameObject> Mark(GameObject& holder, Vec2 at) {
    Vec2 ahead = (GameTuning::kCameraCentre - at).Normalized();
    auto& mark = GameObject::Create("SpawnMark", at + ahead * kInland, &holder.transform());
    auto& arrow = mark.AddComponent<engine::SpriteRenderer>();
    Vec2 side{-ahead.y, ahead.x};
    arrow.shape = engine::Shape::Polygon;
    arrow.points = {ahead * 0.7f, side * 0.5f - ahead * 0.4f, side * -0.5f - ahead * 0.4f};
    arrow.fill = kArrow;
    arrow.outline = Color::White();
    arrow.outlineWidth = 0.06f;
    arrow.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    mark.SetActive(false);
    return mark;
}

}  // namespace

void WavePreviewLook::Build(engine::Transform& canvas, EnemySpawner& spawner) {
    auto& panel = W::Panel(canvas, "WavePreview",
                           W::At(W::kTopRight, {-12, -GameTuning::kTopBarHeight - 46}, kPanelSize));
    panel.raycastTarget = false;
    // On the marks' holder, which stays on while the panel is hidden.
    auto& holder = GameObject::Create("SpawnMarks");
    auto& preview = holder.AddComponent<WavePreview>();
    preview.panel = panel.gameObject();
    // Up to six kinds take two lines.
    auto& kinds = W::Label(panel.transform(), "Kinds", W::At(W::kTop, {0, -4}, {kPanelSize.x - 20, 46}), "", 16,
                           engine::ui::TextAnchor::MiddleCenter, Color::White());
    kinds.wrap = true;
    preview.kindsText = kinds;
    preview.sidesText = W::Label(panel.transform(), "Sides", W::At(W::kBottom, {0, 6}, {kPanelSize.x - 20, 22}), "",
                                 16, engine::ui::TextAnchor::MiddleCenter, kArrow);
    for (const rules::EnemyKind& kind : rules::kEnemyKinds) preview.kindNames.emplace_back(kind.name);
    for (const auto& point : spawner.spawnPoints) preview.marks.push_back(Mark(holder, point->position()));
    const MapLayout& island = MapLayout::Island();
    Vec2 half{static_cast<float>(island.width()) / 2, static_cast<float>(island.height()) / 2};
    preview.islandCentre = island.WorldPosition(0, island.height() - 1) + half - Vec2{0.5f, 0.5f};
    preview.islandHalfSize = half;
    panel.gameObject().SetActive(false);
}
