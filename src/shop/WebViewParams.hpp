#pragma once
// The parameters of one in-app checkout: which payment, the page, the end
// markers that tell its end from the page address, and the page scripts the
// pay center supplies for particular pages.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/gameserver/CatalogueRecords.hpp"
#include "shop/DepositChargeData.hpp"

struct WebViewParams {
    std::string deposite_type;
    std::int32_t charge_id = 0;
    std::string order_id;
    std::string order_no;
    std::string channel;
    std::string url;
    std::string currency;
    std::vector<std::string> sub_string;
    std::vector<NetWork::JavaScript> javascripts;

    // The checkout of a pay-center order placed for a charge: the order, the
    // page and its end markers, with the charge's own id, order id and currency.
    static WebViewParams PayCenterCheckout(const DepositChargeData& charge, const std::string& orderNo,
                                           const std::string& url, const NetWork::Monitor& monitor,
                                           const std::string& depositType);

    // Decodes every page script from Base64 to text.
    void DeBase64JS();
    // True when the non-empty address contains one of the end markers.
    bool CheckChargeEnd(std::string_view _target) const;
    // The script of the first page script whose fragment occurs in the
    // address; "" when none does.
    std::string CheckEvaluateJavaScript(std::string_view _target) const;
    // The listing of the page scripts for the desktop test panel.
    std::string JavaScriptsToString() const;
    std::string Currency() const { return currency.empty() ? "USD" : currency; }
    std::string ChannelName();
};
