#pragma once
// The game scene (build index 1, "Game"): the island map, the scene-wide
// managers, the building templates and the interface.
//
// Setting NK_GAME_SHOWCASE=1 in the environment starts the scene as a
// diagnostic view of a game in progress on day 1: the tutorial is marked
// done and a castle, a lumber mill, a crystal mine and a ballista stand.
// NK_GAME_SHOWCASE=night adds the other towers and a barrack and starts the
// night of a later day at once, for a view of a night in progress.
void BuildGameScene();
