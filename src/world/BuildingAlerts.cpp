/*
 * Turns blows on buildings into markers at the edge of the view, and losses into a message and
 * ruin marks. Struck and Lost are static entry points that hand the building to the scene's
 * instance, where strikes_ keeps the recent blows and ruins_ the marks. LateUpdate works from
 * these two each frame: it drops the ruins once the day has moved on and lays the markers out
 * afresh, so a marker keeps no building of its own between frames.
 */
#include "world/BuildingAlerts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "buildings/Building.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "rules/BuildingKind.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tile.hpp"

namespace {
constexpr int kRuinLayer = 3;  // over the buildings' looks
constexpr float kRuinSize = 0.9f;

constexpr float kPointerReach = 22;  // canvas units from the marker's centre

// The marker's first child, a diamond, sits on the side the building lies.
void PointTowards(engine::ui::RectTransform& marker, engine::Vec2 direction) {
    engine::Transform* child = marker.transform().GetChild(0);
    auto* pointer = child ? child->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!pointer) return;
    float angle = std::atan2(direction.y, direction.x);
    pointer->anchoredPosition = engine::Vec2{std::cos(angle), std::sin(angle)} * kPointerReach;
    // Radians become degrees, and the extra 45 brings a corner of the square to the front:
    // direction (1, 0) gives 45, (0, 1) gives 135.
    pointer->transform().SetLocalRotation(angle * 180 / std::numbers::pi_v<float> + 45);
}

// Without a day manager the day stays 1, so ruins marked then are not cleared by the day count.
std::int32_t Today() { return DayNightManager::instance ? DayNightManager::instance->dayNum : 1; }
}  // namespace

std::string BuildingAlerts::LossText(const Building& building) {
    return std::string(rules::KindOf(building.type).menuName) + " destroyed";
}

void BuildingAlerts::Struck(Building& building) {
    if (instance) instance->Remember(building);
}

// The message needs no instance of this class; the ruin marks do.
void BuildingAlerts::Lost(Building& building) {
    if (building.type == GameManager::BuildingType::CASTLE) return;  // the end of the game says it
    MessageHandler::Show(LossText(building), kLossMessageSeconds, engine::Color::Red());
    if (instance) instance->MarkRuin(building);
}

void BuildingAlerts::Remember(Building& building) {
    double now = engine::Time::time();
    Strike* slot = &strikes_[0];
    for (Strike& s : strikes_) {
        // A building already listed only has its time renewed. Stopping here matters: going on
        // could move the slot to an older strike and list the same building twice.
        if (s.building.get() == &building) {
            slot = &s;
            break;
        }
        // With all slots taken by standing buildings, the oldest blow gives way: of times 5, 3 and
        // 9, the 3 is replaced.
        if (!s.building || s.at < slot->at) slot = &s;
    }
    slot->building = building;
    slot->at = now;
}

void BuildingAlerts::MarkRuin(const Building& building) {
    // One day serves all the marks, so a later loss also moves the day for those already lying
    // there.
    ruinDay_ = Today();
    for (const auto& tile : building.tilesOccupied) {
        if (!tile) continue;
        auto& ruin = engine::GameObject::Create("Ruin", tile->transform().position());
        auto& look = ruin.AddComponent<engine::SpriteRenderer>();
        look.shape = engine::Shape::RoundedRectangle;
        look.size = {kRuinSize, kRuinSize};
        look.fill = kRuinTint;
        look.outline = kRuinEdge;
        look.outlineWidth = 0.06f;
        look.label = "X";
        look.labelColor = kRuinEdge;
        look.labelSize = 0.6f;
        look.sortingLayer = kRuinLayer;
        ruins_.emplace_back(ruin);
    }
}

void BuildingAlerts::LateUpdate() {
    ClearRuinsAfterDawn();
    PlaceMarkers();
}

void BuildingAlerts::ClearRuinsAfterDawn() {
    // Marks made on day 3 stay while the day reads 3 and go once it reads 4.
    if (ruins_.empty() || Today() <= ruinDay_) return;
    for (const auto& ruin : ruins_)
        if (ruin) engine::Destroy(*ruin);
    ruins_.clear();
}

// Shrinks the line from the centre to the point until it meets the nearer side. For the box (0, 0,
// 200, 100) and the point (500, 100), d is (400, 50), tx is 0.25 and ty is 1, so t is 0.25 and the
// result is (200, 62.5).
std::optional<engine::Vec2> BuildingAlerts::EdgePoint(engine::Vec2 point, engine::Rect box) {
    engine::Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
    engine::Vec2 d = point - centre;
    // An axis with no distance can't be the one that leaves the box; infinity takes it out of the
    // minimum and avoids a division by zero.
    float tx = std::abs(d.x) > 0 ? (box.w / 2) / std::abs(d.x) : INFINITY;
    float ty = std::abs(d.y) > 0 ? (box.h / 2) / std::abs(d.y) : INFINITY;
    float t = std::min(tx, ty);
    // A point right on the edge has t = 1 and counts as inside.
    if (t >= 1) return std::nullopt;
    return centre + d * t;
}

void BuildingAlerts::PlaceMarkers() {
    engine::Camera* camera = engine::Camera::main();
    engine::ui::Canvas* canvas = markerArea ? markerArea->canvas() : nullptr;
    double now = engine::Time::time();
    std::size_t used = 0;
    if (camera && canvas) {
        engine::Vec2 size = canvas->size();
        // The origin is the lower-left corner, so the bottom inset moves y while both insets
        // shorten the height. A canvas of 800 by 600 with insets 50 above and 100 below and a
        // margin of 44 gives a box at (44, 144), 712 by 362.
        engine::Rect box{margin, bottomInset + margin, size.x - 2 * margin, size.y - topInset - bottomInset - 2 * margin};
        for (const Strike& s : strikes_) {
            if (!s.building || now - s.at > kStrikeSeconds || used >= markers.size() || !markers[used]) continue;
            engine::Vec2 at = canvas->ScreenToCanvasPoint(camera->WorldToScreenPoint(s.building->transform().position()));
            std::optional<engine::Vec2> edge = EdgePoint(at, box);
            if (!edge) continue;
            engine::ui::RectTransform& marker = *markers[used++];
            marker.anchoredPosition = *edge;
            PointTowards(marker, at - *edge);
            marker.gameObject().SetActive(true);
        }
    }
    // Hides the markers not handed out this frame. Without a camera or canvas none was handed out,
    // so this hides them all.
    for (std::size_t i = used; i < markers.size(); ++i)
        if (markers[i]) markers[i]->gameObject().SetActive(false);
}
