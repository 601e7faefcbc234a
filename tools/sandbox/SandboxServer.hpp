#pragma once
// The local game server and pay center in one HTTP server on 127.0.0.1, for
// play in test mode and for the clients' integration tests. Both check every
// call against the same payment settings the game reads; the orders, the
// calls seen and the scripted faults can be inspected and set from tests.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sandbox/CheckoutPages.hpp"
#include "sandbox/FaultPlan.hpp"
#include "sandbox/GameServerApi.hpp"
#include "sandbox/OrderBook.hpp"
#include "sandbox/PayCenterApi.hpp"
#include "sandbox/RequestJournal.hpp"
#include "sandbox/SandboxContext.hpp"
#include "framework/PaymentSettings.hpp"

namespace httplib {
class Server;
}

namespace sandbox {

class SandboxServer {
public:
    // Worker threads: held calls (Fault::NeverAnswer) and kept-alive
    // connections must not starve the rest.
    // Connections queue for them without a limit.
    static constexpr int kWorkerThreads = 128;
    // A client loses its worker when it has not sent its whole request
    // within kRequestTime, or falls silent for a second within it, or does
    // not take the answer in; so a crowd of slow or trickling clients cannot
    // hold a valid call past the game's 15 s time-out.
    static constexpr std::chrono::milliseconds kRequestTime{2000};
    static constexpr int kReadTimeoutSeconds = 1;
    static constexpr int kWriteTimeoutSeconds = 5;

    explicit SandboxServer(PaymentSettings settings);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // Keeps the orders in the folder's order file (made if missing), taking
    // those of an earlier run; before Start. Without it, or when the folder
    // cannot be made (one line), the orders live as long as the server.
    // False (one line) when another sandbox keeps its orders there: this one
    // must not start, or the two would write over each other's orders.
    [[nodiscard]] bool KeepOrdersIn(const std::filesystem::path& folder);

    // Listens on 127.0.0.1:port, or on a free port for 0; false when the
    // port is taken or the server already runs.
    bool Start(int port = 0);
    // Releases held calls, stops listening and waits for the workers.
    void Stop();
    bool running() const { return server_ != nullptr; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT": the base address for the payment settings.
    const std::string& url() const { return context_.baseUrl; }
    const PaymentSettings& settings() const { return context_.settings; }

    std::vector<Order> Orders() const { return context_.orders.All(); }
    std::optional<Order> FindOrder(std::string_view id) const { return context_.orders.Find(id); }
    std::optional<Order> FindOrderByAppOrderId(std::int64_t userId, std::string_view appOrderId) const {
        return context_.orders.FindByAppOrderId(userId, appOrderId);
    }
    bool SetOrderState(std::string_view id, OrderState state) { return context_.orders.SetState(id, state); }

    std::optional<SeenRequest> LastRequest(std::string_view api) const { return context_.journal.Last(api); }
    std::optional<SeenRequest> LastRequest() const { return context_.journal.Last(); }
    int RequestCount(std::string_view api) const { return context_.journal.Count(api); }

    // api as the clients name it: "charge/create/", "charge/webview/commit",
    // "payments/paypal", "payments/credit_card", "client/orders/query".
    void InjectFault(std::string api, Fault fault, int times = 1) {
        context_.faults.Inject(std::move(api), fault, times);
    }
    void ClearFaults() { context_.faults.Clear(); }
    // Forgets the time stamps, nonces and signatures already served, so the
    // same call made again within the window is taken as new.
    void ClearReplays() { context_.replays.Clear(); }

private:
    void Route(httplib::Server& server);

    SandboxContext context_;
    GameServerApi gameServer_{context_};
    PayCenterApi payCenter_{context_};
    CheckoutPages pages_{context_.orders};
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
};

}  // namespace sandbox
