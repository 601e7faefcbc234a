/*
 * Tests the settings component through its static accessors, its charge callbacks and its start-up
 * work, and then the values a commodity derives from its fields. The fixture tests run inside a
 * live application and attach the component to a game object, because its effects show up in other
 * places: the current instance, the listeners, the log, the permission backend and the server
 * clock. The commodity test needs none of that and works on a plain value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/os/OS.hpp"
#include "framework/ServerTimeTool.hpp"
#include "framework/FunctionDefine.hpp"

namespace {

using Commodity = NetWork::ChargeMallResponse::Commodity;

class FunctionDefineTest : public ::testing::Test {
protected:
    // The permission backend may hold references to a test's local variables, so it must not stay
    // installed for the next test.
    ~FunctionDefineTest() override { engine::OS::Reset(); }
    engine::Application app;
};

TEST_F(FunctionDefineTest, ASecondInstanceRemovesItselfAndTheFirstKeepsItsState) {
    auto& first = engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
    first.authKey = "first";
    int credited = 0;
    first.chargeSuccessCallBackParams1.AddListener([&](const Commodity&) { ++credited; });
    app.Step(0.016f);

    // A later scene brings its own copy along, configured as scenes do.
    engine::SceneManager::Register(1, "Game", [] {
        engine::GameObject::Create("settings again").AddComponent<FunctionDefine>().authKey = "second";
    });
    engine::SceneManager::LoadScene("Game");
    // This frame lets the second copy arrive and remove itself before the checks.
    app.Step(0.016f);

    EXPECT_EQ(FunctionDefine::Instance(), &first);
    EXPECT_EQ(FunctionDefine::Settings().authKey, "first");
    EXPECT_EQ(engine::GameObject::Find("settings again"), nullptr);
    // The listener was added before the scene change, so a credit here shows that the surviving
    // component kept its subscribers as well as its fields.
    FunctionDefine::Instance()->OnChargeSucc(Commodity{});
    EXPECT_EQ(credited, 1);
}

TEST_F(FunctionDefineTest, SettingsAreEmptyWithoutAnInstance) {
    EXPECT_EQ(FunctionDefine::Instance(), nullptr);
    // Settings can be read even while Instance is null, and then gives empty values.
    EXPECT_EQ(FunctionDefine::Settings().authKey, "");
}

TEST_F(FunctionDefineTest, StartUpAsksForMissingPermissionsAndSeedsTheClock) {
    std::vector<std::string> asked;
    // The first function says which permissions are already granted, the second records requests.
    // Network state counts as granted, so only the phone state may be asked for.
    engine::OS::SetPermissionBackend({[](const std::string& name) { return name.ends_with("NETWORK_STATE"); },
                                      [&](const std::string& name, engine::OS::PermissionCallback) { asked.push_back(name); }});
    // The value is static and may hold what an earlier test left. No frame is stepped below, so
    // adding the component must itself do the seeding.
    ServerTimeTool::serverTimeSpanSeconds = 0;
    engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
    EXPECT_EQ(asked, std::vector<std::string>{"android.permission.READ_PHONE_STATE"});
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), static_cast<double>(now), 2.0);
}

TEST_F(FunctionDefineTest, ChargeFailureLogsAndRaisesWhateverTheCode) {
    auto& fd = engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
    std::vector<int> failed;
    int id = fd.chargeFailCallBackParams1.AddListener([&](const Commodity& c) { failed.push_back(c.id); });
    Commodity pack;
    pack.id = 42;
    engine::LogCapture log;
    // Code 0 and code 500, with the last flag both ways, must each log and raise the event once.
    fd.OnChargeFailed(pack, 0, "", false);
    fd.OnChargeFailed(pack, 500, "server down", true);
    EXPECT_EQ(failed, (std::vector<int>{42, 42}));
    EXPECT_EQ(log.Count("OnChargeFailed commondity id = 42"), 2);

    fd.chargeFailCallBackParams1.RemoveListener(id);
    // Removing the same id twice must do no harm.
    fd.chargeFailCallBackParams1.RemoveListener(id);
    fd.OnChargeFailed(pack, 0, "", false);
    fd.OnChargeSucc(pack);
    EXPECT_EQ(failed.size(), 2u) << "no subscriber: nothing happens";
}

TEST(Commodity, DerivedValuesComeFromTheExtraItems) {
    Commodity c;
    EXPECT_DOUBLE_EQ(c.RewardCash(), 0);
    EXPECT_DOUBLE_EQ(c.RewardDiamond(), 0);
    EXPECT_DOUBLE_EQ(c.StartTime(), 0);
    EXPECT_EQ(c.PackId(), 0);
    EXPECT_EQ(c.CardNum(), 0);
    EXPECT_FALSE(c.IsFirstBuy());
    c.first_buy = 0;
    EXPECT_FALSE(c.IsFirstBuy());
    c.first_buy = 1;
    EXPECT_TRUE(c.IsFirstBuy());

    // Each entry tests one conversion: -7.9 becomes -7, 1e20 is held at 2147483647, and key "2"
    // feeds the diamond reward while cash stays 0.
    c.extra_items = {{"2", 500}, {"pack_id", -7.9}, {"card_number", 1e20}, {"start_time", 1700000000}};
    EXPECT_DOUBLE_EQ(c.RewardDiamond(), 500);
    EXPECT_DOUBLE_EQ(c.RewardCash(), 0);
    EXPECT_EQ(c.PackId(), -7) << "truncated toward zero";
    EXPECT_EQ(c.CardNum(), INT32_MAX) << "saturates instead of wrapping";
    EXPECT_DOUBLE_EQ(c.StartTime(), 1700000000);
    EXPECT_EQ(c.UseChannelRecommend(), 0);
    // The result is a yes-or-no flag, so 3 gives 1.
    c.extra_recommend = 3;
    EXPECT_EQ(c.UseChannelRecommend(), 1);
}

}  // namespace
