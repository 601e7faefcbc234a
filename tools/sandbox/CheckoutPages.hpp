#pragma once
// The test checkout that stands in for the payment providers' pages: one page
// per order with Pay and Cancel buttons; each ends on an address that carries
// one of the end markers, which the game's checkout watches for.
#include <array>
#include <string>
#include <string_view>

#include <httplib.h>

#include "sandbox/OrderBook.hpp"

namespace sandbox {

class CheckoutPages {
public:
    static constexpr std::string_view kPaidMarker = "/sandbox/end/paid";
    static constexpr std::string_view kCancelledMarker = "/sandbox/end/cancelled";
    static constexpr std::array<std::string_view, 2> kEndMarkers{kPaidMarker, kCancelledMarker};

    explicit CheckoutPages(OrderBook& orders) : orders_(orders) {}

    void Register(httplib::Server& server);

    // The page address of an order below the sandbox's base address.
    static std::string PagePath(std::string_view orderId);
    static std::string EscapeHtml(std::string_view text);

private:
    void ShowPage(const httplib::Request& req, httplib::Response& res);
    void Decide(const httplib::Request& req, httplib::Response& res, OrderState decision);
    void HelperRan(const httplib::Request& req, httplib::Response& res);
    static void ShowEnd(httplib::Response& res, bool paid);
    static std::string PageText(const Order& order);

    OrderBook& orders_;
};

}  // namespace sandbox
