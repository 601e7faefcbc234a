#pragma once
// Keeps fast time from surprising the player: while it runs, a ring round
// the dial shows how much of the day is left and a label says "Fast"; as
// dusk nears with wood and crystals that would still pay for a building,
// the message line warns once; and when nightfall ends fast time itself,
// the message line says so.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

class SpeedUpWatch : public engine::Component {
public:
    static constexpr const char* kFastLabel = "Fast";
    static constexpr const char* kNightfallText = "Night falls: fast time ends";
    static constexpr const char* kUnspentText = "Dusk is near: wood and crystals left to build with";
    static constexpr float kMessageSeconds = 2.5f;
    // Clock units before dusk at which the warning comes: 1.5 s of fast time.
    static constexpr float kWarningLead = 30;

    engine::Ref<engine::ui::Image> dayLeftRing;
    engine::Ref<engine::GameObject> fastLabel;

    void LateUpdate() override;

    // The share of the day phase still to come, 1 at dawn and 0 at nightfall.
    static float DayLeft(float time);
    // Whether the balances pay for any building the player may still build.
    static bool CanStillBuild();

private:
    void Warn();

    bool wasFast_ = false;
    bool warnedToday_ = false;
};
