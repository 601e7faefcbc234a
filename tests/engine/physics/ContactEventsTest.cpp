#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace engine;
using physics_test::CountOf;
using physics_test::Journal;
using physics_test::PhysicsTest;

namespace {

// Drives its body into whatever lies to its left every frame, as enemies do
// with their targets, so that a contact lasts.
class PushLeft : public Component {
public:
    void Update() override { GetComponent<Rigidbody2D>()->velocity = {-1, 0}; }
};

class ContactEvents : public PhysicsTest {
protected:
    // An enemy pressed against the right side of a building.
    void SetUp() override {
        enemy = &Dynamic("enemy", {0.95f, 0});
        enemy->tag = "Enemy";
        enemy->AddComponent<PushLeft>();
        wall = &StaticBox("wall", {0, 0});
        wall->tag = "Building";
    }

    GameObject* enemy = nullptr;
    GameObject* wall = nullptr;
};

}  // namespace

TEST_F(ContactEvents, BeginStayAndEndReachEveryComponentOfBothObjects) {
    auto& first = Listen(*enemy, "e1");
    Listen(*enemy, "e2");
    Listen(*wall, "w");

    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"e1 begin wall Building", "e2 begin wall Building", "w begin enemy Enemy"}));
    EXPECT_NEAR(first.lastPoint.x, 0.5f, 0.05f);  // on the wall's face

    journal.clear();
    app.RunFrames(3, kFrame);
    for (const char* line : {"e1 stay wall Building", "e2 stay wall Building", "w stay enemy Enemy"})
        EXPECT_EQ(CountOf(journal, line), 3) << line;
    EXPECT_EQ(journal.size(), 9u);

    journal.clear();
    enemy->GetComponent<PushLeft>()->SetEnabled(false);
    enemy->transform().SetPosition({5, 0});
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"e1 end wall Building", "e2 end wall Building", "w end enemy Enemy"}));
    journal.clear();
    app.RunFrames(2, kFrame);
    EXPECT_TRUE(journal.empty());
}

// The record of a parted pair is kept for the next pair to begin, which
// starts from nothing: here the record of a pair parted by a moved static
// box (its ends held until the step was over).
TEST_F(ContactEvents, ThePairAfterOneThatPartedBeginsAfresh) {
    Listen(*wall, "w");
    app.RunFrames(2, kFrame);
    auto& other = StaticBox("other", {5, 3});
    other.tag = "Building";
    Listen(other, "o");

    journal.clear();
    enemy->GetComponent<PushLeft>()->SetEnabled(false);
    wall->transform().SetPosition({-10, 0});
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"w end enemy Enemy"}));

    journal.clear();
    enemy->transform().SetPosition({5.95f, 3});  // pressed against the other box
    enemy->GetComponent<PushLeft>()->SetEnabled(true);
    app.RunFrames(2, kFrame);
    EXPECT_EQ(journal, (Journal{"o begin enemy Enemy", "o stay enemy Enemy"}));
}

TEST_F(ContactEvents, StayComesOnceForEveryPhysicsStep) {
    Listen(*wall, "w");
    app.time().fixedDeltaTime = 1.0f / 120.0f;
    app.Step(kFrame);  // two steps: the begin, then the first stay
    EXPECT_EQ(journal, (Journal{"w begin enemy Enemy", "w stay enemy Enemy"}));

    journal.clear();
    long long before = world().stepCount();
    app.RunFrames(3, kFrame);
    EXPECT_EQ(world().stepCount() - before, 6);
    EXPECT_EQ(CountOf(journal, "w stay enemy Enemy"), 6);
}

TEST_F(ContactEvents, ALongFrameRunsAtMostTheCappedNumberOfSteps) {
    long long before = world().stepCount();
    app.Step(1.0f / 3.0f);  // twenty steps' worth
    EXPECT_EQ(world().stepCount() - before, PhysicsWorld::kMaxStepsPerFrame);
    app.Step(kFrame);  // the rest was dropped, not owed
    EXPECT_EQ(world().stepCount() - before, PhysicsWorld::kMaxStepsPerFrame + 1);
}

