#pragma once
// The answer of "charge/mall" and the product record it carries: one
// purchasable pack, which the shop also builds itself and which the payment
// screens and the charge events pass along.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/Response.hpp"

namespace NetWork {

class ChargeMallResponse : public Response {
public:
    struct Commodity {
        int id = 0;
        std::string type;
        double amount = 0;
        std::map<std::string, double> extra_items;
        int posision = 0;
        std::optional<int> first_buy;
        int extra_recommend = 0;

        bool IsFirstBuy() const { return first_buy.has_value() && *first_buy > 0; }
        int UseChannelRecommend() const { return extra_recommend > 0 ? 1 : 0; }
        double RewardCash() const { return Item("1"); }
        double RewardDiamond() const { return Item("2"); }
        double StartTime() const { return Item("start_time"); }
        int PackId() const;
        int CardNum() const;

    private:
        double Item(const std::string& key) const;
    };

    struct Config {
        std::string diamond;
    };

    struct Data {
        std::vector<Commodity> list;
        Config config;
        std::vector<Commodity> season_card_list;
    };

    Data data;

    std::string ToJson() const override;
};

NK_JSON_RECORD(ChargeMallResponse::Commodity, id, type, amount, extra_items, posision, first_buy, extra_recommend)
NK_JSON_RECORD(ChargeMallResponse::Config, diamond)
NK_JSON_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
NK_JSON_DERIVED(ChargeMallResponse, Response, data)

}  // namespace NetWork
