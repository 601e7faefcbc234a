#pragma once
// Small numbers rising from enemies as the night's damage lands on them.
// Blows on one enemy close together add up in one number, so a beam shows
// a running figure instead of a spray. A player turns them off in the pause
// panel (or the options); the choice is kept under kPrefKey, 1 shown and 0
// not, shown when absent.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class Text;
}

class DamageNumbers : public engine::SceneInstance<DamageNumbers> {
public:
    static constexpr const char* kPrefKey = "DAMAGE_NUMBERS";
    static constexpr float kLifetime = 0.8f;        // seconds of game time
    static constexpr float kRise = 36;              // canvas units over a lifetime
    static constexpr float kMergeSeconds = 0.25f;   // blows this close add up
    static constexpr engine::Color kColour = engine::Color::Hex(0xffe27a);

    // The labels, each a child of a rectangle over the whole canvas,
    // anchored at its lower-left corner; they are reused in turn.
    std::vector<engine::Ref<engine::ui::Text>> labels;

    static bool Shown();
    static void SetShown(bool shown);
    // The pause panel's toggle: "Damage numbers: on" or "... off".
    static const char* Label(bool shown) { return shown ? "Damage numbers: on" : "Damage numbers: off"; }
    static void Dealt(const void* target, engine::Vec2 world, float amount);

    void Start() override;
    void LateUpdate() override;

private:
    struct Live {
        const void* target = nullptr;
        engine::Vec2 world;
        float amount = 0;
        double born = -1;
    };

    void Add(const void* target, engine::Vec2 world, float amount);
    // What a label on show is placed by.
    struct Sight {
        engine::Camera* camera = nullptr;
        engine::ui::Canvas* canvas = nullptr;
    };

    bool OnShow(const Live& l, double now) const;
    static Sight SightOf(const engine::ui::Text& label);
    void Place(engine::ui::Text& label, const Live& l, double now, const Sight& sight);

    std::vector<Live> live_;
    std::size_t next_ = 0;
    bool shown_ = true;
};
