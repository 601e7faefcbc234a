/*
 * Adds up frame time and destroys the object when the sum passes its limit.
 */
#include "combat/DestroyOnTime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void DestroyOnTime::Update() {
    timer += engine::Time::deltaTime();
    if (timer > time) engine::Destroy(gameObject());
}
