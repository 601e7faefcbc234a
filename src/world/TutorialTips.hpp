#pragma once
// Three lines of the first game, each shown once when it first matters: the
// towers at the first dusk, the essences at the first kill, the great hall
// the first time it can be paid for. They run only in the game that began
// with the tutorial, and each stays up for a few seconds of real time, so
// that fast time does not hurry it away.
#include <array>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class TutorialTips : public engine::Component {
public:
    enum class Tip { Towers, Essences, GreatHall };

    static constexpr std::string_view kTowersTip = "Dusk: build towers (keys 4-6) by your buildings before night falls.";
    static constexpr std::string_view kEssencesTip = "Each enemy slain leaves an essence (E): upgrades are paid in them.";
    static constexpr std::string_view kGreatHallTip = "You can pay for a Great hall (8): it sells the upgrades.";
    static constexpr double kShownSeconds = 9;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    void Update() override;

    bool WasShown(Tip tip) const { return shown_[static_cast<std::size_t>(tip)]; }

private:
    void Offer(Tip tip, bool due);
    static bool GreatHallAffordable();

    std::array<bool, 3> shown_{};
    double hideAt_ = 0;
};