TEST_F(ContactEvents, TimeScaleZeroStopsTheWorld) {
    Listen(*wall, "w");
    app.Step(kFrame);
    auto& runner = Dynamic("runner", {0, 10});
    journal.clear();

    Time::SetTimeScale(0);
    long long before = world().stepCount();
    runner.GetComponent<Rigidbody2D>()->velocity = {3, 0};
    app.RunFrames(10, kFrame);
    EXPECT_EQ(world().stepCount(), before);
    EXPECT_EQ(runner.transform().position(), Vec2(0, 10));
    EXPECT_TRUE(journal.empty());  // no stays while frozen

    Time::SetTimeScale(1);
    app.RunFrames(10, kFrame);
    EXPECT_NEAR(runner.transform().position().x, 0.5f, 1e-3f);
    EXPECT_EQ(CountOf(journal, "w stay enemy Enemy"), 10);
}

// A trigger reports the body running through it and does not stop it; a
// solid box with the same shape stops it and reports the same begin.
class TriggerOrSolid : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOrSolid, ReportsTheContactAndPushesOnlyWhenSolid) {
    const bool trigger = GetParam();
    auto& gate = StaticBox("gate", {0, 0}, {1, 4});
    gate.GetComponent<BoxCollider2D>()->isTrigger = trigger;
    auto& runner = Dynamic("runner", {-2, 0});
    Listen(gate, "g");
    auto& rb = *runner.GetComponent<Rigidbody2D>();

