#pragma once
// Shared by the physics tests: an application, a journal of the contact and
// pointer events components hear, and quick ways to build bodies.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {

using Journal = std::vector<std::string>;

// Matches whole lines only; a label or an event name by itself counts nothing.
inline long CountOf(const Journal& j, const std::string& line) { return std::count(j.begin(), j.end(), line); }

// Writes "<label> <event> <other object> <other tag>" for every contact and
// "<label> <event>" for every pointer event.
class Listener : public engine::Component {
public:
    // Keeps a pointer to the journal, which must therefore outlive every use of the listener.
    Listener(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void OnContactBegin(const engine::Contact& c) override { Note("begin", c); }
    void OnContactStay(const engine::Contact& c) override { Note("stay", c); }
    void OnContactEnd(const engine::Contact& c) override { Note("end", c); }
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerOver() override { Note("over"); }
    void OnPointerExit() override { Note("exit"); }
    void OnPointerDown() override { Note("down"); }
    void OnPointerTap() override { Note("tap"); }

    engine::Contact last;
    engine::Vec2 lastPoint;  // asked within the handler, as a contact's point must be

private:
    void Note(const char* what, const engine::Contact& c) {
        last = c;
        lastPoint = c.point();
        journal_->push_back(label_ + " " + what + " " + (c.other ? c.other->name : "<gone>") + " " + c.otherTag);
    }
    void Note(const char* what) { journal_->push_back(label_ + " " + what); }

    Journal* journal_;
    std::string label_;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::PhysicsWorld& world() { return app.GetSystem<engine::PhysicsWorld>(); }

    engine::GameObject& Dynamic(const std::string& name, engine::Vec2 at, float radius = 0.5f) {
        auto& go = engine::GameObject::Create(name, at);
        go.AddComponent<engine::Rigidbody2D>();
        go.AddComponent<engine::CircleCollider2D>(radius);
        return go;
    }
    // Adds no Rigidbody2D, which is what makes the box static. The size is the full width and
    // height: {1, 1} reaches 0.5 from the centre.
    engine::GameObject& StaticBox(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1}) {
        auto& go = engine::GameObject::Create(name, at);
        go.AddComponent<engine::BoxCollider2D>(size);
        return go;
    }
    Listener& Listen(engine::GameObject& go, const std::string& label) {
        return go.AddComponent<Listener>(journal, label);
    }

    engine::Application app;
    Journal journal;
};

}  // namespace physics_test
