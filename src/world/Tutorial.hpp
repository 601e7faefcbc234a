#pragma once
// The first-run guided start: four panels, build buttons unlocked step by
// step, and the day clock held still until the castle stands. The key
// "TUTORIAL" decides whether it runs; placing a castle writes it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class BuildingButton;

class Tutorial : public engine::SceneInstance<Tutorial> {
public:
    static constexpr const char* kTutorialKey = "TUTORIAL";

    engine::Ref<engine::GameObject> moveTutorial;
    engine::Ref<engine::GameObject> castleTutorial;
    engine::Ref<engine::GameObject> resourceTutorial;
    engine::Ref<engine::GameObject> nightTutorial;
    engine::Ref<engine::GameObject> speedButton;
    // Element 0 builds the castle, elements 1 and 2 the lumber mill and the
    // crystal mine.
    std::vector<engine::Ref<BuildingButton>> buildingButtons;

    void Start() override;

    void OnClickMoveTutorial();
    void OnCastleTutorialFinished();
    void OnResourceTutorialFinished();
    void StartNightTutorial();

private:
    void SetInteractable(std::size_t index, bool interactable);
    void SetAllInteractable(bool interactable);
};
