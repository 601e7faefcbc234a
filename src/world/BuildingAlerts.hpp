#pragma once
// What the night does to the buildings, told to the player: a building lost
// says so on the message line ("Lumber mill destroyed") and its tiles carry
// a ruin mark until the next dawn; a building struck where the view does
// not reach gets an arrow at the edge of the view, pointing to it, for as
// long as the blows go on.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/math/Math.hpp"

class Building;

namespace engine::ui {
class RectTransform;
}

class BuildingAlerts : public engine::SceneInstance<BuildingAlerts> {
public:
    static constexpr std::size_t kMarkerCount = 6;
    static constexpr double kStrikeSeconds = 2;  // a marker stays this long after the last blow
    static constexpr float kLossMessageSeconds = 2.5f;
    static constexpr engine::Color kRuinTint = engine::Color::Hex(0x3a1010, 0.6f);
    static constexpr engine::Color kRuinEdge = engine::Color::Hex(0xff4a3a);

    // The markers, each a child of markerArea (a rectangle over the whole
    // canvas, anchored at its lower-left corner), with their pointer as the
    // first child.
    std::vector<engine::Ref<engine::ui::RectTransform>> markers;
    engine::Ref<engine::ui::RectTransform> markerArea;
    // Canvas units kept clear at the top (top bar) and the bottom (build
    // menu), and at every edge.
    float topInset = 0;
    float bottomInset = 0;
    float margin = 44;  // the marker's radius and its pointer's reach

    static void Struck(Building& building);
    static void Lost(Building& building);
    static std::string LossText(const Building& building);

    void LateUpdate() override;

    // Where a marker for a canvas point outside the box goes: on the box's
    // edge, on the line from its centre; none when the point is inside.
    static std::optional<engine::Vec2> EdgePoint(engine::Vec2 point, engine::Rect box);
    const std::vector<engine::Ref<engine::GameObject>>& ruins() const { return ruins_; }

private:
    struct Strike {
        engine::Ref<Building> building;
        double at = 0;
    };

    void Remember(Building& building);
    void MarkRuin(const Building& building);
    void ClearRuinsAfterDawn();
    void PlaceMarkers();

    std::array<Strike, kMarkerCount> strikes_{};
    std::vector<engine::Ref<engine::GameObject>> ruins_;
    std::int32_t ruinDay_ = 0;
};
