// What the screen tells a player of a first game: the castle's health, the
// tips of the tutorial, the losses and attacks of the night and the wave to
// come, through the real game scene.
#include "GameSceneFixture.hpp"

#include "buildings/Building.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "world/CastleHealthBar.hpp"
#include "world/MessageHandler.hpp"
#include "world/TutorialTips.hpp"

namespace {
using scene_test::kFrame;

class FirstGame : public scene_test::GameSceneFixture {
protected:
    static CastleHealthBar& Bar() { return *engine::FindObjectsOfType<CastleHealthBar>().front(); }
    static std::string Figure() { return Bar().figure->text; }
    static float Fill() { return Bar().fill->fillAmount; }
};

TEST_F(FirstGame, TheCastleBarFollowsDamageAndTheDawnRepairAndTurnsUrgentBelowAThird) {
    Load();
    app.Step(kFrame);
    EXPECT_EQ(Figure(), CastleHealthBar::kNoCastleText);
    Building& castle = *BuildWithThePointer(Kind::CASTLE, 19, 12);
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 500 / 500");
    EXPECT_FLOAT_EQ(Fill(), 1);

    struct Step {
        float damage;
        const char* figure;
        float fill;
        bool urgent;
    };
    const Step steps[] = {
        {100, "Castle 400 / 500", 0.8f, false},
        {233, "Castle 167 / 500", 0.334f, false},  // one third is 166.7
        {0.5f, "Castle 167 / 500", 0.333f, true},  // part of a point still shows as one
        {100, "Castle 67 / 500", 0.133f, true},
    };
    for (const Step& s : steps) {
        castle.TakeDamage(s.damage);
        app.Step(kFrame);
        EXPECT_EQ(Figure(), s.figure);
        EXPECT_NEAR(Fill(), s.fill, 0.001f) << s.figure;
        EXPECT_EQ(Bar().urgent(), s.urgent) << s.figure;
    }
    EXPECT_NE(Bar().fill->color.g, CastleHealthBar::kCalmFill.g) << "urgent red";

    castle.Heal(60);  // a dawn repair of 60 %: 66.5 + 300
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 367 / 500");
    EXPECT_FALSE(Bar().urgent());
    EXPECT_EQ(Bar().fill->color, CastleHealthBar::kCalmFill);

    castle.TakeDamage(1000);
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 0 / 500");
    EXPECT_EQ(Fill(), 0);
}

// Each line once, when it first matters, and only in the game the tutorial
// runs in.
TEST_F(FirstGame, TheTutorialTellsOfTowersEssencesAndTheGreatHallWhenEachFirstMatters) {
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
    Load();
    TutorialTips& tips = *engine::FindObjectsOfType<TutorialTips>().front();
    Tutorial::instance->OnClickMoveTutorial();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    DayNightManager& clock = *DayNightManager::instance;
    auto tipShown = [&] { return tips.panel->activeSelf() ? tips.text->text : std::string(); };
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), "");

    clock.time = DayNightManager::kDuskStart + 1;
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::kTowersTip);

    EnemySpawner::instance->destroyedEnemies = 1;
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::kEssencesTip);

    money->AddWood(1000);
    money->AddCrystal(1000);
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::kGreatHallTip);
    for (auto tip : {TutorialTips::Tip::Towers, TutorialTips::Tip::Essences, TutorialTips::Tip::GreatHall})
        EXPECT_TRUE(tips.WasShown(tip));
}

TEST_F(FirstGame, ALaterGameHasNoTips) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    DayNightManager::instance->time = DayNightManager::kDuskStart + 1;
    money->AddWood(1000);
    money->AddCrystal(1000);
    app.Step(kFrame);
    EXPECT_FALSE(engine::GameObject::Find("TutorialPanels")->transform().Find("TipTutorial")->gameObject().activeSelf());
}

}  // namespace
