#pragma once
// What an enemy strikes besides buildings: anything with hit points of its
// own (a friendly soldier, the player character) implements this, and the
// enemy's contact handling finds it by the touched object's tag.
class Damageable {
public:
    virtual void TakeDamage(float dmg) = 0;

protected:
    ~Damageable() = default;
};