    for (int frame = 0; frame < 120; ++frame) {
        rb.velocity = {3, 0};
        app.Step(kFrame);
    }
    EXPECT_EQ(CountOf(journal, "g begin runner Untagged"), 1);
    if (trigger) {
        EXPECT_GT(runner.transform().position().x, 1.0f);
        EXPECT_EQ(CountOf(journal, "g end runner Untagged"), 1);
    } else {
        EXPECT_LT(runner.transform().position().x, -0.99f);
        EXPECT_EQ(CountOf(journal, "g end runner Untagged"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerOrSolid, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Trigger" : "Solid"; });

// A kinematic trigger (a bolt) crossing a unit that stands in its way, moved
// one frame in three: standing still in between must keep it neither from
// meeting the unit nor from moving on.
struct BoltMove {
    const char* name;
    void (*move)(GameObject& bolt, bool now);
};

void PrintTo(const BoltMove& m, std::ostream* os) { *os << m.name; }

class KinematicTriggers : public PhysicsTest, public ::testing::WithParamInterface<BoltMove> {};

TEST_P(KinematicTriggers, MeetWhatStandsInTheirWay) {
    auto& bolt = GameObject::Create("bolt", {-3, 0});
    bolt.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    bolt.AddComponent<CircleCollider2D>(0.1f).isTrigger = true;
    Listen(bolt, "b");
    Dynamic("unit", {0, 0});

    for (int frame = 0; frame < 60; ++frame) {
        GetParam().move(bolt, frame % 3 == 0);
        app.Step(kFrame);
    }
    EXPECT_NEAR(bolt.transform().position().x, 3, 0.01f);
    EXPECT_EQ(CountOf(journal, "b begin unit Untagged"), 1);
    EXPECT_GT(CountOf(journal, "b stay unit Untagged"), 0);
    EXPECT_EQ(CountOf(journal, "b end unit Untagged"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KinematicTriggers,
    ::testing::Values(BoltMove{"ByItsTransform",
                               [](GameObject& b, bool now) {
                                   if (now) b.transform().Translate({0.3f, 0});
                               }},
                      BoltMove{"ByMovePosition",
                               [](GameObject& b, bool now) {
                                   if (now) b.GetComponent<Rigidbody2D>()->MovePosition(b.transform().position() + Vec2{0.3f, 0});
                               }},
                      BoltMove{"ByItsVelocity",
                               [](GameObject& b, bool now) {
                                   b.GetComponent<Rigidbody2D>()->velocity = now ? Vec2{18, 0} : Vec2{};
                               }}),
    [](const auto& p) { return p.param.name; });

// However one side leaves, the contact ends once, and only sides still
// active hear the end.
struct Departure {
    const char* name;
    void (*leave)(GameObject& wall);
    bool wallHearsEnd;
};

class ContactEnds : public ContactEvents, public ::testing::WithParamInterface<Departure> {};

TEST_P(ContactEnds, WhenOneSideGoesTheOtherHearsTheEnd) {
    Listen(*enemy, "e");
    Listen(*wall, "w");
    app.RunFrames(2, kFrame);
    journal.clear();
    Ref<GameObject> wallRef(*wall);

    GetParam().leave(*wall);
    app.Step(kFrame);
    const bool removed = !wallRef;
    EXPECT_EQ(CountOf(journal, removed ? "e end <gone> Building" : "e end wall Building"), 1);
    EXPECT_EQ(CountOf(journal, "w end enemy Enemy"), GetParam().wallHearsEnd ? 1 : 0);
    journal.clear();
    app.RunFrames(3, kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEnds,
    ::testing::Values(Departure{"ObjectDestroyed", [](GameObject& w) { Destroy(w); }, false},
                      Departure{"ObjectSwitchedOff", [](GameObject& w) { w.SetActive(false); }, false},
                      Departure{"ColliderDisabled", [](GameObject& w) { w.GetComponent<BoxCollider2D>()->SetEnabled(false); }, true},
                      Departure{"ColliderDestroyed", [](GameObject& w) { Destroy(*w.GetComponent<BoxCollider2D>()); }, true}),
    [](const auto& p) { return p.param.name; });

namespace {

// Hits once: removes itself and what it hit, and leaves an effect behind.
class Shell : public Component {
public:
    explicit Shell(int& hits) : hits_(&hits) {}
    void OnContactBegin(const Contact& c) override {
        ++*hits_;
        Destroy(gameObject());
        if (c.other) Destroy(*c.other);
        GameObject::Create("blast", c.point()).AddComponent<CircleCollider2D>(1.0f).isTrigger = true;
    }
    void OnContactStay(const Contact&) override { ++*hits_; }

private:
    int* hits_;
};

}  // namespace

TEST_F(ContactEvents, HandlersMayDestroyAndCreateObjects) {
    app.time().fixedDeltaTime = 1.0f / 120.0f;  // a second step in the same frame must not hit again
    auto& shell = Dynamic("shell", {-0.95f, 0}, 0.5f);
    int hits = 0;
    shell.AddComponent<Shell>(hits);
    Ref<GameObject> shellRef(shell);
    Ref<GameObject> wallRef(*wall);
    Listen(*enemy, "e");

    app.Step(kFrame);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(shellRef);
    EXPECT_FALSE(wallRef);
    EXPECT_NE(GameObject::Find("blast"), nullptr);
    app.RunFrames(3, kFrame);
    EXPECT_EQ(CountOf(journal, "e end <gone> Building"), 1);
    EXPECT_EQ(CountOf(journal, "e begin blast Untagged"), 1);
}

// Stays are handed out one pair after another, so a handler may part a pair
// whose stay waits further down the same batch.
TEST_F(ContactEvents, AStayHandlerMayPartAPairWhoseStayIsStillQueued) {
    class SwitchOff : public Component {
    public:
        Collider2D* target = nullptr;
        void OnContactStay(const Contact&) override { target->SetEnabled(false); }
    };
    auto& ghost = Dynamic("ghost", {0, 0.9f});
    ghost.GetComponent<CircleCollider2D>()->isTrigger = true;
    Listen(*wall, "w");
    app.Step(kFrame);
    enemy->AddComponent<SwitchOff>().target = ghost.GetComponent<CircleCollider2D>();
    journal.clear();

    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"w stay enemy Enemy", "w end ghost Untagged"}));
}

// The stays of a step go out after its begins and ends; what a stay handler
// brings about waits for the step's other stays: here the end of a pair
// whose collider the handler switched off.
TEST_F(ContactEvents, AnEndAStayHandlerCausesComesAfterTheStepsOtherStays) {
    class SwitchOff : public Component {
    public:
        Collider2D* target = nullptr;
        void OnContactStay(const Contact&) override { target->SetEnabled(false); }
    };
    auto trigger = [&](const std::string& name, float y) -> GameObject& {
        auto& unit = Dynamic(name, {0, y});
        unit.GetComponent<CircleCollider2D>()->isTrigger = true;
        return unit;
    };
    auto& ghost = trigger("ghost", 0.9f);
    trigger("later", -0.9f);
    Listen(*wall, "w");
    app.Step(kFrame);
    enemy->AddComponent<SwitchOff>().target = ghost.GetComponent<CircleCollider2D>();
    journal.clear();

    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"w stay enemy Enemy", "w stay later Untagged", "w end ghost Untagged"}));
}

// Stays go only to the components that handle them; the others of the
// same object still hear the begin and the end.
TEST_F(ContactEvents, StaysReachOnlyTheComponentsThatHandleThem) {
    class BeginsAndEnds : public Component {
    public:
        explicit BeginsAndEnds(Journal& journal) : journal_(&journal) {}
        void OnContactBegin(const Contact&) override { journal_->push_back("b begin"); }
        void OnContactEnd(const Contact&) override { journal_->push_back("b end"); }

    private:
        Journal* journal_;
    };
    enemy->AddComponent<BeginsAndEnds>(journal);
    Listen(*enemy, "e1");
    enemy->AddComponent<BeginsAndEnds>(journal);
    app.RunFrames(3, kFrame);
    EXPECT_EQ(CountOf(journal, "b begin"), 2);
    EXPECT_EQ(CountOf(journal, "e1 stay wall Building"), 2);

    journal.clear();
    Listen(*enemy, "e2");  // joins while the contact lasts
    Destroy(*enemy->GetComponent<physics_test::Listener>());
    app.RunFrames(2, kFrame);
    EXPECT_EQ(journal, (Journal{"e2 stay wall Building", "e2 stay wall Building"}));

    journal.clear();
    enemy->GetComponent<PushLeft>()->SetEnabled(false);
    enemy->transform().SetPosition({5, 0});
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"b end", "b end", "e2 end wall Building"}));
}

