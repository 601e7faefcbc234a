#pragma once
// The game clock. One day is 360 clock units, one turn of the dial: day up
// to 180 (the screen darkens from 160), night from 180 (it brightens again
// from 330), and at 360 the next day begins. At dusk the coming wave is
// announced; at nightfall the best day reached is recorded and the wave
// starts; at dawn the placed buildings are healed, surviving enemies burn
// and the game is saved.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class DayNightManager : public engine::SceneInstance<DayNightManager> {
public:
    static constexpr float kDuskStart = 160;
    static constexpr float kNightStart = 180;
    static constexpr float kDawnStart = 330;
    static constexpr float kDayLength = 360;
    static constexpr float kNormalSpeed = 1;
    static constexpr float kFastSpeed = 20;
    static constexpr float kNightSpeed = 0.6f;
    static constexpr const char* kMaxDaysKey = "MAX_DAYS";

    engine::Ref<engine::GameObject> dayNightTransform;
    engine::Ref<engine::ui::Image> fogImage;
    std::int32_t dayNum = 1;
    engine::Ref<engine::ui::Text> dayNumText;
    float time = 0;
    engine::Ref<engine::ui::Button> speedButton;
    engine::Ref<engine::ui::Button> speedButton2;
    float offset = 0;
    float timeMultiplier = kNormalSpeed;
    bool isNight = false;
    // The share of its full hit points, in percent, that every placed
    // building regains at dawn; the building-heal upgrade sets it.
    std::int32_t buildingHealBonus = 0;
    // The night's turns, for whoever follows the clock (the waves, the
    // spawner): dusk, nightfall, and dawn after the heal and before the save.
    // Dawn hands over the clock, so that routines started then belong to it.
    engine::Signal<> onDusk;
    engine::Signal<> onNightfall;
    engine::Signal<DayNightManager&> onDawn;

    void Start() override;
    void Update() override;

    void FastenTimeSpeed();
    // The label after a day number was restored from a save.
    void SetText();

private:
    void HandleClock();
    void CheckTimeEvents();
    void StartNight();
    void StartDay();
    void SetFog(float alpha);
    void SetSpeedButtonsInteractable(bool interactable);
    void ShowDay(const char* prefix);

    bool duskAnnounced_ = false;
};
