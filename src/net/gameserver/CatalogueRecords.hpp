#pragma once
// Records that several game-server answers of the API catalogue share.
#include <string>
#include <vector>

#include "framework/JsonRecord.hpp"

namespace NetWork {

struct ChargeChannel {
    std::string name;
    std::string method;
    std::string merchant_id;
};
NK_JSON_RECORD(ChargeChannel, name, method, merchant_id)

struct AdjustData {
    double amount = 0;
    int is_push = 0;
};
NK_JSON_RECORD(AdjustData, amount, is_push)

// One page script: injected into pages whose address contains sub_string.
struct JavaScript {
    std::string sub_string;
    std::string script;
};
NK_JSON_RECORD(JavaScript, sub_string, script)

struct KYCOptionalInfoData {
    std::string token;
    std::string kyc_level;
    int status = 0;
    int need_kyc = 0;
    int reward_bonus = 0;
    int kyc_type = 0;
    int kyc_source = 0;
    bool is_artificial = false;
    int kyc_trigger_source = 0;
    int real_certification = 0;
    int need_certification = 0;
};
NK_JSON_RECORD(KYCOptionalInfoData, token, kyc_level, status, need_kyc, reward_bonus, kyc_type, kyc_source,
               is_artificial, kyc_trigger_source, real_certification, need_certification)

// Address fragments that mark the end of a checkout in the web view.
struct Monitor {
    std::vector<std::string> sub_string;
};
NK_JSON_RECORD(Monitor, sub_string)

// One input the server asks for before a card charge can go on.
struct Field {
    std::string key;
    std::string type;
    std::string title;
    std::string placeholder;
};
NK_JSON_RECORD(Field, key, type, title, placeholder)

}  // namespace NetWork
