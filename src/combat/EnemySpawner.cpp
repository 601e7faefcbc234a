#include "combat/EnemySpawner.hpp"

void EnemySpawner::Start() { enemies = {}; }
