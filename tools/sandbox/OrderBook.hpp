#pragma once
// The orders both servers know of: in memory, and kept in an order file when
// the sandbox has a data folder (KeepIn). The checkout pages, the card
// outcomes and the tests change their states; the commit and the order query
// report them. Safe to use from the server's worker threads and a test
// thread at once.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/Order.hpp"
#include "sandbox/OrderFile.hpp"

namespace sandbox {

class OrderBook {
public:
    static constexpr int kFirstSerial = 100001;

    // Takes the orders kept in the folder's order file, and keeps every
    // change there from now on. Before the first call is served.
    // False when the folder cannot be taken (see OrderFile::Lock): the
    // orders then stay in memory.
    bool KeepIn(const std::filesystem::path& folder);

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
    // Writes the orders to the order file, if there is one; under the lock.
    void Keep();

    mutable std::mutex mutex_;
    std::vector<Order> orders_;
    int nextSerial_ = kFirstSerial;
    std::optional<OrderFile> file_;
};

}  // namespace sandbox
