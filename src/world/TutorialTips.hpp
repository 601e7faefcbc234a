#pragma once
// Three lines of the first game, each shown once when it first matters: the
// towers at the first dusk, the essences at the first kill, the great hall
// the first time it can be paid for. They run only in the game that began
// with the tutorial, and each stays up for a few seconds of real time, so
// that fast time does not hurry it away; the towers' line, which asks for
// them before night falls, goes when it falls.
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class TutorialTips : public engine::Component {
public:
    enum class Tip { Towers, Essences, GreatHall };

    // A tip's line, naming the build keys as they are bound now.
    static std::string Text(Tip tip);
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
    Tip current_ = Tip::Towers;
    double hideAt_ = 0;
};
