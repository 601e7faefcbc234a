#pragma once
// The two server clients as the game runs them — settings component, waiting
// overlay, game-server and pay-center clients — talking real HTTP to the
// local sandbox on 127.0.0.1, which checks every call against the same
// settings. Frames are stepped by the test until what it waits for happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/http/HttpClient.hpp"
#include "engine/os/OS.hpp"
#include "engine/prefs/Prefs.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "sandbox/SandboxServer.hpp"
#include "framework/FunctionDefine.hpp"
#include "shop/WaittingUI.hpp"

namespace net_test {

constexpr int kUserId = 23456;

// The log lines written on the loop thread, where both clients run. The
// sandbox logs from its worker threads; those lines are left out, so the
// record is never written by two threads at once.
class LoopLog {
public:
    LoopLog()
        : loop_(std::this_thread::get_id()), id_(engine::Log::AddHook([this](const engine::LogLine& line) {
              if (std::this_thread::get_id() == loop_) lines_.push_back(line);
          })) {}
    ~LoopLog() { engine::Log::RemoveHook(id_); }
    LoopLog(const LoopLog&) = delete;
    LoopLog& operator=(const LoopLog&) = delete;

    const std::vector<engine::LogLine>& lines() const { return lines_; }
    int Count(std::string_view fragment) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const engine::LogLine& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    // The first line holding the fragment; nullptr when there is none.
    const engine::LogLine* Find(std::string_view fragment) const {
        for (const auto& l : lines_)
            if (l.text.find(fragment) != std::string::npos) return &l;
        return nullptr;
    }
    void Clear() { lines_.clear(); }

private:
    std::thread::id loop_;
    std::vector<engine::LogLine> lines_;
    int id_;
};

inline PaymentSettings SandboxSettings() {
    PaymentSettings s;
    s.payCenterAppKey = "nightkeep-test-app";
    // 32 bytes: also the AES key of the card helper scripts.
    s.payCenterAppSecret = "pc-secret-0123456789abcdef012345";
    s.authKey = "gs-auth-key-7f3a";
    s.messageEncryptKey = "0123456789abcdef";
    s.isOpenMessageEncrypt = true;
    s.buildCode = "test-build";
    return s;
}

// A bare server for what the sandbox does not serve: it answers the
// game-server path "game/start" with code 1128 and the pay-center launch of
// PayPal with a success, each telling in its text which of the default
// headers it received.
class HeaderEchoServer {
public:
    HeaderEchoServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server_.set_keep_alive_timeout(1);
        server_.Post("/api/game/start", [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json answer = {{"code", 1128}, {"message", Heard(req)}};
            res.set_content(answer.dump(), "application/json");
        });
        server_.Post("/api/v1/payments/paypal", [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json answer = {{"info", Heard(req)}, {"status", 1}};
            res.set_content(answer.dump(), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HeaderEchoServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // "EngineVer|AppVer|AppPlatform" as received, "-" for a missing one.
    static std::string Heard(const httplib::Request& req) {
        std::string heard;
        for (const char* name : {"EngineVer", "AppVer", "AppPlatform"}) {
            if (!heard.empty()) heard += "|";
            heard += req.has_header(name) ? req.get_header_value(name) : "-";
        }
        return heard;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The API paths the sandbox serves.
constexpr const char* kSandboxApis[] = {"charge/create/", "charge/webview/commit", "payments/paypal",
                                        "payments/credit_card", "client/orders/query"};

class ClientFixture : public ::testing::Test {
protected:
    // One sandbox serves a whole suite: stopping it waits for the client's
    // kept-alive connections to time out, which would cost every test a second.
    static void SetUpTestSuite() {
        shared_ = std::make_unique<sandbox::SandboxServer>(SandboxSettings());
        ASSERT_TRUE(shared_->Start());
    }
    static void TearDownTestSuite() { shared_.reset(); }

    ClientFixture() : sandbox(*shared_) {
        engine::Log::SetQuiet(true);
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("USERID", kUserId);
        sandbox.ClearFaults();
        // Tests of one suite make the same signed calls within the same second.
        sandbox.ClearReplays();
        for (const char* api : kSandboxApis) sentBefore_[api] = sandbox.RequestCount(api);
        engine::Prefab::Register(std::string(WaittingUI::kDefaultCellTemplate), WaittingUI::BuildDefaultCell);
    }

    // Whatever a test did, no secret reached the log.
    ~ClientFixture() override {
        const PaymentSettings secrets = SandboxSettings();
        for (const auto& line : log.lines()) {
            for (const std::string* secret : {&secrets.payCenterAppSecret, &secrets.authKey, &secrets.messageEncryptKey}) {
                EXPECT_EQ(line.text.find(*secret), std::string::npos) << line.text;
            }
        }
        engine::HttpClient::Instance().AbortAll();
        engine::HttpClient::Instance().Poll();
        engine::Log::SetQuiet(false);
    }

    // Calls of one API path the sandbox has received during this test.
    int Sent(const std::string& api) const { return sandbox.RequestCount(api) - sentBefore_.at(api); }

    // The framework's components, as the scene builds them, against a base
    // address (the sandbox unless a test points elsewhere); one frame runs
    // their first-frame set-up.
    void Boot(const std::string& base) {
        settings = &engine::GameObject::Create("FunctionDefine").AddComponent<FunctionDefine>();
        static_cast<PaymentSettings&>(*settings) = SandboxSettings();
        settings->payCenterUrl = base;
        overlay = &engine::GameObject::Create("WaittingUI").AddComponent<WaittingUI>();
        engine::GameObject::Create("ApiManager").AddComponent<NetWork::ApiManager>();
        engine::GameObject::Create("PayCenterManager").AddComponent<NetWorkPayC::PayCenterManager>();
        app.Step(kFrame);
    }
    void Boot() { Boot(sandbox.url()); }

    // Steps frames (game time 1/60 s each) until done() or a real-time limit.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets the clients go quiet: nothing in flight or waiting to retry.
    void Settle() {
        RunUntil([] { return NetWork::ApiManager::uniqueAPIs.empty() && NetWorkPayC::PayCenterManager::uniqueAPIs.empty(); });
        app.RunFrames(3, kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;

    engine::Application app;
    LoopLog log;
    static inline std::unique_ptr<sandbox::SandboxServer> shared_;
    sandbox::SandboxServer& sandbox;
    FunctionDefine* settings = nullptr;
    WaittingUI* overlay = nullptr;

private:
    std::map<std::string, int> sentBefore_;
};

}  // namespace net_test
