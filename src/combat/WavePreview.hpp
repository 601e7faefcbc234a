#pragma once
// Tells of the night's wave from dusk until dawn, from the wave the spawner
// has drawn: the kinds coming with their counts, the sides of the island
// they come from, and a mark on every spawn point the wave uses.
#include <string>
#include <vector>

#include "combat/EnemySpawner.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {
class Text;
}

class WavePreview : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> kindsText;
    engine::Ref<engine::ui::Text> sidesText;
    // The kinds' names, row by row of the spawner's table.
    std::vector<std::string> kindNames;
    // One mark per spawn point, in the spawner's order.
    std::vector<engine::Ref<engine::GameObject>> marks;
    engine::Vec2 islandCentre;
    engine::Vec2 islandHalfSize{1, 1};

    void LateUpdate() override;

    // "Slime x9  Goblin x6", kinds in table order.
    static std::string KindsLine(const std::vector<PlannedSpawn>& wave, const std::vector<std::string>& names);
    // "From: N 4  W 11": the enemies by the side they come from, in compass order.
    std::string SidesLine(const std::vector<PlannedSpawn>& wave) const;
    // "North", "East", "South" or "West": where a point lies from the centre
    // of a box of that half size, towards the side it is nearest.
    static const char* SideOf(engine::Vec2 point, engine::Vec2 centre, engine::Vec2 halfSize);

private:
    void Show(const EnemySpawner& spawner);
    void Hide();

    std::int32_t shownDay_ = 0;
};