// Pairs begin and part all night; the stays of those still touching come
// once a step, in the order their objects were made.
TEST_F(PhysicsTest, StaysKeepTheirOrderWhilePairsBeginAndPart) {
    Listen(StaticBox("long wall", {0, 0}, {1, 20}), "w");
    auto crowd = [&](const std::string& name, float y) -> GameObject& {
        auto& unit = Dynamic(name, {0.95f, y});
        unit.AddComponent<PushLeft>();
        return unit;
    };
    crowd("u0", 0);
    GameObject& u1 = crowd("u1", 6);
    crowd("u2", -3);
    app.Step(kFrame);

    journal.clear();
    app.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"w stay u0 Untagged", "w stay u1 Untagged", "w stay u2 Untagged"}));

    journal.clear();
    Destroy(u1);
    crowd("u3", 3);
    app.RunFrames(2, kFrame);
    EXPECT_EQ(journal, (Journal{"w end <gone> Untagged", "w begin u3 Untagged", "w stay u0 Untagged",
                                "w stay u2 Untagged", "w stay u0 Untagged", "w stay u2 Untagged", "w stay u3 Untagged"}));
}

// The point is worked out when a handler asks: on the touching faces while
// the pair touches, where the other object stands once it has parted.
TEST_F(ContactEvents, APointAskedForIsWhereThePairTouches) {
    auto& heard = Listen(*enemy, "e");
    app.RunFrames(2, kFrame);
    EXPECT_NEAR(heard.lastPoint.x, 0.5f, 0.05f);  // the stay's: on the wall's face
    enemy->GetComponent<PushLeft>()->SetEnabled(false);
    enemy->transform().SetPosition({5, 0});
    app.Step(kFrame);
    EXPECT_EQ(heard.lastPoint, Vec2(0, 0));  // the end's: the wall's place
}

