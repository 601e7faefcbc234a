/*
 * Drives an application frame by frame and checks which component and system hooks run, and in
 * what order. Most tests build objects, call Step or RunFrames, and compare the entries that
 * Recorder components leave in a shared journal; others look at Ref handles or counters. Clearing
 * the journal before the step of interest keeps the entries of creation and first start out of the
 * comparison. The table-driven tests run several cases in one application, so each round destroys
 * its objects and clears the journal before the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Recorder.hpp"
#include "engine/core/Time.hpp"

using namespace engine;
using testing_support::CountOf;
using testing_support::IndexOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // Declared before the application: its teardown still writes OnDisable and
    // OnDestroy into the journal.
    Journal journal;
    // Static calls such as GameObject::Create are not handed this application, so it is built with
    // the fixture, ahead of every test body.
    Application app;
};

// Reads a field in Awake that the scene sets after AddComponent.
class ConfiguredInAwake : public Component {
public:
    int configured = 0;
    // Tells three outcomes apart: -1 means Awake never ran, 0 that it ran before the field was
    // set, and 7 or 9 that it ran after.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = configured; }
};

}  // namespace

TEST_F(Lifecycle, EveryCreationHookOfASceneRunsBeforeAnyStart) {
    SceneManager::Register(0, "Menu", [this] {
        // With three objects, an engine that started each one right after waking it would write
        // a.Start before b.Awake and fail.
        for (const char* name : {"a", "b", "c"}) GameObject::Create(name).AddComponent<Recorder>(journal, name);
    });
    SceneManager::LoadScene(0);
    app.Step(0.016f);

    // The latest Awake against the earliest Start covers every pairing of the three objects in one
    // comparison.
    int lastAwake = std::max({IndexOf(journal, "a.Awake"), IndexOf(journal, "b.Awake"), IndexOf(journal, "c.Awake")});
    int firstStart = std::min({IndexOf(journal, "a.Start"), IndexOf(journal, "b.Start"), IndexOf(journal, "c.Start")});
    ASSERT_GE(lastAwake, 0);
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
}

TEST_F(Lifecycle, CreationHooksSeeFieldsConfiguredByTheSceneAndTemplates) {
    ConfiguredInAwake* fromScene = nullptr;
    SceneManager::Register(0, "Menu", [&] {
        fromScene = &GameObject::Create("x").AddComponent<ConfiguredInAwake>();
        // AddComponent has already returned here, so Awake can only see the 7 if it is held back
        // until the scene's callback is done. No frame is run below: the hook has to have run by
        // the time LoadScene returns.
        fromScene->configured = 7;
    });
    Prefab::Register("Thing", [](GameObject& root) { root.AddComponent<ConfiguredInAwake>().configured = 9; });
    SceneManager::LoadScene(0);
    EXPECT_EQ(fromScene->seenInAwake, 7);
    // Instantiate holds Awake back in the same way until the factory is done, and has run it
    // before returning.
    EXPECT_EQ(Prefab::Instantiate("Thing").GetComponent<ConfiguredInAwake>()->seenInAwake, 9);
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
    class Spawner : public Component {
    public:
        Journal* journal = nullptr;
        void Update() override {
            // True in one frame of the four, so one object is made, in the middle of an Update
            // pass that is already under way.
            if (Time::frameCount() == 2) GameObject::Create("late").AddComponent<Recorder>(*journal, "late");
        }
    };
    // Update dereferences this pointer unchecked, so it is set before the first frame runs.
    GameObject::Create("spawner").AddComponent<Spawner>().journal = &journal;
    app.RunFrames(4);

    EXPECT_EQ(IndexOf(journal, "late.Awake"), 0);
    EXPECT_LT(IndexOf(journal, "late.Start"), IndexOf(journal, "late.Update"));
    EXPECT_EQ(CountOf(journal, "late.Start"), 1);
    EXPECT_EQ(CountOf(journal, "late.Update"), 2);  // frames 3 and 4, not the frame it was made in
}

TEST_F(Lifecycle, DestroyedObjectStaysReachableUntilTheEndOfTheFrame) {
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Recorder>(journal, "v");
    Ref<GameObject> ref(victim);
    // Removing the object must empty handles to its components too, not only those to the object
    // itself.
    Ref<Recorder> compRef(victim.GetComponent<Recorder>());

    class Killer : public Component {
    public:
        Ref<GameObject> target;
        bool stillReachable = false;
        void Update() override {
            if (!target) return;
            Destroy(*target);
            // Read in the same Update, straight after Destroy: the removal is only pending, so the
            // handle still holds and the name can be read.
            stillReachable = static_cast<bool>(target) && target->name == "victim";
        }
    };
    auto& killer = GameObject::Create("killer").AddComponent<Killer>();
    killer.target = ref;
    app.Step(0.016f);

    EXPECT_TRUE(killer.stillReachable);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_EQ(CountOf(journal, "v.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(Lifecycle, DestroyTakesTheChildrenAlong) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    Ref<GameObject> childRef(child);
    // No frame is running, so the removal is complete when Destroy returns, unlike the call from
    // inside an Update in the test above.
    Destroy(parent);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(CountOf(journal, "child.OnDestroy"), 1);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> ref(GameObject::Create("short-lived"));
    // Nine frames of 0.1 come to about 0.9 seconds, short of the delay, and two more to about 1.1.
    // Checking on either side of 1.0 keeps the rounding of the summed floats out of the result.
    Destroy(*ref, 1.0f);
    app.RunFrames(9, 0.1f);
    EXPECT_TRUE(ref);
    app.RunFrames(2, 0.1f);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(Lifecycle, SwitchingAnObjectOffAndOnCallsDisableAndEnableOnTheWholeTree) {
    GameObject& parent = GameObject::Create("p");
    GameObject::Create("c", &parent.transform()).AddComponent<Recorder>(journal, "c");
    app.Step(0.016f);
    journal.clear();

    parent.SetActive(false);
    app.Step(0.016f);
    parent.SetActive(true);
    app.Step(0.016f);

    // The frame spent switched off adds no Update, and coming back brings OnEnable but no second
    // Start.
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectIsAwakenedWhenFirstSwitchedOn) {
    GameObject& go = GameObject::Create("sleeper");
    // Switched off before the component is added, so even Awake is owed until the object is first
    // active.
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "s");
    app.Step(0.016f);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    app.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(Lifecycle, AFaultInOneComponentDoesNotStopTheFrame) {
    class Faulty : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before the good object, so the exception is thrown while the good one's Update is still
    // to come in that pass.
    GameObject::Create("bad").AddComponent<Faulty>();
    GameObject::Create("good").AddComponent<Recorder>(journal, "good");
    LogCapture logs;
    app.Step(0.016f);
    EXPECT_EQ(CountOf(journal, "good.Update"), 1);
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(Lifecycle, DereferencingARemovedRefThrowsInsteadOfTouchingFreedMemory) {
    Ref<GameObject> ref(GameObject::Create("gone"));
    Destroy(*ref);
    EXPECT_THROW((void)ref->name, NullReferenceError);
}

TEST_F(Lifecycle, ASystemCreatedByAnotherDuringTheFrameJoinsTheNextFrame) {
    struct Second : System {
        int runs = 0;
        void BeforeUpdate() override { ++runs; }
    };
    struct First : System {
        // Asks in every frame, but only the first request creates Second, while the systems are
        // already being run; later ones find it there.
        void BeforeUpdate() override { Application::Current().GetSystem<Second>(); }
    };
    app.GetSystem<First>();
    app.RunFrames(3);
    // Created in frame 1 of three, it runs in frames 2 and 3.
    EXPECT_EQ(app.GetSystem<Second>().runs, 2);
}

// An Update acting on an object made after it, whose hooks come later in the
// same pass: the change counts at once, and a component added then starts in
// the next frame.
TEST_F(Lifecycle, AnUpdateActingOnALaterObjectCountsInTheSamePass) {
    class Actor : public Component {
    public:
        std::function<void()> act;
        void Update() override {
            // The function is moved out before it is called, so the member is already empty while
            // the action runs and later frames do nothing.
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* what;
        std::function<void(GameObject&, Journal&)> act;
        Journal sameFrame;
        Journal nextFrame;
    };
    // The actor writes nothing itself, so the journals hold only the recorders' entries. In the
    // last case the added component gets neither Update nor LateUpdate in its first frame, and its
    // Start opens the next one ahead of every Update.
    const Case cases[] = {
        {"object switched off", [](GameObject& go, Journal&) { go.SetActive(false); }, {"later.OnDisable"}, {}},
        {"component disabled",
         [](GameObject& go, Journal&) { go.GetComponent<Recorder>()->SetEnabled(false); },
         {"later.OnDisable"},
         {}},
        {"object removed", [](GameObject& go, Journal&) { Destroy(go); }, {"later.OnDisable", "later.OnDestroy"}, {}},
        {"component removed",
         [](GameObject& go, Journal&) { Destroy(*go.GetComponent<Recorder>()); },
         {"later.OnDisable", "later.OnDestroy"},
         {}},
        {"component added",
         [](GameObject& go, Journal& j) { go.AddComponent<Recorder>(j, "added"); },
         {"added.Awake", "added.OnEnable", "later.Update", "later.LateUpdate"},
         {"added.Start", "later.Update", "added.Update", "later.LateUpdate", "added.LateUpdate"}},
    };
    for (const Case& c : cases) {
        // Held through handles because a case may remove the object, which the cleanup at the end
        // of the round has to notice.
        Ref<GameObject> actor(GameObject::Create("actor"));
        Ref<GameObject> later(GameObject::Create("later"));
        // Added before the recorder, which puts its Update first in the pass: the later object has
        // not been visited yet when the action runs.
        auto& acting = actor->AddComponent<Actor>();
        later->AddComponent<Recorder>(journal, "later");
        app.Step(0.016f);
        journal.clear();

        acting.act = [&] { c.act(*later, journal); };
        app.Step(0.016f);
        EXPECT_EQ(journal, c.sameFrame) << c.what;
        journal.clear();
        app.Step(0.016f);
        EXPECT_EQ(journal, c.nextFrame) << c.what;

        // The case that removes the object has already emptied its handle, and dereferencing that
        // would throw.
        for (Ref<GameObject>* go : {&actor, &later})
            if (*go) Destroy(**go);
        journal.clear();
    }
}

namespace {
// Leaves the Update list while it has nothing to do; Wake brings it back.
class Napper : public Component {
public:
    explicit Napper(Journal& journal) : journal_(&journal) {}
    bool idle = true;
    void Update() override {
        // Calling the base Update is what takes the component off the list; a plain return would
        // leave it visited every frame.
        if (idle) return Component::Update();
        journal_->push_back("napper.Update");
    }
    void Wake() {
        // Left true, the resumed Update would call the base again and drop straight back out of
        // the list.
        idle = false;
        ResumeUpdate();
    }

private:
    Journal* journal_;
};

// Notes its every Update and runs its task once, in Update or in LateUpdate.
class Waker : public Component {
public:
    explicit Waker(Journal& journal) : journal_(&journal) {}
    std::function<void()> task;
    bool late = false;
    void Update() override {
        journal_->push_back("waker.Update");
        if (!late) Run();
    }
    void LateUpdate() override {
        if (late) Run();
    }

private:
    void Run() {
        if (task) std::exchange(task, nullptr)();
    }
    Journal* journal_;
};
}  // namespace

// A component back from leaving its list runs in the pass that woke it only
// if that pass had not yet reached its place; the components after it are
// visited once each all the same.
TEST_F(Lifecycle, AComponentWokenAfterLeavingTheUpdateListRunsAtItsPlace) {
    struct Case {
        const char* what;
        bool wakerFirst;
        bool late;
        int idleFrames;  // frames before the waking one
        Journal wakingFrame;
        Journal nextFrame;
    };
    const Journal wakerFirst{"waker.Update", "napper.Update", "last.Update", "last.LateUpdate"};
    const Journal napperFirst{"napper.Update", "waker.Update", "last.Update", "last.LateUpdate"};
    const Journal napperOut{"waker.Update", "last.Update", "last.LateUpdate"};
    // In the second case the napper stands before the waker, so its place has passed when it is
    // woken: it misses that frame and comes first in the next. In the last case no frame has run
    // yet, so the napper leaves the list and is woken within one pass, and that frame also holds
    // the recorder's Start.
    const Case cases[] = {
        {"woken by an earlier component's Update", true, false, 2, wakerFirst, wakerFirst},
        {"woken by a later component's Update", false, false, 2, napperOut, napperFirst},
        {"woken in LateUpdate", true, true, 2, napperOut, wakerFirst},
        {"woken later in the pass it left in", false, false, 0,
         {"last.Start", "waker.Update", "last.Update", "last.LateUpdate"}, napperFirst},
    };
    for (const Case& c : cases) {
        // The lists' order is that of the components' creation.
        Ref<GameObject> go(GameObject::Create("go"));
        // The cases differ in which of the two is added first; the recorder comes third either way
        // and shows that what follows them is neither skipped nor visited twice.
        Napper* napper = c.wakerFirst ? nullptr : &go->AddComponent<Napper>(journal);
        auto& waker = go->AddComponent<Waker>(journal);
        if (!napper) napper = &go->AddComponent<Napper>(journal);
        waker.late = c.late;
        go->AddComponent<Recorder>(journal, "last");
        app.RunFrames(c.idleFrames, 0.016f);
        journal.clear();

        waker.task = [napper] { napper->Wake(); };
        app.Step(0.016f);
        EXPECT_EQ(journal, c.wakingFrame) << c.what;
        journal.clear();
        app.Step(0.016f);
        EXPECT_EQ(journal, c.nextFrame) << c.what;

        Destroy(*go);
        journal.clear();
    }
}
