/*
 * Builds small scenes of colliders and checks what point, circle and ray queries return for them.
 * Hits are compared as lists of owner names, so a wrong order or a duplicate fails just as a wrong
 * member does. Some tests query straight after creating or switching objects, while others run a
 * step first because they change a shape or position that is already in use. The last group
 * empties a collider's contact filter and checks that contacts stop while queries go on finding
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace engine;
using physics_test::Journal;
using physics_test::PhysicsTest;

namespace {

// One row of the table. The name becomes part of the gtest test name, so it must be unique and
// hold only letters, digits and underscores.
struct OverlapCase {
    const char* name;
    Vec2 centre;
    float radius;
    std::vector<std::string> expected;  // in creation order
};

// One collider of each kind, spaced apart so that each case looks at one:
//   disc   circle r 1 at (0, 0)
//   box    2×2 box at (5, 0): corner (6, 1)
//   wedge  triangle (0,0) (2,0) (0,2) at (10, 0): long side x + y = 12
//   ell    L-shape (0,0) (2,0) (2,1) (1,1) (1,2) (0,2) at (20, 0): notch at (21.5, 1.5)
//   tilted 2×2 box turned 45° at (30, 0): corner (30 + √2, 0)
//   big    circle r 0.5 scaled ×2 at (40, 0)
class OverlapCircleTable : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    void SetUp() override {
        GameObject::Create("disc", {0, 0}).AddComponent<CircleCollider2D>(1.0f);
        StaticBox("box", {5, 0}, {2, 2});
        GameObject::Create("wedge", {10, 0}).AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}});
        GameObject::Create("ell", {20, 0})
            .AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        StaticBox("tilted", {30, 0}, {2, 2}).transform().SetRotation(45);
        auto& big = GameObject::Create("big", {40, 0});
        big.transform().SetLocalScale({2, 2});
        // Radius 0.5 under scale 2 gives a world radius of 1, so the edge lies at x = 41. From
        // 41.1 a circle of 0.05 falls short and one of 0.15 reaches it.
        big.AddComponent<CircleCollider2D>(0.5f);
    }
};

// Keeps the order of the hits and drops nothing, so a collider returned twice would show up as a
// repeated name.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (Collider2D* c : hits) out.push_back(c->gameObject().name);
    return out;
}

// Both gaps come to about 0.707: the corner is 0.5 away on each axis, and 11.5 + 1.5 exceeds 12 by
// 1, which is divided by √2. With 0.02 taken off, the circle's bounding square still reaches into
// the box, to x = 5.81, so a test of bounds alone would wrongly report a hit.
const float kCornerGap = std::sqrt(0.5f);  // from (6.5, 1.5) to the box corner, and from (11.5, 1.5) to the long side

}  // namespace

TEST_P(OverlapCircleTable, ReturnsExactlyTheCollidersTouchingTheCircle) {
    const OverlapCase& c = GetParam();
    // No step has run since SetUp, so the query itself has to take in the new colliders.
    EXPECT_EQ(Names(Physics2D::OverlapCircle(c.centre, c.radius)), c.expected);
}

// Most rows come in pairs just short of and just over an edge. The notch point is 0.5 from both
// inner faces of the ell, hence 0.45 and 0.55; it also lies on the line closing the notch, so
// treating the ell as its convex hull would fail the first. The tilted corner is at about 31.414,
// which is 0.186 from 31.6, between 0.15 and 0.2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapCircleTable,
    ::testing::Values(
        OverlapCase{"InsideTheDisc", {0.2f, 0}, 0.01f, {"disc"}},
        OverlapCase{"JustShortOfTheDisc", {1.5f, 0}, 0.49f, {}},
        OverlapCase{"JustReachingTheDisc", {1.5f, 0}, 0.51f, {"disc"}},
        OverlapCase{"NearTheBoxCornerWithinItsBounds", {6.5f, 1.5f}, kCornerGap - 0.02f, {}},
        OverlapCase{"OverTheBoxCorner", {6.5f, 1.5f}, kCornerGap + 0.02f, {"box"}},
        OverlapCase{"ShortOfTheWedgeSide", {11.5f, 1.5f}, kCornerGap - 0.02f, {}},
        OverlapCase{"OverTheWedgeSide", {11.5f, 1.5f}, kCornerGap + 0.02f, {"wedge"}},
        OverlapCase{"InTheNotchOfTheEll", {21.5f, 1.5f}, 0.45f, {}},
        OverlapCase{"ReachingOutOfTheNotch", {21.5f, 1.5f}, 0.55f, {"ell"}},
        OverlapCase{"InsideTheEllsArm", {20.5f, 1.5f}, 0.1f, {"ell"}},
        OverlapCase{"ShortOfTheTiltedCorner", {31.6f, 0}, 0.15f, {}},
        OverlapCase{"OverTheTiltedCorner", {31.6f, 0}, 0.2f, {"tilted"}},
        OverlapCase{"ShortOfTheScaledCircle", {41.1f, 0}, 0.05f, {}},
        OverlapCase{"OverTheScaledCircle", {41.1f, 0}, 0.15f, {"big"}},
        OverlapCase{"EverythingInCreationOrder", {20, 0}, 25, {"disc", "box", "wedge", "ell", "tilted", "big"}},
        OverlapCase{"Nothing", {0, 50}, 3, {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(PhysicsTest, QueriesSeeEnabledCollidersOnlyAndTriggersToo) {
    auto& tile = StaticBox("tile", {0, 0});
    tile.GetComponent<BoxCollider2D>()->isTrigger = true;
    auto& off = StaticBox("off", {0, 0});
    off.GetComponent<BoxCollider2D>()->SetEnabled(false);
    StaticBox("hidden", {0, 0}).SetActive(false);

    EXPECT_EQ(Names(Physics2D::OverlapCircle({0, 0}, 0.2f)), std::vector<std::string>{"tile"});
    EXPECT_EQ(Names(Physics2D::OverlapPoint({0.4f, 0.4f})), std::vector<std::string>{"tile"});
    EXPECT_TRUE(Physics2D::OverlapPoint({0.6f, 0}).empty());

    // Switching off and on must show in the very next query, with no step between.
    tile.SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 0.2f).empty());
    off.GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircle({0, 0}, 0.2f)), std::vector<std::string>{"off"});
}

TEST_F(PhysicsTest, ShapeFieldsSetAfterAddingOrLaterAreUsed) {
    auto& disc = GameObject::Create("disc", {0, 0}).AddComponent<CircleCollider2D>();
    disc.radius = 2;  // set after the collider joined the world
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}).size(), 1u);

    // Once moved, the disc covers x from 4 to 6. The point at 5.5 is found only if the new offset
    // is used.
    disc.radius = 1;
    disc.offset = {5, 0};
    app.Step(kFrame);  // changes are picked up by the next step
    EXPECT_TRUE(Physics2D::OverlapPoint({1.5f, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0}).size(), 1u);
}

TEST_F(PhysicsTest, DegenerateOutlinesGiveNoShapeAndAWarning) {
    // Must exist before the colliders do, or a warning given while they are added would be lost.
    LogCapture log;
    auto& flat = GameObject::Create("flat").AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
    GameObject::Create("empty").AddComponent<BoxCollider2D>(Vec2{0, 1});
    app.Step(kFrame);
    EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 3).empty());
    EXPECT_FALSE(flat.OverlapPoint({1, 0}));
    // One warning for each of the two colliders; the step and the queries must not repeat it.
    EXPECT_EQ(log.Count("has no shape"), 2);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAlongTheRay) {
    // The farther box is created first, so returning the first created instead of the nearest
    // would fail.
    StaticBox("far", {6, 0});
    StaticBox("near", {3, 0});
    StaticBox("aside", {3, 3});

    auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "near");
    // The box face is at 3 - 0.5 = 2.5. The direction has length 2, so this also shows that
    // distance is in world units and not in multiples of the direction.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    // A reach of 2.4 ends 0.1 before the face. A zero direction gives no hit instead of an error.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
}

namespace {

// A collider with an empty category or mask can touch nothing, but queries
// still see it, among the others in creation order and at its latest place.
struct Untouchable {
    const char* name;
    std::uint16_t category, mask;
};

class CollidersThatTouchNothing : public PhysicsTest, public ::testing::WithParamInterface<Untouchable> {
protected:
    // Overwrites the filter of a box that already exists; the object must have a BoxCollider2D. It
    // can be called again later to empty a filter that was set in between.
    BoxCollider2D& Mute(GameObject& go) {
        auto& box = *go.GetComponent<BoxCollider2D>();
        box.categoryBits = GetParam().category;
        box.maskBits = GetParam().mask;
        return box;
    }
};

}  // namespace

TEST_P(CollidersThatTouchNothing, AreStillFoundByEveryQuery) {
    StaticBox("before", {0, 0});
    // Created between two ordinary boxes so that its place in the results is tested too. At 2×2 it
    // reaches x = 1 where they end at 0.5, so the circle at 0.9 meets it alone.
    auto& mute = StaticBox("mute", {0, 0}, {2, 2});
    Mute(mute);
    StaticBox("after", {0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Names(Physics2D::OverlapPoint({0.2f, 0.2f})), (std::vector<std::string>{"before", "mute", "after"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircle({0.9f, 0}, 0.1f)), std::vector<std::string>{"mute"});

    mute.transform().SetPosition({-5, 0});
    app.Step(kFrame);
    EXPECT_EQ(Names(Physics2D::OverlapPoint({-5, 0})), std::vector<std::string>{"mute"});
    EXPECT_EQ(Names(Physics2D::OverlapPoint({0.9f, 0})), std::vector<std::string>{});

    // The nearest along the ray, whichever kind it is.
    auto hit = Physics2D::Raycast({-10, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "mute");
    // Centred at -5 and 2 wide, the box has its left face at -6, which is 4 from the start at -10.
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    hit = Physics2D::Raycast({10, 0}, {-1, 0}, 20);
    ASSERT_TRUE(hit);
    // The boxes before and after share the face at x = 0.5, so this is a tie at 9.5, and the one
    // created first is expected.
    EXPECT_EQ(hit->collider->gameObject().name, "before");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

TEST_P(CollidersThatTouchNothing, TouchOnceTheirFilterIsSetAndStopWhenItIsEmptiedAgain) {
    auto& mute = StaticBox("mute", {0, 0});
    auto& box = Mute(mute);
    box.isTrigger = true;  // the unit stays where it is
    Listen(mute, "m");
    Dynamic("unit", {0.8f, 0});
    app.RunFrames(2, kFrame);
    // The unit reaches left to 0.3 and the box right to 0.5, so they overlap all along and only
    // the filter keeps them silent.
    EXPECT_TRUE(journal.empty());

    box.categoryBits = 0x0001;
    box.maskBits = 0xFFFF;
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"m begin unit Untagged"}));

    journal.clear();
    // Emptying the filter during a contact has to end it with an event, although neither object
    // has moved.
    Mute(mute);
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"m end unit Untagged"}));
    EXPECT_EQ(Names(Physics2D::OverlapPoint({0.4f, 0})), (std::vector<std::string>{"mute", "unit"}));
}

// Each row empties one field and leaves the other non-zero, so either one alone must be enough to
// prevent contacts.
INSTANTIATE_TEST_SUITE_P(Filters, CollidersThatTouchNothing,
                         ::testing::Values(Untouchable{"NoMask", 0x0040, 0}, Untouchable{"NoCategory", 0, 0xFFFF}),
                         [](const auto& p) { return p.param.name; });
