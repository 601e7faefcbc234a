/*
 * Keeps two JSON lists in the preference store: the orders still open and the keys of those
 * already credited. Each change reads a list, edits the copy and writes it back whole. An order
 * enters through Open and leaves through Close or MarkCredited, and the credited list is what
 * stops it from being opened or credited again.
 */
#include "shop/ChargeLedger.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.hpp"
#include "framework/JsonHelper.hpp"

namespace {

using OpenOrder = ChargeLedger::OpenOrder;

// A damaged or foreign value reads as an empty list rather than stopping the game.
nlohmann::json ReadList(const char* key) {
    try {
        nlohmann::json list = JsonHelper::Parse(engine::Prefs::GetString(key, "[]"));
        if (list.is_array()) return list;
    } catch (const std::exception&) {
    }
    return nlohmann::json::array();
}

void WriteList(const char* key, const nlohmann::json& list) { engine::Prefs::SetString(key, JsonHelper::Dump(list)); }

// The server is part of the key because two servers may hand out the same id: "payc:1001" and
// "bs:1001" are different orders.
std::string KeyOf(const std::string& server, const std::string& order) { return server + ":" + order; }

bool SameOrder(const nlohmann::json& entry, const std::string& server, const std::string& order) {
    return entry.is_object() && entry.value("server", "") == server && entry.value("order", "") == order;
}

void EraseOpen(nlohmann::json& list, const std::string& server, const std::string& order) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const nlohmann::json& e) { return SameOrder(e, server, order); }),
               list.end());
}

}  // namespace

void ChargeLedger::Open(const OpenOrder& order) {
    // An order without an id could never be asked about, and a credited one must not come back as
    // open.
    if (order.order.empty() || IsCredited(order.server, order.order)) return;
    nlohmann::json list = ReadList(kOpenOrdersKey);
    // Removing the old entry first keeps one entry per order, so Open can be called again with
    // newer details.
    EraseOpen(list, order.server, order.order);
    list.push_back({{"server", order.server},
                    {"order", order.order},
                    {"deposite_type", order.deposite_type},
                    {"commodity", nlohmann::json(order.commodity)}});
    WriteList(kOpenOrdersKey, list);
}

void ChargeLedger::Close(const std::string& server, const std::string& order) {
    nlohmann::json list = ReadList(kOpenOrdersKey);
    EraseOpen(list, server, order);
    WriteList(kOpenOrdersKey, list);
}

bool ChargeLedger::IsCredited(const std::string& server, const std::string& order) {
    const nlohmann::json credited = ReadList(kCreditedOrdersKey);
    return std::find(credited.begin(), credited.end(), KeyOf(server, order)) != credited.end();
}

bool ChargeLedger::MarkCredited(const std::string& server, const std::string& order) {
    // This check makes a repeated "paid" answer harmless: the second call returns false, and the
    // caller must then not credit.
    if (order.empty() || IsCredited(server, order)) return false;
    // Must begin before both writes, so that the credited key and the removal from the open list
    // are stored together. Apart, a stop between them could leave an order both credited and open.
    engine::PrefsTransaction transaction;
    nlohmann::json credited = ReadList(kCreditedOrdersKey);
    credited.push_back(KeyOf(server, order));
    WriteList(kCreditedOrdersKey, credited);
    Close(server, order);
    // Nothing is credited unless the record of it is kept: the order then
    // stays open and is asked about again at the next start.
    return transaction.Commit();
}

std::vector<OpenOrder> ChargeLedger::OpenOrders() {
    std::vector<OpenOrder> orders;
    for (const nlohmann::json& entry : ReadList(kOpenOrdersKey)) {
        // The try sits inside the loop, so one damaged entry is skipped and the rest are still
        // returned. Server, order and commodity are required; a missing deposite_type reads as
        // empty.
        try {
            OpenOrder order;
            order.server = entry.at("server").get<std::string>();
            order.order = entry.at("order").get<std::string>();
            order.deposite_type = entry.value("deposite_type", "");
            from_json(entry.at("commodity"), order.commodity);
            orders.push_back(std::move(order));
        } catch (const std::exception&) {
        }
    }
    return orders;
}
