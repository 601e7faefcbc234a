/*
 * Checks which long-lived objects FrameworkObjects::Create leaves behind, once with payment and ad
 * settings and once with neither. Each test opens in-memory preferences, makes an application and
 * loads an empty scene before calling Create, then steps frames before it counts objects or reads
 * the log.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "framework/FunctionDefine.hpp"
#include "shop/WaittingUI.hpp"

TEST(FrameworkObjects, ExistOnceWithTheirSettingsAcrossSceneLoads) {
    engine::Prefs::OpenInMemory();
    engine::Application app;
    engine::SceneManager::Register(0, "A", [] {});
    engine::SceneManager::Register(1, "B", [] {});
    engine::SceneManager::LoadScene(0);

    PaymentSettings payment;
    payment.payCenterUrl = "https://pay.example.test";
    payment.authKey = "configured-key";
    AdSettings ads;
    ads.rewarded_ID = "unit/rewarded";
    FrameworkObjects::Create(payment, ads);
    FrameworkObjects::Create(payment, ads);  // a second start-up must not double them
    app.Step(1.0f / 60);
    // Leaves the scene in which the objects were created. An object that died with scene A would
    // be counted 0 times below and a doubled one twice, so a count of 1 rules out both.
    engine::SceneManager::LoadScene(1);
    app.Step(1.0f / 60);

    EXPECT_EQ(engine::FindObjectsOfType<FunctionDefine>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<WaittingUI>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<NetWork::ApiManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<NetWorkPayC::PayCenterManager>().size(), 1u);
    // Asserted rather than expected, because the instance is dereferenced further down.
    ASSERT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(FunctionDefine::Settings().authKey, "configured-key");
    EXPECT_EQ(FunctionDefine::Settings().payCenterUrl, "https://pay.example.test");
    EXPECT_EQ(AdManager::instance()->rewarded_ID, "unit/rewarded");
}

// A desktop game with no server and no ad units: no ads manager, and of the
// start-up only two lines, each naming what is off and how to turn it on.
TEST(FrameworkObjects, WithoutAdSettingsOrAServerOneLineEachSaysWhatIsOff) {
    engine::Prefs::OpenInMemory();
    engine::Application app;
    engine::SceneManager::Register(0, "A", [] {});
    engine::SceneManager::LoadScene(0);
    // Capturing begins after the scene load, so the count of two lines covers only Create and the
    // three frames after it.
    engine::LogCapture log;

    FrameworkObjects::Create(PaymentSettings{}, std::nullopt);
    app.RunFrames(3, 1.0f / 60);

    EXPECT_EQ(engine::FindObjectsOfType<NetWork::ApiManager>().size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<AdManager>().empty());
    EXPECT_EQ(AdManager::instance(), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    // Running without ads or a shop is a normal setup, so neither line may be a warning or an
    // error.
    for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    EXPECT_TRUE(log.Contains("Advertisements are off: start with --ads"));
    EXPECT_TRUE(log.Contains("The online shop is off: no server address is configured (set payCenterUrl"));
}
