// Pooled templates: a removed tree is kept switched off and taken back by
// the next Instantiate, and must then act exactly as a freshly built one.
#include <gtest/gtest.h>

#include "Recorder.hpp"

using namespace engine;
using testing_support::CountOf;
using testing_support::IndexOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// What a life changes: a counter, and a reset that puts it back.
class Fuse : public Component {
public:
    explicit Fuse(Journal& journal) : journal_(&journal) {}
    int ticks = 0;
    void Update() override {
        ++ticks;
        journal_->push_back("fuse.Update");
    }
    // Runs on the same object that lived before, with no constructor in between, so the old count
    // would carry over without this reset.
    void OnReuse() override {
        ticks = 0;
        journal_->push_back("fuse.OnReuse");
    }

private:
    // Borrowed, not owned: the journal has to outlive the component.
    Journal* journal_;
};

// Writes its bare label and has no other hook, which keeps the journal of the ordering test short.
class Ticker : public Component {
public:
    Ticker(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    void Update() override { journal_->push_back(label_); }

private:
    Journal* journal_;
    std::string label_;
};

// A scaled root with a fuse, a lit child and a child switched off.
void RegisterSpark(Journal& journal) {
    // The factory is kept with the template and holds the journal by reference, so the journal
    // must last through every later Instantiate, not just this call.
    Prefab::RegisterPooled("Spark", [&journal](GameObject& root) {
        // This scale and the offset of the glow below differ from the defaults, so a tree reset to
        // plain defaults would be told from one reset to its template.
        root.transform().SetLocalScale({2, 2});
        root.AddComponent<Recorder>(journal, "root");
        root.AddComponent<Fuse>(journal);
        auto& glow = GameObject::Create("Glow", &root.transform());
        glow.transform().SetLocalPosition({0, 1});
        glow.AddComponent<Recorder>(journal, "glow");
        // The factory itself switches this child off, so off is the state in which a taken tree
        // must bring it back.
        GameObject::Create("Trail", &root.transform()).SetActive(false);
    });
}

GameObject& Spark(Vec2 at = {}, float rotation = 0) { return Prefab::Instantiate("Spark", at, rotation); }

class Pools : public ::testing::Test {
protected:
    // The body runs once both members are built, so the journal that the factory captures already
    // exists.
    Pools() { RegisterSpark(journal); }

    // Makes one, lets it live a few frames, removes it: the next one is taken back.
    GameObject& SparkThatLivedAndWent() {
        GameObject& spark = Spark({5, 5}, 30);
        app.RunFrames(3, 0.016f);
        Destroy(spark);
        app.Step(0.016f);
        // The tree is kept rather than freed, so the reference stays valid and its address can be
        // compared with that of the next spark.
        return spark;
    }

    // Declared before the application, whose teardown can still make recorders write to it.
    Journal journal;
    Application app;
};

}  // namespace

TEST_F(Pools, ARemovedTreeIsSwitchedOffKeptAndTakenBackWithAFreshStartButNoSecondAwake) {
    GameObject& first = SparkThatLivedAndWent();
    EXPECT_EQ(CountOf(journal, "root.OnDisable"), 1);
    EXPECT_EQ(CountOf(journal, "root.OnDestroy"), 0);
    EXPECT_EQ(app.objectCount(), 0u);
    journal.clear();

    GameObject& second = Spark();
    // The same address proves that the tree was taken back and not built again.
    EXPECT_EQ(&second, &first);
    // Root, Glow and Trail: a switched-off child counts as well, whereas a kept tree counts for
    // nothing.
    EXPECT_EQ(app.objectCount(), 3u);
    app.Step(0.016f);
    EXPECT_EQ(CountOf(journal, "root.Awake"), 0);
    // The reset has to come first, so that OnEnable finds the component in its fresh state.
    EXPECT_LT(IndexOf(journal, "fuse.OnReuse"), IndexOf(journal, "root.OnEnable"));
    // The whole tree is enabled before its first Start, the child included.
    EXPECT_LT(IndexOf(journal, "glow.OnEnable"), IndexOf(journal, "root.Start"));
    EXPECT_EQ(CountOf(journal, "root.Start"), 1);
    EXPECT_EQ(CountOf(journal, "glow.Start"), 1);
}

