/*
 * Keeps the orders in one vector behind one mutex and gives callers copies, never references. Each
 * public method that reads or changes orders takes the lock, and a change is written out through
 * Keep before the lock is released. Locate, Stamp and Keep rely on the caller's lock; taking it
 * again there would deadlock, as std::mutex is not recursive.
 */
#include "sandbox/OrderBook.hpp"

namespace sandbox {

bool OrderBook::KeepIn(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    file_.emplace(folder);
    // The lock comes before Load, so that no other sandbox is using the file while it is read or
    // moved aside.
    if (!file_->Lock()) {
        file_.reset();
        return false;
    }
    bool usable = true;
    if (std::optional<OrderFile::Contents> kept = file_->Load(usable)) {
        orders_ = std::move(kept->orders);
        nextSerial_ = kept->nextSerial;
    }
    // A file that could neither be read nor moved aside must not be overwritten by the next Keep.
    // Dropping file_ also gives up the folder's lock; the orders stay in memory and the answer is
    // still true.
    if (!usable) file_.reset();
    return true;
}

// Rewrites the whole file at each change. A failed write does not undo the change in memory.
void OrderBook::Keep() {
    if (file_) file_->Save({orders_, nextSerial_});
}

Order OrderBook::Create(Order draft) {
    std::lock_guard lock(mutex_);
    // An edited order file may hold a serial ahead of its next one.
    do {
        // Both origins share one counter: a game server order of channel "paypal" may become
        // "paypal_100001" and the next pay center order "PC100002".
        int serial = nextSerial_++;
        draft.id = draft.origin == OrderOrigin::GameServer ? draft.channel + "_" + std::to_string(serial)
                                                           : "PC" + std::to_string(serial);
    } while (Locate(draft.id));
    draft.created_at = UtcNowText(kOrderTimeFormat);
    if (draft.state == OrderState::PaySuccess) draft.pay_at = draft.created_at;
    orders_.push_back(draft);
    Keep();
    return draft;
}

// The pointer leads into the vector: use it only under the lock and before the next push_back.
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

// pay_at survives later states, so a refunded order still shows when it was paid.
void OrderBook::Stamp(Order& order, OrderState state) {
    order.state = state;
    if (state == OrderState::PaySuccess) order.pay_at = UtcNowText(kOrderTimeFormat);
}

bool OrderBook::Settle(std::string_view id, OrderState state) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    // The first decision wins: a cancel that arrives after the payment changes nothing and gets
    // false.
    if (!order || !IsOpen(order->state)) return false;
    Stamp(*order, state);
    Keep();
    return true;
}

bool OrderBook::SetState(std::string_view id, OrderState state) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    Stamp(*order, state);
    Keep();
    return true;
}

bool OrderBook::RecordConfirmation(std::string_view id, std::optional<int> payStatus, std::string endUrl) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    order->pay_status = payStatus;
    // An empty address keeps the earlier one, whereas pay_status is replaced even by nothing.
    if (!endUrl.empty()) order->end_url = std::move(endUrl);
    Keep();
    return true;
}

bool OrderBook::RecordHelperRun(std::string_view id) {
    std::lock_guard lock(mutex_);
    Order* order = Locate(id);
    if (!order) return false;
    ++order->helperRuns;
    Keep();
    return true;
}

}  // namespace sandbox
