/*
 * Keeps the orders in a vector guarded by one mutex and hands out copies, so a caller's order does
 * not follow later changes. Changes go back in by id through the methods that take the lock, find
 * the order and alter it in place. Lookups scan from the oldest order on.
 */
#include "sandbox/OrderBook.hpp"

#include <chrono>
#include <ctime>

namespace sandbox {

namespace {

std::string UtcNowText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

// There is no default case; a value outside the enumeration falls to the last return.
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
    return "created";
}

Order OrderBook::Create(Order draft) {
    std::lock_guard lock(mutex_);
    int serial = nextSerial_++;
    // Both origins draw on one serial, so the numbers do not repeat between them: a first "paypal"
    // order is "paypal_100001" and a pay center order after it "PC100002".
    draft.id = draft.origin == OrderOrigin::GameServer ? draft.channel + "_" + std::to_string(serial)
                                                       : "PC" + std::to_string(serial);
    draft.created_at = UtcNowText();
    // An order may be born paid, as with a card that pays at once; it does not pass through Stamp.
    if (draft.state == OrderState::PaySuccess) draft.pay_at = draft.created_at;
    orders_.push_back(draft);
    return draft;
}

// The caller must hold mutex_ and drop the pointer before releasing it: a push_back in Create may
// move the orders.
Order* OrderBook::Locate(std::string_view id) {
    for (Order& order : orders_) {
        if (order.id == id) return &order;
    }
    return nullptr;
}

std::optional<Order> OrderBook::Find(std::string_view id) const {
    std::lock_guard lock(mutex_);
    for (const Order& order : orders_) {
        if (order.id == id) return order;
    }
    return std::nullopt;
}

std::optional<Order> OrderBook::FindByAppOrderId(std::int64_t userId, std::string_view appOrderId) const {
    std::lock_guard lock(mutex_);
    for (const Order& order : orders_) {
        if (order.origin == OrderOrigin::PayCenter && order.user_id == userId && order.app_order_id == appOrderId) {
            return order;
        }
    }
    return std::nullopt;
}

std::vector<Order> OrderBook::All() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

// Called with mutex_ held. Leaving PaySuccess keeps pay_at, so a refunded order still shows when
// it was paid.
void OrderBook::Stamp(Order& order, OrderState state) {
    order.state = state;
    if (state == OrderState::PaySuccess) order.pay_at = UtcNowText();
}

// Test and change happen under one lock, so when two calls compete to settle an order, the first
// wins and the other gets false.
bool OrderBook::Settle(std::string_view id, OrderState state) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order || !IsOpen(order->state)) return false;
    Stamp(*order, state);
    return true;
}

bool OrderBook::SetState(std::string_view id, OrderState state) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    Stamp(*order, state);
    return true;
}

bool OrderBook::RecordConfirmation(std::string_view id, std::optional<int> payStatus, std::string endUrl) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    // Overwritten each time, even with nothing, whereas an empty end address leaves the stored one
    // in place.
    order->pay_status = payStatus;
    if (!endUrl.empty()) order->end_url = std::move(endUrl);
    return true;
}

bool OrderBook::RecordHelperRun(std::string_view id) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    ++order->helperRuns;
    return true;
}

}  // namespace sandbox