TEST_F(Pools, ATakenTreeHasTheTemplatesPosesSwitchesAndEnabledFlagsAndItsNewPlace) {
    GameObject& spark = Spark({5, 5}, 30);
    // Both references are used again after the tree is taken back, which works because the
    // children are kept along with their root.
    Transform& glow = *spark.transform().Find("Glow");
    Transform& trail = *spark.transform().Find("Trail");
    app.RunFrames(3, 0.016f);
    // What a life changes...
    glow.SetLocalPosition({7, 7});
    glow.SetLocalScale({3, 3});
    trail.gameObject().SetActive(true);
    spark.GetComponent<Recorder>()->SetEnabled(false);
    Destroy(spark);
    app.Step(0.016f);

    GameObject& again = Spark({-1, 2}, 90);
    ASSERT_EQ(&again, &spark);
    // ...is gone once it is taken back.
    EXPECT_EQ(again.transform().position(), (Vec2{-1, 2}));
    EXPECT_FLOAT_EQ(again.transform().rotation(), 90);
    // Place and rotation come from the call, but the scale still comes from the template.
    EXPECT_EQ(again.transform().localScale(), (Vec2{2, 2}));
    EXPECT_EQ(glow.localPosition(), (Vec2{0, 1}));
    // The factory never set this scale, so it returns to the default it had when the tree was
    // built.
    EXPECT_EQ(glow.localScale(), (Vec2{1, 1}));
    EXPECT_FALSE(trail.gameObject().activeSelf());
    EXPECT_TRUE(glow.gameObject().activeInHierarchy());
    EXPECT_TRUE(again.GetComponent<Recorder>()->enabled());
    EXPECT_EQ(again.GetComponent<Fuse>()->ticks, 0);

    GameObject& parent = GameObject::Create("parent", Vec2{10, 0});
    parent.SetActive(false);
    Destroy(again);
    app.Step(0.016f);
    GameObject& under = Prefab::Instantiate("Spark", &parent.transform());
    EXPECT_EQ(under.transform().parent(), &parent.transform());
    // No place was given, so the spark sits at its parent's (10, 0) with nothing left of the
    // earlier (-1, 2).
    EXPECT_EQ(under.transform().position(), (Vec2{10, 0}));
    EXPECT_FALSE(under.activeInHierarchy());
}

