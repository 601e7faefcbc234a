/*
 * Checks that a body in the physics world follows later changes to its object: moves, turns and
 * scaling anywhere up the parent chain, a new parent, a changed collider shape, or a lost
 * Rigidbody2D. Most cases share one parameterised test that steps once, applies a change, steps
 * again and probes two points with Physics2D::OverlapPoint, one newly covered and one given up.
 * Each change runs with a bare static collider and with a kinematic body. The tests at the end
 * cover what does not fit that pattern.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// A collider three levels down: ground (0, 0) → frame (0, 0) → part at
// local (2, 0), a 1×1 box, and an empty "dock" at (20, 0). A step runs
// before each change, so that every pose has been read and remembered.
struct Scene {
    GameObject& ground;
    GameObject& frame;
    GameObject& part;
    GameObject& dock;
    BoxCollider2D& box;
};

struct FollowCase {
    const char* name;
    // Receives the application too, because a change may need a step of its own between two
    // actions.
    std::function<void(Scene&, Application&)> change;
    Vec2 inside;             // a point the part covers only after the change
    Vec2 vacated = {2, 0};   // ... and one it covers only before
};

// googletest finds this function by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class BodiesFollowChanges : public PhysicsTest,
                            public ::testing::WithParamInterface<std::tuple<FollowCase, bool>> {
protected:
    Scene Build(bool kinematic) {
        auto& ground = GameObject::Create("ground");
        auto& frame = GameObject::Create("frame", &ground.transform());
        auto& part = GameObject::Create("part", {2, 0}, &frame.transform());
        auto& dock = GameObject::Create("dock", {20, 0});
        // Without a Rigidbody2D the collider forms a static body, which is the other half of the
        // cases.
        if (kinematic) part.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        auto& box = part.AddComponent<BoxCollider2D>();
        return {ground, frame, part, dock, box};
    }
    // Exactly one hit is required, so a stale second body left at the same place would not pass as
    // covered.
    bool Covers(Vec2 point) { return Physics2D::OverlapPoint(point).size() == 1; }
};

TEST_P(BodiesFollowChanges, TheBodyInTheWorldMatchesTheObject) {
    const auto& [c, kinematic] = GetParam();
    Scene scene = Build(kinematic);
    app.Step(kFrame);
    // Both points are checked before the change as well; otherwise a case whose points were badly
    // chosen could pass without anything having moved.
    ASSERT_TRUE(Covers(c.vacated));
    ASSERT_FALSE(Covers(c.inside));

    c.change(scene, app);
    app.Step(kFrame);
    EXPECT_TRUE(Covers(c.inside));
    EXPECT_FALSE(Covers(c.vacated));
}

// Nine changes times two body kinds give 18 tests. The points follow from the scene: a quarter
// turn of the ground takes (2, 0) to (0, 2), and scaling by 3 makes the box reach from 4.5 to 7.5.
// The resized box still covers (2, 0), so that case names its own vacated point: (2.4, 0) lay
// inside the old half width of 0.5 but is outside the new one of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Changes, BodiesFollowChanges,
    ::testing::Combine(
        ::testing::Values(
            FollowCase{"MovedByScript", [](Scene& s, Application&) { s.part.transform().SetPosition({-5, 3}); }, {-5, 3}},
            FollowCase{"ParentMoves", [](Scene& s, Application&) { s.frame.transform().SetLocalPosition({0, 10}); }, {2, 10}},
            FollowCase{"GrandparentTurns", [](Scene& s, Application&) { s.ground.transform().SetRotation(90); }, {0, 2}},
            FollowCase{"GrandparentScales",
                       [](Scene& s, Application&) { s.ground.transform().SetLocalScale({3, 3}); },
                       {7.4f, 0}},  // the box grows with its place: 3×3 around (6, 0)
            FollowCase{"ReparentedKeepingItsLocalPlace",
                       [](Scene& s, Application&) { s.part.transform().SetParent(&s.dock.transform(), false); },
                       {22, 0}},
            FollowCase{"NewParentMovesLater",
                       [](Scene& s, Application& app) {
                           // Here the part keeps its world place at (2, 0), unlike in the case
                           // above, which passes false and lands at (22, 0).
                           s.part.transform().SetParent(&s.dock.transform());
                           // This step lets the body settle under its new parent, so the dock's
                           // later move has to be noticed through the new chain.
                           app.Step(1.0f / 60);
                           s.dock.transform().SetPosition({20, 5});
                       },
                       {2, 5}},
            FollowCase{"ParentMovesTwiceWithAReadBetween",
                       [](Scene& s, Application&) {
                           s.frame.transform().SetPosition({0, 4});
                           (void)s.part.transform().position();
                           // The read in between brings the part's pose up to date for y = 4. The
                           // second move must still reach the body and not be taken for one
                           // already handled.
                           s.frame.transform().SetPosition({0, 8});
                       },
                       {2, 8}},
            FollowCase{"BoxResized", [](Scene& s, Application&) { s.box.size = {0.2f, 6}; }, {2, 2.5f}, {2.4f, 0}},
            FollowCase{"BoxShifted", [](Scene& s, Application&) { s.box.offset = {0, -3}; }, {2, -3}}),
        ::testing::Bool()),
    [](const auto& p) {
        // googletest allows only letters, digits and underscores in these names and needs each to
        // be unique, hence the suffix: "ParentMovesStatic" and "ParentMovesKinematic".
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "Kinematic" : "Static");
    });

TEST_F(PhysicsTest, APolygonGivenNewPointsTakesTheirShape) {
    auto& wedge = GameObject::Create("wedge").AddComponent<PolygonCollider2D>();
    app.Step(kFrame);
    // The new triangle covers points with x and y from 0 up and x + y at most 4. So (2.5, 0.5),
    // with a sum of 3, is inside, and (-0.4, -0.4) is outside.
    wedge.points = {{0, 0}, {4, 0}, {0, 4}};
    app.Step(kFrame);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.5f}).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapPoint({-0.4f, -0.4f}).empty());
}

// While the object had a Rigidbody2D its moves were the body's own business;
// left with its collider only, it is a static body that still follows.
TEST_F(PhysicsTest, ABodyThatLosesItsRigidbodyKeepsFollowingItsTransform) {
    auto& runner = Dynamic("runner", {0, 0});
    runner.GetComponent<Rigidbody2D>()->velocity = {1, 0};
    app.Step(kFrame);

    // The move and the loss of the Rigidbody2D fall between the same two steps, so the body has to
    // take up the new place while it changes kind.
    runner.transform().SetPosition({10, 0});
    runner.GetComponent<Rigidbody2D>()->SetEnabled(false);
    app.Step(kFrame);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}).size(), 1u);

    // A second move, made when the body is already static, shows that following goes on after the
    // change.
    runner.transform().SetPosition({-10, 0});
    app.Step(kFrame);
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}).empty());
}

TEST_F(PhysicsTest, AStaticColliderMadeATriggerStopsPushing) {
    auto& wall = StaticBox("wall", {1.2f, 0});
    auto& ball = Dynamic("ball", {0, 0});
    // The step puts the wall into the world as a solid body first, so the flag has to change an
    // existing body.
    app.Step(kFrame);
    wall.GetComponent<BoxCollider2D>()->isTrigger = true;
    ball.GetComponent<Rigidbody2D>()->velocity = {3, 0};
    app.RunFrames(60, kFrame);
    // At speed 3 for one second the ball can get about 3 units far; a solid wall at 1.2 would have
    // held it on the near side.
    EXPECT_GT(ball.transform().position().x, 2.5f);  // passed through the wall
}

}  // namespace
