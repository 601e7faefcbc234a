/*
 * Checks that a transform's world position, rotation and scale follow from its own local values
 * and those of its parents, and that a watcher hears when they change. The parameterised part
 * builds a tree of five objects, reads their poses, applies one change and compares the result
 * with a plain recomputation up the parent chain. Watchers depend on the same reads: after one
 * notice they hear no more until the pose is read again. Each test creates an Application before
 * its objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Application.hpp"

using namespace engine;

namespace {

// The child's local point (1, 0) is doubled by the parent's scale to (2, 0), turned 90 degrees to
// (0, 2) and moved by the parent's (2, 0), which gives (2, 2).
TEST(TransformTest, WorldAndLocalValuesFollowTheParent) {
    Application app;
    GameObject& parent = GameObject::Create("p", Vec2{2, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2});
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0});

    Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child.transform().SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-4);
    EXPECT_EQ(parent.transform().Find("c"), nullptr);
}

// The pose walked up the parent chain from the local values, as a transform
// without a remembered pose (or turn) would give it.
struct Pose {
    Vec2 position;
    float rotation;
    Vec2 scale;
};

// Takes a point from the space inside t to the world, one level per call. The order matters:
// scale, then turn, then shift, since turning before an uneven scale such as (2, 0.5) would land
// elsewhere. At a root parent() is null and the point is already in world space.
Vec2 CarriedUp(const Transform& t, Vec2 local) {
    Vec2 p = mathf::Rotate({local.x * t.localScale().x, local.y * t.localScale().y}, t.localRotation()) +
             t.localPosition();
    return t.parent() ? CarriedUp(*t.parent(), p) : p;
}

Pose Walked(const Transform& t) {
    Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
    if (const Transform* parent = t.parent()) {
        Pose above = Walked(*parent);
        // The local position already lies in the parent's space, so the climb starts at the
        // parent; starting at t would apply its own scale and turn to it.
        pose.position = CarriedUp(*parent, t.localPosition());
        pose.rotation += above.rotation;
        pose.scale = {above.scale.x * pose.scale.x, above.scale.y * pose.scale.y};
    }
    return pose;
}

// root → arm → hand → finger, and a second root "other". Every pose is read
// before the change, so that a remembered pose that misses the change shows.
struct Tree {
    Transform& root;
    Transform& arm;
    Transform& hand;
    Transform& finger;
    Transform& other;
};

struct ChangeCase {
    const char* name;
    std::function<void(Tree&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class RememberedPoses : public ::testing::TestWithParam<ChangeCase> {
protected:
    Tree Build() {
        auto& root = GameObject::Create("root", Vec2{1, 2}).transform();
        auto& arm = GameObject::Create("arm", Vec2{3, 0}, &root).transform();
        auto& hand = GameObject::Create("hand", Vec2{4, 1}, &arm).transform();
        auto& finger = GameObject::Create("finger", Vec2{4.5f, 1}, &hand).transform();
        auto& other = GameObject::Create("other", Vec2{-6, 5}).transform();
        // Set once the children exist, so the turn carries hand and finger along, and the hand's
        // uneven scale acts below a turned parent.
        arm.SetLocalRotation(30);
        hand.SetLocalScale({2, 0.5f});
        return {root, arm, hand, finger, other};
    }
    static void ExpectFresh(const Transform& t) {
        SCOPED_TRACE(t.gameObject().name);
        Pose want = Walked(t);
        EXPECT_EQ(t.position(), want.position);
        // Floats are compared exactly here, so Walked has to add the angles up with the same
        // rounding as the transform does.
        EXPECT_EQ(t.rotation(), want.rotation);
        EXPECT_EQ(t.lossyScale(), want.scale);
    }
    Application app;
};

TEST_P(RememberedPoses, EveryPoseMatchesTheParentChainAfterTheChange) {
    Tree tree = Build();
    for (Transform* t : {&tree.root, &tree.arm, &tree.hand, &tree.finger, &tree.other}) (void)t->position();
    GetParam().change(tree);
    for (Transform* t : {&tree.root, &tree.arm, &tree.hand, &tree.finger, &tree.other}) ExpectFresh(*t);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RememberedPoses,
    ::testing::Values(ChangeCase{"RootMoves", [](Tree& tree) { tree.root.SetPosition({-2, 7}); }},
                      ChangeCase{"MiddleTurns", [](Tree& tree) { tree.arm.SetLocalRotation(-75); }},
                      ChangeCase{"MiddleScales", [](Tree& tree) { tree.hand.SetLocalScale({-1, 3}); }},
                      ChangeCase{"LeafMovesInTheWorld", [](Tree& tree) { tree.finger.SetPosition({0, 0}); }},
                      ChangeCase{"BranchReparentedKeepingItsPlace", [](Tree& tree) { tree.hand.SetParent(&tree.other); }},
                      ChangeCase{"BranchReparentedKeepingItsLocalPlace",
                                 [](Tree& tree) { tree.hand.SetParent(&tree.other, false); }},
                      ChangeCase{"BranchToTheRoot", [](Tree& tree) { tree.arm.SetParent(nullptr, false); }},
                      ChangeCase{"NewParentMovesAfterAMove",
                                 [](Tree& tree) {
                                     // Moves the branch and then reads the finger, so its pose is
                                     // remembered again under the new parent; the turn of other
                                     // must reach it along that new path.
                                     tree.hand.SetParent(&tree.other);
                                     (void)tree.finger.position();
                                     tree.other.SetRotation(120);
                                 }},
                      ChangeCase{"MiddleTurnsTwiceWithAReadBetween",
                                 [](Tree& tree) {
                                     tree.arm.SetLocalRotation(-75);
                                     (void)tree.finger.position();
                                     tree.arm.SetLocalRotation(200);
                                 }},
                      ChangeCase{"LeafPlacedInTheWorldBeforeAndAfterATurnAbove",
                                 [](Tree& tree) {
                                     // The same world point is set twice, yet the second call
                                     // needs another local position because the arm has turned.
                                     // Skipping it as a repeated value would leave the finger away
                                     // from the origin.
                                     tree.finger.SetPosition({0, 0});
                                     tree.arm.SetLocalRotation(-75);
                                     tree.finger.SetPosition({0, 0});
                                     EXPECT_NEAR(tree.finger.position().x, 0, 1e-5);
                                     EXPECT_NEAR(tree.finger.position().y, 0, 1e-5);
                                 }},
                      ChangeCase{"RootMovesTwiceWithOnlyTheMiddleReadBetween",
                                 [](Tree& tree) {
                                     // The read renews the hand but not the finger, so the root's
                                     // turn meets an up-to-date transform above an outdated one.
                                     tree.root.SetPosition({-2, 7});
                                     (void)tree.hand.position();
                                     tree.root.SetLocalRotation(45);
                                 }},
                      ChangeCase{"RootMovesTwiceWithOnlyItselfReadBetween",
                                 [](Tree& tree) {
                                     tree.root.SetPosition({-2, 7});
                                     (void)tree.root.position();
                                     tree.root.SetLocalScale({3, 3});
                                 }},
                      ChangeCase{"TwoMovesWithAReadOfTheLeafBetween",
                                 [](Tree& tree) {
                                     tree.arm.SetLocalPosition({0, 1});
                                     (void)tree.finger.lossyScale();
                                     tree.root.SetLocalScale({0.5f, 0.5f});
                                 }}),
    [](const auto& p) { return p.param.name; });

class CountingWatcher : public TransformWatcher {
public:
    void OnTransformChanged(Transform&) override { ++told; }
    int told = 0;
};

// The second move adds no notice because the leaf was not read after the first. Reading position()
// in the expectation arms the watcher again, so the turn by 10 brings the count to 2.
TEST(TransformWatcherTest, HearsAnAncestorsMoveOnceUntilThePoseIsReadAgain) {
    Application app;
    auto& root = GameObject::Create("root").transform();
    auto& leaf = GameObject::Create("leaf", &GameObject::Create("middle", &root).transform()).transform();
    CountingWatcher watcher;
    leaf.SetWatcher(&watcher);
    (void)leaf.position();

    root.SetPosition({1, 0});
    root.SetPosition({2, 0});
    EXPECT_EQ(watcher.told, 1);
    EXPECT_EQ(leaf.position(), (Vec2{2, 0}));
    root.SetLocalRotation(10);
    EXPECT_EQ(watcher.told, 2);
    // The watcher is declared after app and so destroyed before it; clearing the pointer keeps the
    // leaf from holding a dangling one.
    leaf.SetWatcher(nullptr);
}

// Game code sets poses every frame as they stand: that is no move. A zero of
// the other sign is one, since it can turn the sign of what follows.
TEST(TransformWatcherTest, HearsNothingOfAValueSetAsItStands) {
    Application app;
    auto& root = GameObject::Create("root", Vec2{1, 2}).transform();
    auto& leaf = GameObject::Create("leaf", &root).transform();
    CountingWatcher watcher;
    leaf.SetWatcher(&watcher);
    (void)leaf.position();

    root.SetPosition({1, 2});
    root.SetLocalRotation(0);
    root.SetLocalScale({1, 1});
    leaf.SetLocalPosition(leaf.localPosition());
    EXPECT_EQ(watcher.told, 0);
    // -0.0f == 0.0f is true, so a test for an unchanged value has to look at the sign as well.
    root.SetLocalRotation(-0.0f);
    EXPECT_EQ(watcher.told, 1);
    EXPECT_TRUE(std::signbit(root.rotation()));
    leaf.SetWatcher(nullptr);
}

}  // namespace
