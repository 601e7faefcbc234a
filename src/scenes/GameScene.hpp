#pragma once
// The game scene (build index 1, "Game"): the island map, the scene-wide
// managers, the building templates and the interface.
void BuildGameScene();
