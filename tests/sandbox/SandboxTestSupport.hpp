/*
 * Gives the sandbox tests a running server, a client and the requests they send to it. The
 * fixture's constructor loads the settings, starts the server and copies its settings into the
 * game's component, so both sides sign with the same keys. A test then builds a request, passes it
 * to Send, which renders it as its flags ask, and reads the answer with Map or Json. Press plays
 * the browser's part on a checkout page.
 */
#pragma once
// A sandbox on a free loopback port with the repository's sandbox settings,
// the game's settings component holding the same values (so that the game's
// own request classes sign the calls), and plain cpp-httplib clients.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "net/wire/FormData.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/JsonHelper.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "net/gameserver/RequestRenderer.hpp"
#include "sandbox/SandboxServer.hpp"
#include "framework/FunctionDefine.hpp"
#include "framework/PaymentSettingsLoader.hpp"

namespace sandbox_test {

inline PaymentSettings SandboxSettings() {
    std::filesystem::path file = std::filesystem::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
    // The lookup passed here answers each name with nothing, so it adds no value of its own.
    return PaymentSettingsLoader::Load(
        SettingsFile::Load(file.parent_path(), file, [](const char*) { return std::optional<std::string>(); }));
}

inline nlohmann::json Json(const httplib::Result& result) {
    EXPECT_TRUE(result) << "no answer";
    if (!result) return nullptr;
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(result->body, nullptr, false);
}

// A pay-center answer mapped into its record.
template <class T>
T Map(const httplib::Result& answer) {
    // The check does not stop the test: without an answer an empty text is mapped, so the caller
    // still gets a record to look at.
    EXPECT_TRUE(answer) << "no answer";
    return NetWorkPayC::PayCenterResponse::ToObject<T>(answer ? answer->body : "");
}

class SandboxFixture : public ::testing::Test {
protected:
    static constexpr int kUserId = 23456;

    SandboxFixture() : server(SandboxSettings()) {
        // Preferences live in memory, so a run neither reads nor changes the user's own. The user
        // id must be stored before requests are built, as they take it from there.
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("USERID", kUserId);
        auto& settings = engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
        // The cast assigns just the payment part of the component and leaves the rest of it as
        // created.
        static_cast<PaymentSettings&>(settings) = server.settings();
        EXPECT_TRUE(server.Start());
        client = std::make_unique<httplib::Client>(server.url());
        // The query strings arrive already rendered and signed; encoding them again could change
        // the text the signature was made for.
        client->set_url_encode(false);
        client->set_read_timeout(10);
    }

    // Sends a game-server request the way the game renders it.
    httplib::Result Send(NetWork::HttpRequest& request) {
        NetWork::WireRequest wire = NetWork::RequestRenderer::Render(request, server.url() + "/api");
        std::string path = wire.url.substr(server.url().size());
        if (wire.method == engine::HttpMethod::Get) return client->Get(path);
        const std::string* type = wire.Header("Content-Type");
        return client->Post(path, ToText(wire.body), type ? *type : "");
    }

    // Sends a pay-center request the way the game renders it.
    httplib::Result Send(NetWorkPayC::PayCenterRequest& request) {
        std::string path = "/api/v1/" + request.api;
        // `isGet` is looked at first, so it wins when `useRawData` is set too.
        if (request.isGet) return client->Get(path + "?" + request.GenGetParams());
        if (request.useRawData) return client->Post(path, request.GenPostJsonData(), "application/json");
        FormData form;
        request.SetFormFields(form);
        FormData::Encoded encoded = form.Encode();
        return client->Post(path, ToText(encoded.body), encoded.contentType);
    }

    // A PayPal launch with the parameters the deposit panel adds.
    std::unique_ptr<NetWorkPayC::LaunchPaypalRequest> Paypal(const std::string& appOrderId) {
        auto request = std::make_unique<NetWorkPayC::LaunchPaypalRequest>(nullptr);
        AddOrder(*request, appOrderId);
        return request;
    }

    static void AddOrder(NetWorkPayC::PayCenterRequest& request, const std::string& appOrderId) {
        request.AddParam("app_order_id", appOrderId);
        request.AddParam("amount", 4.99);
        request.AddParam("callback_url", "https://");
        request.AddParam("currency", "USD");
    }

    httplib::Result QueryOrder(const std::string& orderNo, std::int64_t userId = kUserId) {
        NetWorkPayC::QueryOrderRequest request(orderNo, nullptr);
        request.isGet = true;
        request.AddParam("pay_status", 1);
        // The request brings its own app_user_id, so that value is overwritten rather than added a
        // second time, and before Send signs it.
        for (auto& param : request.Params) {
            if (param.key == "app_user_id") param.value = userId;
        }
        return Send(request);
    }

    // Presses a button of a checkout page; the address the browser lands on.
    std::string Press(const std::string& pageUrl, const std::string& button) {
        const std::string path = pageUrl.substr(pageUrl.find('/', pageUrl.find("//") + 2));
        auto page = client->Get(path);
        EXPECT_TRUE(page && page->status == 200);
        EXPECT_NE(page->body.find("id=\"" + button + "\""), std::string::npos) << "no " << button << " button";
        auto pressed = client->Post(path + "/" + button);
        EXPECT_TRUE(pressed && pressed->status == 303);
        if (!pressed) return {};
        // The client does not follow redirects by default, so the 303 can be checked and its
        // target fetched by hand. The target is a bare path, so the page's host is put in front of
        // it for the result.
        std::string landing = pressed->get_header_value("Location");
        auto landed = client->Get(landing);
        EXPECT_TRUE(landed && landed->status == 200);
        return pageUrl.substr(0, pageUrl.size() - path.size()) + landing;
    }

    // Members are destroyed in reverse order: the client goes first, then the server, and the
    // application last.
    engine::Application app;
    sandbox::SandboxServer server;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace sandbox_test
