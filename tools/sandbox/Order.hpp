#pragma once
// One order as both servers keep it, and the names of its states.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/paycenter/PayCenterApi.hpp"

namespace sandbox {

// The order states as the pay center reports them, the game's own enumeration
// (PaySuccess is the only paid state).
using OrderState = NetWorkPayC::QueryOrderState;

std::string_view OrderStateName(OrderState state);
// The state of that number; nothing for a number that is no state.
std::optional<OrderState> OrderStateFrom(int value);

// How created_at and pay_at read, as the order query reports them.
inline constexpr const char* kOrderTimeFormat = "%Y-%m-%d %H:%M:%S";
// The current UTC time in a strftime format.
std::string UtcNowText(const char* format);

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

}  // namespace sandbox
