/*
 * Builds the warning widgets once and hands references to them to the components that drive them.
 * The castle's bar goes on the canvas passed in, while the attack markers and damage figures go on
 * a separate canvas created here. Both of those sets are made in full up front rather than one by
 * one as they are needed. Their positions are canvas points from the lower-left corner, which
 * depends on the anchors that Placed sets.
 */
#include "scenes/HudAlerts.hpp"

#include "scenes/GameHud.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/BuildingAlerts.hpp"
#include "world/CastleHealthBar.hpp"
#include "world/DamageNumbers.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::Transform;
using W = HudWidgets;

namespace {

constexpr engine::Vec2 kCastleBarSize{300, 30};

void CastleBar(Transform& canvas) {
    auto& frame = W::Box(canvas, "CastleBar", W::At(W::kTopRight, {-12, -GameTuning::kTopBarHeight - 8}, kCastleBarSize),
                         W::kPanel, false);
    frame.shape = ui::ImageShape::RoundedRectangle;
    frame.outlineColor = W::kPanelEdge;
    frame.outlineWidth = 1.5f;
    // Leaves a rim of 3 on each side: 300 by 30 becomes 294 by 24, centred in the frame.
    engine::Vec2 inner = kCastleBarSize - engine::Vec2{6, 6};
    auto& fill = W::Box(frame.transform(), "Fill", {W::kCentre, W::kCentre, {0, 0}, inner}, CastleHealthBar::kCalmFill,
                        false);
    fill.fillMethod = ui::FillMethod::Horizontal;
    fill.fillOrigin = ui::Image::kOriginLeft;
    auto& figure = W::Label(frame.transform(), "Figure", {W::kCentre, W::kCentre, {0, 0}, inner}, "", 17,
                            ui::TextAnchor::MiddleCenter, Color::White());
    figure.bold = true;
    auto& bar = frame.gameObject().AddComponent<CastleHealthBar>();
    bar.fill = fill;
    bar.figure = figure;
}

constexpr std::size_t kDamageLabels = 40;
constexpr Color kMarkerColour = Color::Hex(0xff4a3a);

// A rectangle over the whole canvas; its children are placed by canvas
// point from its lower-left corner.
Transform& PointArea(engine::GameObject& canvas, const char* name) {
    auto& area = W::Stretched(canvas.transform(), name);
    return area.transform();
}

// Moves both anchors to the parent's lower-left corner, so that an anchored position reads as a
// canvas point; with equal anchors, sizeDelta is the full size. The object must already have a
// RectTransform.
ui::RectTransform& Placed(engine::GameObject& object, engine::Vec2 size) {
    auto& place = *object.GetComponent<ui::RectTransform>();
    place.anchorMin = place.anchorMax = {0, 0};
    place.sizeDelta = size;
    return place;
}

// A red disc with "!" and a diamond on the side of the building struck.
engine::Ref<ui::RectTransform> EdgeMarker(Transform& area) {
    auto& marker = W::Element(area, "AttackMarker", {});
    // Made before the disc, so it lies under it. While centred it is hidden: even when turned, a
    // square of 20 reaches about 14.1 from the middle, and the disc's radius is 17. It has to be
    // moved outwards to show.
    auto& pointer = W::Box(marker.transform(), "Pointer", {W::kCentre, W::kCentre, {0, 0}, {20, 20}}, kMarkerColour, false);
    pointer.outlineColor = Color::White();
    pointer.outlineWidth = 1.5f;
    W::Coin(marker.transform(), "Disc", {W::kCentre, W::kCentre, {0, 0}, {34, 34}}, kMarkerColour, "!");
    marker.SetActive(false);
    return Placed(marker, {34, 34});
}

void AttackMarkers(engine::GameObject& canvas) {
    auto& alerts = canvas.AddComponent<BuildingAlerts>();
    Transform& area = PointArea(canvas, "AttackMarkers");
    alerts.markerArea = area.gameObject().GetComponent<ui::RectTransform>();
    for (std::size_t i = 0; i < BuildingAlerts::kMarkerCount; ++i) alerts.markers.push_back(EdgeMarker(area));
    alerts.topInset = GameTuning::kTopBarHeight;
    alerts.bottomInset = GameTuning::kBuildMenuHeight;
}

void DamageLabels(engine::GameObject& canvas) {
    auto& numbers = canvas.AddComponent<DamageNumbers>();
    Transform& area = PointArea(canvas, "DamageNumbers");
    for (std::size_t i = 0; i < kDamageLabels; ++i) {
        auto& label = W::Label(area, "Damage", {}, "", 18, ui::TextAnchor::MiddleCenter, DamageNumbers::kColour);
        label.bold = true;
        // The labels must not take the pointer, as they can lie over things the player clicks.
        label.raycastTarget = false;
        Placed(label.gameObject(), {60, 24});
        numbers.labels.emplace_back(label);
    }
}

}  // namespace

// The castle's bar sits on the HUD; the markers and numbers on a canvas of
// their own above the night's overlay, so the dark does not dim them.
void HudAlerts::Build(Transform& canvas, const GameSceneManagers&) {
    CastleBar(canvas);
    auto& alerts = engine::GameObject::Create("AlertCanvas");
    W::ScreenCanvas(alerts, 12);
    AttackMarkers(alerts);
    DamageLabels(alerts);
}
