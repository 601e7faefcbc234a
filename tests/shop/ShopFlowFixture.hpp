#pragma once
// The shop as a player meets it: the game scene with its shop window, the
// application-wide payment panels and clients, talking real HTTP to the
// local sandbox. Web views are the scripted double unless a test asks for
// the real one. Frames are stepped until what a test waits for happens.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/http/HttpClient.hpp"
#include "engine/os/OS.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/webview/FakeWebView.hpp"
#include "framework/PaymentSettingsLoader.hpp"
#include "framework/ServerTimeTool.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "sandbox/CheckoutPages.hpp"
#include "sandbox/SandboxServer.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "scenes/GameScene.hpp"
#include "shop/Ads.hpp"
#include "shop/CreditCardUI.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/WebViewCanvas.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tutorial.hpp"

namespace shop_test {

constexpr int kUserId = 23456;
constexpr float kFrame = 1.0f / 60.0f;

inline PaymentSettings SandboxSettings() {
    std::filesystem::path file = std::filesystem::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
    return PaymentSettingsLoader::Load(
        SettingsFile::Load(file.parent_path(), file, [](const char*) { return std::optional<std::string>(); }));
}

// Every log line of the run (the sandbox's worker threads included, under a lock).
class LogRecord {
public:
    LogRecord()
        : id_(engine::Log::AddHook([this](const engine::LogLine& line) {
              std::lock_guard lock(mutex_);
              lines_.push_back(line.text);
          })) {}
    ~LogRecord() { engine::Log::RemoveHook(id_); }
    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_;
};

// One run of the game: framework objects and the game scene, headless or in
// a real window. A fixture may end a run without closing anything (the game
// killed) and start another over the same preference store.
class GameRun {
public:
    // The game server's calls carry no nonce: the same call signed in the
    // same second is a replay to the sandbox, so every run signs `nudge`
    // seconds ahead of the device clock.
    GameRun(const PaymentSettings& settings, int nudge, bool developer = false, bool windowed = false) {
        if (windowed) window = std::make_unique<engine::SdlBackend>(app, engine::BackendOptions{});
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
        FrameworkObjects::Create(settings, AdSettings{}, developer);
        ServerTimeTool::Set(ServerTimeTool::ServerTimeSpanSeconds() + nudge);
        engine::SceneManager::LoadScene("Game");
        Frame();
        Frame();
    }
    ~GameRun() {
        engine::HttpClient::Instance().AbortAll();
        engine::HttpClient::Instance().Poll();
    }
    // In the window: its events first, the frame presented after.
    void Frame() {
        if (window) {
            window->Frame(kFrame);
        } else {
            app.Step(kFrame);
        }
    }
    engine::Application app;
    std::unique_ptr<engine::SdlBackend> window;  // goes before the application
};

class ShopFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shared_ = std::make_unique<sandbox::SandboxServer>(SandboxSettings());
        ASSERT_TRUE(shared_->Start());
    }
    static void TearDownTestSuite() { shared_.reset(); }

    ShopFlow() : sandbox(*shared_) {
        engine::Log::SetQuiet(std::getenv("NK_TEST_LOG") == nullptr);
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("USERID", kUserId);
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::OS::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        settings = SandboxSettings();
        settings.payCenterUrl = sandbox.url();
        // Tests of one suite make the same signed calls within the same second.
        sandbox.ClearReplays();
        for (const char* api : kApis) before_[api] = sandbox.RequestCount(api);
    }
    ~ShopFlow() override {
        run.reset();
        engine::OS::Reset();
        engine::Log::SetQuiet(false);
    }

    void Boot(bool isPayCenter) {
        settings.isPayCenter = isPayCenter;
        run = std::make_unique<GameRun>(settings, ++clockNudge_, developer, windowed);
    }
    // The game killed: nothing is closed or confirmed; the store stays.
    void Kill() { run.reset(); }

    engine::Application& app() { return run->app; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // One frame; what the message line shows is kept.
    void Frame() {
        run->Frame();
        MessageHandler* line = MessageHandler::instance.get();
        const std::string now = line ? line->prevText : "";
        if (!now.empty() && now != lastSeen_) messages.push_back(now);
        lastSeen_ = now;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Nothing in flight or waiting to retry, then a few more frames.
    void Settle() {
        RunUntil([] {
            return NetWork::ApiManager::uniqueAPIs.empty() && NetWorkPayC::PayCenterManager::uniqueAPIs.empty();
        });
        Step(90);
    }
    int Sent(const std::string& api) const { return sandbox.RequestCount(api) - before_.at(api); }

    static engine::ui::Button& ButtonAt(engine::Component& root, std::string_view path) {
        engine::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject().GetComponent<engine::ui::Button>();
    }
    static engine::Transform& Root(std::string_view name) { return engine::GameObject::Find(name)->transform(); }

    Ads& Shop() { return *engine::FindObjectsOfType<Ads>().front(); }
    // Opens the shop and taps a pack, as the player does.
    void TapPack(bool crystal, int index) {
        engine::GameObject& hudButton = *engine::GameObject::Find("ShopButton");
        hudButton.GetComponent<engine::ui::Button>()->Press();
        Step();
        std::string path = std::string("Panel/") + (crystal ? "CrystalPacks" : "WoodPacks") + "/Pack" + std::to_string(index);
        Root("ShopWindow").Find(path)->gameObject().GetComponent<engine::ui::Button>()->Press();
        Step();
    }
    void PressPaypal() { ButtonAt(*DepositInfoUI::Instance(), "No_Main/Info/Channels/paypal").Press(); }
    void PressCard() { ButtonAt(*DepositInfoUI::Instance(), "No_Main/Info/Channels/credit_card").Press(); }

    int Wood() const { return CurrencyManager::instance->woods; }
    int Crystals() const { return CurrencyManager::instance->crystals; }
    int Shown(const std::string& text) const { return static_cast<int>(std::count(messages.begin(), messages.end(), text)); }

    // The player's decision on a sandbox's checkout page, as its Pay or
    // Cancel button posts it; returns the end address the page goes to.
    std::string Decide(const std::string& pageUrl, bool pay) {
        const std::string base = pageUrl.substr(0, pageUrl.find('/', pageUrl.find("//") + 2));
        httplib::Client client(base);
        auto result = client.Post(pageUrl.substr(base.size()) + (pay ? "/pay" : "/cancel"));
        EXPECT_TRUE(result && result->status == 303);
        return base + (result ? result->get_header_value("Location") : "");
    }

    static constexpr const char* kApis[] = {"charge/create/", "charge/webview/commit", "payments/paypal",
                                            "payments/credit_card", "client/orders/query"};

    static inline std::unique_ptr<sandbox::SandboxServer> shared_;
    static inline int clockNudge_ = 0;
    sandbox::SandboxServer& sandbox;
    PaymentSettings settings;
    bool developer = false;  // the checkout's developer tools
    bool windowed = false;   // the game in a real window
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    std::unique_ptr<GameRun> run;
    std::map<std::string, int> before_;
    std::string lastSeen_;
};

}  // namespace shop_test
