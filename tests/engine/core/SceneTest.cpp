/*
 * Exercises loading scenes, finding objects, building templates and drawing random numbers. Scenes
 * are registered with functions that fill them, and a load runs the matching function after the
 * old objects go, except for a singleton's object, which stays. Loads asked for inside a frame
 * wait for its end, so tests step the application before they look at the result.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "engine/core/AppSingleton.hpp"
#include "engine/core/Random.hpp"

using namespace engine;
using testing_support::CountOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Manager : public AppSingleton<Manager> {
public:
    // Counted per instance, so a repeated awakening of the surviving manager would show as 2.
    int awakenings = 0;
    void AwakeSingleton() override { ++awakenings; }
};

class Scenes : public ::testing::Test {
protected:
    // The builders capture the fixture and run later, at each load, so they write to the journal
    // of the test that is running.
    Scenes() {
        SceneManager::Register(0, "Menu", [this] {
            GameObject::Create("menu-object").AddComponent<Recorder>(journal, "menu");
            GameObject::Create("manager").AddComponent<Manager>();
        });
        SceneManager::Register(1, "Game", [this] { GameObject::Create("game-object").AddComponent<Recorder>(journal, "game"); });
    }
    Journal journal;  // outlives the application, whose teardown still writes to it
    Application app;
};

}  // namespace

TEST_F(Scenes, LoadingBySceneNameReplacesTheObjectsAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    app.Step(0.016f);
    ASSERT_NE(GameObject::Find("menu-object"), nullptr);

    // Asks for the load from inside Update, while the objects to be replaced are still being run.
    class Loader : public Component {
    public:
        void Update() override { SceneManager::LoadScene("Game"); }
    };
    GameObject::Find("menu-object")->AddComponent<Loader>();
    app.Step(0.016f);

    EXPECT_EQ(GameObject::Find("menu-object"), nullptr);
    EXPECT_NE(GameObject::Find("game-object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // Exactly one OnDestroy: the old object is really destroyed, and not twice.
    EXPECT_EQ(CountOf(journal, "menu.OnDestroy"), 1);
}

TEST_F(Scenes, AsyncLoadSwitchesAFrameLaterAndReportsDone) {
    SceneManager::LoadScene(0);
    auto op = SceneManager::LoadSceneAsync("Game");
    EXPECT_FALSE(op->isDone());
    app.Step(0.016f);
    // After the first step the old scene is still in place; the switch comes with the second.
    EXPECT_NE(GameObject::Find("menu-object"), nullptr);
    app.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(Scenes, OneSingletonSurvivesAcrossLoadsAndASecondRemovesItsWholeObject) {
    SceneManager::LoadScene(0);
    // A handle turns null when its object is destroyed, so checking it later proves that this very
    // manager survived.
    Ref<Manager> first(Manager::instance());
    ASSERT_TRUE(first);
    // The game scene makes no manager, so one found after this load can only be the one carried
    // over.
    SceneManager::LoadScene(1);
    SceneManager::LoadScene(0);  // builds a second manager
    // Gives the removal of the surplus manager a frame to take effect before objects are counted.
    app.Step(0.016f);

    EXPECT_TRUE(first);
    EXPECT_EQ(Manager::instance(), first.get());
    EXPECT_EQ(first->awakenings, 1);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);  // the new menu object and the manager
}

// The kept one is returned while it is live and switched on; then the
// next one in creation order is found and kept.
namespace {
class Marker : public Component {};
}  // namespace

TEST(FindKept, KeepsTheFirstFoundAndSeeksAgainOnlyOnceItIsOffOrGone) {
    Application app;
    auto& first = GameObject::Create("first").AddComponent<Marker>();
    auto& second = GameObject::Create("second").AddComponent<Marker>();
    Ref<Marker> kept;
    EXPECT_EQ(FindKeptObjectOfType(kept), &first);

    first.gameObject().SetActive(false);
    EXPECT_EQ(FindKeptObjectOfType(kept), &second);
    first.gameObject().SetActive(true);
    // The first marker is on again and earlier in creation order, but the kept one is still
    // usable, so no new search happens.
    EXPECT_EQ(FindKeptObjectOfType(kept), &second);  // still on: not sought again

    Destroy(second.gameObject());
    app.Step(0.016f);
    // With the kept one gone the search starts over from the oldest, which leads back to the
    // first.
    EXPECT_EQ(FindKeptObjectOfType(kept), &first);
    Destroy(first.gameObject());
    app.Step(0.016f);
    EXPECT_EQ(FindKeptObjectOfType(kept), nullptr);
    // A search that finds nothing also leaves the kept handle empty.
    EXPECT_FALSE(kept);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    SceneManager::LoadScene(0);
    LogCapture logs;
    SceneManager::LoadScene("Nowhere");
    app.Step(0.016f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(logs.Contains("couldn't be loaded"));
}

TEST(Templates, InstantiateBuildsAFreshWiredTreeUnderTheParent) {
    Application app;
    class Holder : public Component {
    public:
        Ref<GameObject> label;
    };
    // The factory receives a root that already exists and only fills it in. It runs for each
    // Instantiate, so the handle it stores points into that copy's own tree.
    Prefab::Register("Panel", [](GameObject& root) {
        // The inner Create runs first and hangs "No_Main" under the root; "Info" then goes below
        // it, giving the path "No_Main/Info" looked up further down.
        GameObject& info = GameObject::Create("Info", &GameObject::Create("No_Main", &root.transform()).transform());
        root.AddComponent<Holder>().label = info;
    });
    GameObject& parent = GameObject::Create("canvas", Vec2{10, 0});
    GameObject& a = Prefab::Instantiate("Panel", &parent.transform());
    GameObject& b = Prefab::Instantiate("Panel", Vec2{3, 4});

    EXPECT_EQ(a.transform().parent(), &parent.transform());
    EXPECT_EQ(a.transform().position(), (Vec2{10, 0}));
    EXPECT_EQ(b.transform().position(), (Vec2{3, 4}));
    Transform* info = a.transform().Find("No_Main/Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(a.GetComponent<Holder>()->label.get(), &info->gameObject());
    // The second copy must refer to its own "Info"; a shared target would mean the wiring was
    // copied and not rebuilt.
    EXPECT_NE(b.GetComponent<Holder>()->label.get(), &info->gameObject());
    // An unknown template name throws, unlike an unknown scene name, which is only logged.
    EXPECT_THROW(Prefab::Instantiate("Missing"), std::out_of_range);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndFloatRangesReachIt) {
    // A fixed seed makes the 2000 draws the same on each run, so the check for the minimum cannot
    // fail by chance now and then.
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer arguments pick the form that leaves out the upper bound: 0, 1 or 2 here. The
        // float call below may return its upper bound as well.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range gives back its bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int first = Random::Range(0, 1000);
    // Seeding again with the same value must restart the sequence from its first draw.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}