TEST_F(ContactEvents, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    class Faulty : public Component {
    public:
        void OnContactBegin(const Contact&) override { throw std::runtime_error("boom"); }
    };
    wall->AddComponent<Faulty>();
    Listen(*wall, "w");
    LogCapture log;
    app.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "w begin enemy Enemy"), 1);
    EXPECT_TRUE(log.Contains("boom"));
}

// A static trigger over a unit that stands still: how the trigger is moved
// or removed decides what the unit hears in the next step. Static shapes are
// laid anew when moved, which must not read as leaving and coming back.
struct TriggerMove {
    const char* name;
    void (*change)(GameObject& gate);
    long stays, ends;  // heard by the unit in the step after the change
    bool gateRemains;
};

void PrintTo(const TriggerMove& m, std::ostream* os) { *os << m.name; }

class StaticTriggerMoves : public PhysicsTest, public ::testing::WithParamInterface<TriggerMove> {};

TEST_P(StaticTriggerMoves, AUnitHearsOnlyRealEntriesAndExits) {
    auto& gate = StaticBox("gate", {0, 0}, {2, 2});
    gate.GetComponent<BoxCollider2D>()->isTrigger = true;
    auto& unit = Dynamic("unit", {0.3f, 0});
    Listen(unit, "u");
    app.Step(kFrame);
    ASSERT_EQ(journal, (Journal{"u begin gate Untagged"}));
    journal.clear();

    GetParam().change(gate);
    app.Step(kFrame);
    const std::string other = GetParam().gateRemains ? "gate" : "<gone>";
    EXPECT_EQ(CountOf(journal, "u stay " + other + " Untagged"), GetParam().stays);
    EXPECT_EQ(CountOf(journal, "u end " + other + " Untagged"), GetParam().ends);
    EXPECT_EQ(CountOf(journal, "u begin " + other + " Untagged"), 0);

    journal.clear();
    app.RunFrames(3, kFrame);
    EXPECT_EQ(CountOf(journal, "u stay gate Untagged"), 3 * GetParam().stays);
    EXPECT_EQ(journal.size(), static_cast<std::size_t>(3 * GetParam().stays));
    EXPECT_EQ(world().touchingPairCount(), static_cast<std::size_t>(GetParam().stays));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticTriggerMoves,
    ::testing::Values(
        TriggerMove{"NudgedStillOverUnit", [](GameObject& g) { g.transform().SetPosition({0.2f, 0.1f}); }, 1, 0, true},
        TriggerMove{"TurnedStillOverUnit", [](GameObject& g) { g.transform().SetRotation(30); }, 1, 0, true},
        TriggerMove{"MovedAway", [](GameObject& g) { g.transform().SetPosition({10, 0}); }, 0, 1, true},
        TriggerMove{"Destroyed", [](GameObject& g) { Destroy(g); }, 0, 1, false},
        // A query lays the moved shapes at once, before any step; the gate
        // then goes before a step could have seen it touch again.
        TriggerMove{"MovedQueriedAndDestroyedBeforeAStep",
                    [](GameObject& g) {
                        g.transform().SetPosition({0.2f, 0});
                        g.AddComponent<CircleCollider2D>(0.1f);
                        (void)Physics2D::OverlapPoint({0.2f, 0});
                        Destroy(g);
                    },
                    0, 1, false}),
    [](const auto& p) { return p.param.name; });
