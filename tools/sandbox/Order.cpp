/*
 * Turns order states into display names and stored numbers back into states, and formats the
 * current UTC time.
 */
#include "sandbox/Order.hpp"

#include <ctime>

namespace sandbox {

std::string_view OrderStateName(OrderState state) {
    switch (state) {
        case OrderState::Creat: return "created";
        case OrderState::Paying: return "awaiting payment";
        case OrderState::PayFailed: return "refused";
        case OrderState::PaySuccess: return "paid";
        case OrderState::PayBacking: return "being refunded";
        case OrderState::PayBacked: return "refunded";
        case OrderState::PayCancel: return "cancelled";
    }
    // Reached only by a value outside the enumeration.
    return "created";
}

// A new state must join this list, or OrderFile will refuse files that hold it.
std::optional<OrderState> OrderStateFrom(int value) {
    for (OrderState state : {OrderState::Creat, OrderState::Paying, OrderState::PayFailed, OrderState::PaySuccess,
                             OrderState::PayBacking, OrderState::PayBacked, OrderState::PayCancel}) {
        if (static_cast<int>(state) == value) return state;
    }
    return std::nullopt;
}

std::string UtcNowText(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Room for 31 characters and the terminator; kOrderTimeFormat needs 19.
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace sandbox
