/*
 * Each struct is followed by an NK_JSON_RECORD line naming its fields for the JSON mapping, so a
 * field added to a struct has to be added to that line as well. The initialisers give the numbers
 * and flags a defined value before any mapping.
 */
#pragma once
// Small records that several game-server answers carry.
#include <string>

#include "framework/JsonRecord.hpp"

namespace NetWork {

struct PopupNotice {
    int id = 0;
    int type = 0;
    int start_time = 0;
    int end_time = 0;
    std::string title;
    std::string describe;
};
NK_JSON_RECORD(PopupNotice, id, type, start_time, end_time, title, describe)

struct Balance {
    double money = 0;
    int chips = 0;
    double bonus = 0;

    // Chips are left out: money 10.5 and bonus 2 give 12.5.
    double Cash() const { return money + bonus; }
    int Diamond() const { return chips; }
};
NK_JSON_RECORD(Balance, money, chips, bonus)

struct KycInfo {
    std::string kyc_level;
    int status = 0;
    int need_kyc = 0;
    std::string token;
    int kyc_source = 0;
    bool is_artificial = false;
};
NK_JSON_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)

struct HttpNotification {
    std::string name;
};
NK_JSON_RECORD(HttpNotification, name)

}  // namespace NetWork
