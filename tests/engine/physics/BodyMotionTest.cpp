#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace engine;
using physics_test::CountOf;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, DynamicBodiesCarryTheirMotionToTheirTransforms) {
    auto& spawn = GameObject::Create("spawn", {10, 0});
    auto& runner = Dynamic("runner", {0, 0});
    runner.transform().SetParent(&spawn.transform(), false);
    auto& rb = *runner.GetComponent<Rigidbody2D>();
    rb.velocity = {3, 0};
    rb.angularVelocity = 90;
    // Drag is switched off so that the full 90 degrees are reached: the 60 frames make one second
    // at 90 degrees per second.
    rb.angularDrag = 0;

    app.RunFrames(60, kFrame);
    // The parent stands at x = 10 and the body moves 3 units, so the world position is 13 while
    // the local one is 3. Writing the world position into the local one would give 23.
    EXPECT_NEAR(runner.transform().position().x, 13, 1e-3f);
    EXPECT_NEAR(runner.transform().localPosition().x, 3, 1e-3f);
    EXPECT_NEAR(runner.transform().rotation(), 90, 1e-2f);
    EXPECT_NEAR(rb.velocity.x, 3, 1e-4f);  // nothing slowed it

    rb.fixedRotation = true;
    app.RunFrames(10, kFrame);
    EXPECT_NEAR(runner.transform().rotation(), 90, 1e-2f);
}

TEST_F(PhysicsTest, LinearDragSlowsABody) {
    auto& rb = *Dynamic("runner", {0, 0}).GetComponent<Rigidbody2D>();
    rb.velocity = {4, 0};
    rb.linearDrag = 2;
    app.RunFrames(30, kFrame);
    // Only a range is checked: more than half of the speed of 4 is lost, but the body neither
    // stops nor turns back.
    EXPECT_LT(rb.velocity.x, 2);
    EXPECT_GT(rb.velocity.x, 0);
}

TEST_F(PhysicsTest, HeavierBodiesArePushedLess) {
    // Each target gets a hammer of its own coming at the same speed. The two pairs are 10 units
    // apart in y, so they cannot disturb each other.
    auto make = [&](const char* name, float y, float mass) -> Rigidbody2D& {
        auto& target = Dynamic(name, {0, y});
        auto& rb = *target.GetComponent<Rigidbody2D>();
        rb.mass = mass;
        auto& hammer = Dynamic(std::string(name) + "-hammer", {-1.5f, y});
        hammer.GetComponent<Rigidbody2D>()->velocity = {5, 0};
        return rb;
    };
    Rigidbody2D& light = make("light", 0, 0.5f);
    Rigidbody2D& heavy = make("heavy", 10, 20);
    app.RunFrames(30, kFrame);
    EXPECT_GT(light.velocity.x, heavy.velocity.x * 5);
}

TEST_F(PhysicsTest, ObjectsMovedByGameCodeTakeTheirBodiesAlong) {
    auto& wall = StaticBox("wall", {10, 0});  // no Rigidbody2D: a static body
    auto& sleeper = Dynamic("sleeper", {0, 0});
    physics_test::Listener& heard = Listen(sleeper, "s");
    app.RunFrames(120, kFrame);  // long enough for a resting body to fall asleep

    // The wall now overlaps the resting body, which did not move itself; the contact must still be
    // noticed, and reported once.
    wall.transform().SetPosition({0.9f, 0});
    app.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "s begin wall Untagged"), 1);
    EXPECT_EQ(heard.last.other.get(), &wall);

    sleeper.transform().SetPosition({-20, 0});
    app.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "s end wall Untagged"), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({-20, 0}).size(), 1u);
}

