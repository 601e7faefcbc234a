#pragma once
// The orders both servers know of, in memory for the life of the sandbox.
// The checkout pages, the card outcomes and the tests change their states;
// the commit and the order query report them. Safe to use from the server's
// worker threads and a test thread at once.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/paycenter/PayCenterApi.hpp"

namespace sandbox {

// The order states as the pay center reports them, the game's own enumeration
// (PaySuccess is the only paid state).
using OrderState = NetWorkPayC::QueryOrderState;

std::string_view OrderStateName(OrderState state);

// Which server created the order: the game server's orders are confirmed by
// the web-view commit, the pay center's by the order query.
enum class OrderOrigin { GameServer, PayCenter };

struct Order {
    // The server's reference: the game server's order_id or the pay center's order_no.
    std::string id;
    OrderOrigin origin = OrderOrigin::PayCenter;
    // The game's own order id (pay center only).
    std::string app_order_id;
    std::string channel;
    // The next step the launch answered ("webview", "browser", "complete",
    // "wait_form"); a repeated launch of the same order answers it again.
    std::string step;
    int charge_id = 0;
    // Money as text with two decimals, as the order query reports it; empty
    // when the game server does not know the price.
    std::string amount;
    std::string currency;
    std::int64_t user_id = 0;
    OrderState state = OrderState::Creat;
    std::string created_at;
    std::string pay_at;
    // What the confirmations brought along, for the tests.
    std::string end_url;
    std::optional<int> pay_status;
    int helperRuns = 0;
};

class OrderBook {
public:
    // Assigns the reference ("<channel>_<serial>" for the game server,
    // "PC<serial>" for the pay center) and the creation time.
    Order Create(Order draft);
    std::optional<Order> Find(std::string_view id) const;
    // The pay center's order of one user for one of the game's order ids.
    std::optional<Order> FindByAppOrderId(std::int64_t userId, std::string_view appOrderId) const;
    std::vector<Order> All() const;

    // Moves an order that is still open (Creat or Paying) to a final state;
    // false for an unknown or already settled order.
    bool Settle(std::string_view id, OrderState state);
    // Sets any state, settled or not (tests); false for an unknown order.
    bool SetState(std::string_view id, OrderState state);
    bool RecordConfirmation(std::string_view id, std::optional<int> payStatus, std::string endUrl);
    bool RecordHelperRun(std::string_view id);

    static bool IsOpen(OrderState state) { return state == OrderState::Creat || state == OrderState::Paying; }

private:
    Order* Locate(std::string_view id);
    void Stamp(Order& order, OrderState state);

    mutable std::mutex mutex_;
    std::vector<Order> orders_;
    int nextSerial_ = 100001;
};

}  // namespace sandbox
