#pragma once
// The preference-store record that keeps money from being credited twice or
// lost. An order is written down as open before its checkout or query
// starts, so that one left open by a closed or killed game is asked about at
// the next start; a paid order is credited once, under its server and order
// id, and then never again whatever answer repeats it.
#include <optional>
#include <string>
#include <vector>

#include "framework/ChargeMallResponse.hpp"

class ChargeLedger {
public:
    // Which server confirms the order.
    static constexpr const char* kPayCenter = "payc";
    static constexpr const char* kGameServer = "bs";

    static constexpr const char* kOpenOrdersKey = "OPEN_ORDERS";
    static constexpr const char* kCreditedOrdersKey = "CREDITED_ORDERS";

    struct OpenOrder {
        std::string server;  // kPayCenter or kGameServer
        std::string order;   // the pay center's order number or the game server's order id
        std::string deposite_type;
        NetWork::ChargeMallResponse::Commodity commodity;
    };

    static void Open(const OpenOrder& order);
    // Forgets an open order that was answered without a payment.
    static void Close(const std::string& server, const std::string& order);
    // True the first time for a paid order (it is then closed and recorded
    // as credited, in one write); false when it was credited before or the
    // record could not be written.
    static bool MarkCredited(const std::string& server, const std::string& order);
    static bool IsCredited(const std::string& server, const std::string& order);
    static std::vector<OpenOrder> OpenOrders();
};
