#include "world/DamageNumbers.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "economy/DayNightManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

bool DamageNumbers::Shown() { return engine::Prefs::GetInt(kPrefKey, 1) != 0; }

void DamageNumbers::SetShown(bool shown) {
    engine::Prefs::SetInt(kPrefKey, shown ? 1 : 0);
    if (instance) instance->shown_ = shown;
}

// Only the night's fighting: the dawn's burning of survivors is no one's blow.
void DamageNumbers::Dealt(const void* target, engine::Vec2 world, float amount) {
    bool night = DayNightManager::instance && DayNightManager::instance->isNight;
    if (instance && instance->shown_ && night && amount > 0) instance->Add(target, world, amount);
}

void DamageNumbers::Start() {
    shown_ = Shown();
    live_.assign(labels.size(), Live{});
    for (const auto& label : labels)
        if (label) label->gameObject().SetActive(false);
}

void DamageNumbers::Add(const void* target, engine::Vec2 world, float amount) {
    if (live_.empty()) return;
    double now = engine::Time::time();
    for (Live& l : live_) {
        if (l.target == target && now - l.born <= kMergeSeconds) {
            l.amount += amount;
            l.world = world;
            return;
        }
    }
    live_[next_] = {target, world, amount, now};
    next_ = (next_ + 1) % live_.size();
}

// Most labels are hidden most of the time: only one on show is placed. The
// camera (a search of every component) and the canvas the labels share are
// looked up once a frame, for the first label on show.
void DamageNumbers::LateUpdate() {
    const double now = engine::Time::time();
    std::optional<Sight> sight;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        engine::ui::Text* label = labels[i].get();
        if (!label) continue;
        if (!OnShow(live_[i], now)) {
            label->gameObject().SetActive(false);
            continue;
        }
        if (!sight) sight = SightOf(*label);
        Place(*label, live_[i], now, *sight);
    }
}

bool DamageNumbers::OnShow(const Live& l, double now) const {
    return shown_ && l.born >= 0 && static_cast<float>(now - l.born) <= kLifetime;
}

DamageNumbers::Sight DamageNumbers::SightOf(const engine::ui::Text& label) {
    const auto* place = label.rectTransform();
    return {engine::Camera::main(), place ? place->canvas() : nullptr};
}

void DamageNumbers::Place(engine::ui::Text& label, const Live& l, double now, const Sight& sight) {
    float age = static_cast<float>(now - l.born);
    auto* place = label.rectTransform();
    bool alive = sight.camera && sight.canvas && place;
    label.gameObject().SetActive(alive);
    if (!alive) return;
    place->anchoredPosition = sight.canvas->ScreenToCanvasPoint(sight.camera->WorldToScreenPoint(l.world)) +
                              engine::Vec2{0, 18 + kRise * age / kLifetime};
    std::string figure = std::to_string(static_cast<int>(std::ceil(l.amount)));
    if (label.text != figure) label.text = figure;  // a new text is laid out anew
    engine::Color colour = kColour;
    colour.a = 1 - age / kLifetime;
    label.color = colour;
}
