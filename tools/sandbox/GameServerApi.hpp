#pragma once
// The game server's calls the game sends: "charge/create/" + method (a
// PayPal charge whose checkout page opens in the web view) and
// "charge/webview/commit" (the checkout's confirmation).
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "sandbox/GameServerWire.hpp"
#include "sandbox/SandboxContext.hpp"

namespace sandbox {

class GameServerApi {
public:
    static constexpr std::string_view kCreatePath = "charge/create/";
    static constexpr std::string_view kCommitPath = "charge/webview/commit";

    explicit GameServerApi(SandboxContext& context) : context_(context) {}

    void Register(httplib::Server& server);

private:
    using Handler = nlohmann::json (GameServerApi::*)(const GameServerCall& call);

    void Serve(const httplib::Request& req, httplib::Response& res, const std::string& api, Handler handler);
    nlohmann::json ChargeCreate(const GameServerCall& call);
    nlohmann::json WebviewCommit(const GameServerCall& call);

    // The order a commit is about: its order_id, or the order named by the
    // end address when the checkout sent no id.
    static std::string CommittedOrderId(const GameServerCall& call);

    SandboxContext& context_;
};

}  // namespace sandbox
