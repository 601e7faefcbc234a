#include "combat/EnemySpawner.hpp"

void EnemySpawner::Awake() { instance = this; }

void EnemySpawner::Start() { enemies = {}; }
