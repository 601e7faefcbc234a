#include "scenes/HudAlerts.hpp"

#include "scenes/GameHud.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/CastleHealthBar.hpp"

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

}  // namespace

void HudAlerts::Build(Transform& canvas, const GameSceneManagers&) { CastleBar(canvas); }