TEST_F(PhysicsTest, MovePositionTakesOneStepAndLeavesTheVelocityAlone) {
    auto& mover = GameObject::Create("mover", {0, 0});
    auto& rb = mover.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    mover.AddComponent<BoxCollider2D>();
    auto& ball = Dynamic("ball", {1.2f, 0}, 0.3f);

    rb.MovePosition({1, 0});
    app.Step(kFrame);
    EXPECT_NEAR(mover.transform().position().x, 1, 1e-4f);
    EXPECT_EQ(rb.velocity, Vec2(0, 0));
    // The second step has no new request. The mover stays at 1, which shows that the first step
    // used the request up and left no speed behind.
    app.Step(kFrame);
    EXPECT_NEAR(mover.transform().position().x, 1, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.2f);  // pushed out of the way

    rb.MoveRotation(30);
    app.RunFrames(3, kFrame);
    EXPECT_NEAR(mover.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(mover.transform().rotation(), 30, 1e-3f);
}

namespace {

// Moves its object through the transform every frame, as bolts, soldiers
// and enemies walk.
class Walk : public Component {
public:
    explicit Walk(Vec2 step) : step_(step) {}
    void Update() override { transform().Translate(step_); }

private:
    Vec2 step_;
};

}  // namespace

// The body follows by velocity in the next step, so it touches what it
// reaches one step after its transform got there.
TEST_F(PhysicsTest, ABoltMovedByItsTransformHitsInTheStepAfterItArrives) {
    auto& bolt = GameObject::Create("bolt", {0, 0});
    bolt.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    bolt.AddComponent<CircleCollider2D>(0.1f).isTrigger = true;
    bolt.AddComponent<Walk>(Vec2{0.25f, 0});
    Listen(Dynamic("enemy", {3, 0}), "e");

    app.RunFrames(11, kFrame);  // the tenth frame's move reaches the enemy in the eleventh step
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bolt.transform().position().x, 0.25f * 11);  // as game code set it, not as Box2D added it up
    app.Step(kFrame);
    EXPECT_EQ(journal, (physics_test::Journal{"e begin bolt Untagged"}));
}

// Carried by velocity, a body meets what stands in its way instead of
// being set down inside it.
TEST_F(PhysicsTest, ABodyWalkedIntoAWallByItsTransformStopsAtTheWall) {
    StaticBox("wall", {0, 0});
    auto& walker = Dynamic("walker", {3, 0});
    walker.AddComponent<Walk>(Vec2{-0.05f, 0});
    Listen(walker, "w");

    app.RunFrames(120, kFrame);
    // Held at the wall's face plus its radius, less this frame's step towards it.
    EXPECT_NEAR(walker.transform().position().x, 0.95f, 0.02f);
    EXPECT_EQ(CountOf(journal, "w begin wall Untagged"), 1);
    EXPECT_EQ(CountOf(journal, "w end wall Untagged"), 0);
}

// A move longer than a body may travel in one step places it.
TEST_F(PhysicsTest, ABodyThatJumpsIsPlacedAtOnce) {
    auto& jumper = Dynamic("jumper", {0, 0});
    app.Step(kFrame);
    jumper.transform().SetPosition({30, 0});
    app.Step(kFrame);
    EXPECT_EQ(jumper.transform().position(), Vec2(30, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0}).size(), 1u);
}

TEST_F(PhysicsTest, ABodyWithoutItsRigidbodyIsStatic) {
    auto& runner = Dynamic("runner", {0, 0});
    auto& rb = *runner.GetComponent<Rigidbody2D>();
    rb.velocity = {5, 0};
    rb.SetEnabled(false);
    // The velocity of 5 is still set on the disabled component, so standing still shows that it is
    // no longer applied.
    app.RunFrames(10, kFrame);
    EXPECT_EQ(runner.transform().position(), Vec2(0, 0));
    EXPECT_EQ(runner.GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(world().bodyCount(), 1u);

    runner.GetComponent<CircleCollider2D>()->SetEnabled(false);
    // No step runs in between: the body leaves the world as soon as its last collider is disabled.
    EXPECT_EQ(world().bodyCount(), 0u);
}
