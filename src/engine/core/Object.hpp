#pragma once
// Base of everything a Ref<T> can point at: a life token shared with every
// handle, switched off when the object is removed.
#include <memory>

namespace engine {

struct Life {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    friend class Application;
    // Marks the object gone for every handle before its memory is released.
    void Kill() { life_->alive = false; }
    // A pooled object taken back: its handles, the template's own wiring
    // among them, reach it again.
    void Revive() { life_->alive = true; }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace engine