TEST_F(Pools, HandlesAreNullWhileKeptAndADelayedRemovalDoesNotReachTheNextLife) {
    GameObject& spark = Spark();
    Ref<GameObject> handle(spark);
    Ref<Fuse> fuse(spark.GetComponent<Fuse>());
    app.Step(0.016f);
    // Due in one second, but the next call removes the tree at once. The delayed request is then
    // outstanding when the tree is taken back, and the 1.5 seconds run below would let it strike
    // the new life.
    Destroy(spark, 1.0f);
    Destroy(spark);
    app.Step(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(fuse);

    GameObject& again = Spark();
    // The handle was made in the first life and holds again, because the object behind it is the
    // same one.
    EXPECT_TRUE(handle);
    EXPECT_EQ(fuse.get(), again.GetComponent<Fuse>());
    app.RunFor(1.5f, 0.016f);
    EXPECT_TRUE(handle);
}

TEST_F(Pools, ATakenTreeUpdatesAfterWhatWasMadeBeforeItAsAFreshOneWould) {
    // Made before the older ticker, so if a taken tree kept its old place in the lists, its
    // entries would come first below.
    GameObject& spark = Spark();
    GameObject::Create("older").AddComponent<Ticker>(journal, "older.Update");
    app.Step(0.016f);
    Destroy(spark);
    app.Step(0.016f);
    GameObject::Create("newer").AddComponent<Ticker>(journal, "newer.Update");
    Spark();
    app.Step(0.016f);
    journal.clear();
    app.Step(0.016f);
    // Both tickers come ahead of the taken tree, and within the tree the order is that of the
    // factory: root, fuse, glow.
    EXPECT_EQ(journal, (Journal{"older.Update", "newer.Update", "root.Update", "fuse.Update", "glow.Update",
                                "root.LateUpdate", "glow.LateUpdate"}));
}

// A component with nothing more to do each frame calls the base Update and
// is not visited again, until its tree is taken back from the pool.
TEST(PoolsSettling, AnUpdateThatLeftTheListIsVisitedAgainWhenItsTreeIsTakenBack) {
    class Settling : public Component {
    public:
        int updates = 0;
        void Update() override {
            // The second call leaves the list, so five frames give a count of 2 and not 5.
            if (++updates == 2) Component::Update();
        }
        void OnReuse() override { updates = 0; }
    };
    Application app;
    Prefab::RegisterPooled("Settling", [](GameObject& root) { root.AddComponent<Settling>(); });
    GameObject& first = Prefab::Instantiate("Settling");
    app.RunFrames(5, 0.016f);
    EXPECT_EQ(first.GetComponent<Settling>()->updates, 2);
    Destroy(first);
    app.Step(0.016f);
    GameObject& again = Prefab::Instantiate("Settling");
    ASSERT_EQ(&again, &first) << "the tree was not taken back";
    app.RunFrames(5, 0.016f);
    // The count was reset on reuse, so a component that never got back on the list would show 0
    // here.
    EXPECT_EQ(again.GetComponent<Settling>()->updates, 2);
}

TEST(PoolsFreeing, ATreeThatChangedShapeOrLostAPartOnItsOwnIsFreedAsUsual) {
    struct Case {
        const char* name;
        void (*change)(GameObject& spark);
        bool frameBetween;  // the change lands a frame before the removal
    };
    // Every change leaves a tree unlike the one the factory built, so handing it out again would
    // not match a fresh one. Parts are lost both a frame earlier and together with the root, since
    // the loss is still pending in the second case when the root's removal is asked for.
    const Case cases[] = {
        {"gained an object", [](GameObject& s) { GameObject::Create("extra", &s.transform()); }, false},
        {"gained a component", [](GameObject& s) { s.AddComponent<Component>(); }, false},
        {"lost a child before", [](GameObject& s) { Destroy(s.transform().Find("Glow")->gameObject()); }, true},
        {"lost a child with it", [](GameObject& s) { Destroy(s.transform().Find("Glow")->gameObject()); }, false},
        {"lost a component before", [](GameObject& s) { Destroy(*s.GetComponent<Fuse>()); }, true},
        {"lost a component with it", [](GameObject& s) { Destroy(*s.GetComponent<Fuse>()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new journal and application for each case, so no kept tree or count carries over.
        Journal journal;
        Application app;
        RegisterSpark(journal);
        GameObject& spark = Spark();
        app.Step(0.016f);
        c.change(spark);
        if (c.frameBetween) app.Step(0.016f);
        Destroy(spark);
        app.Step(0.016f);
        // This entry tells freeing from keeping, as a tree put into the pool hears only OnDisable.
        EXPECT_EQ(CountOf(journal, "root.OnDestroy"), 1);
        journal.clear();
        Spark();
        EXPECT_EQ(CountOf(journal, "root.Awake"), 1);  // built anew
    }
}

TEST_F(Pools, KeptTreesHearOnDestroyWhenTheSceneGoesOrTheTemplateIsReplaced) {
    SceneManager::Register(0, "Next", [] {});
    SparkThatLivedAndWent();
    // The spark was already removed and kept, so its OnDestroy is still owed; it is delivered
    // before LoadScene returns.
    SceneManager::LoadScene(0);
    EXPECT_EQ(CountOf(journal, "root.OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "glow.OnDestroy"), 1);

    GameObject& kept = Spark();
    // Made while the other is still alive; after its removal this call would only take the same
    // tree back.
    GameObject& live = Spark();
    app.Step(0.016f);
    Destroy(kept);
    app.Step(0.016f);
    journal.clear();
    // Registering the name again frees the kept tree at once, without waiting for a frame.
    Prefab::RegisterPooled("Spark", [](GameObject&) {});
    EXPECT_EQ(CountOf(journal, "root.OnDestroy"), 1);
    // One the old factory built is not the new template's.
    Destroy(live);
    app.Step(0.016f);
    // One from the kept tree when the template was replaced, and one from the live tree on its own
    // removal.
    EXPECT_EQ(CountOf(journal, "root.OnDestroy"), 2);
    // The new factory adds nothing, so an empty component list shows that the new template built
    // this one.
    EXPECT_EQ(Spark().components().size(), 0u);
}
