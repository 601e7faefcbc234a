// Feeds arbitrary bytes to the game-server answer handling: the parser of
// every registered path (and an unregistered one), the compressed-answer
// expansion in front of it, and the records' derived values. Any crash,
// sanitizer report or broken invariant is a finding.
//
// The first byte picks the path and whether the rest is taken as a
// compressed answer; the rest is the answer body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "net/gameserver/ApiCatalogue.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "net/gameserver/PaymentApi.hpp"
#include "net/gameserver/ResponseParser.hpp"

namespace {

const std::vector<std::string>& Paths() {
    static const std::vector<std::string> paths = [] {
        engine::Log::SetQuiet(true);
        NetWork::ApiCatalogue::RegisterParsers();
        std::vector<std::string> all;
        for (const auto& entry : NetWork::ResponseParser::responseParsers) all.push_back(entry.first);
        all.push_back("not/registered");
        return all;
    }();
    return paths;
}

void TouchDerivedValues(NetWork::Response& r) {
    (void)r.TimeSpan();
    (void)r.HasPopupNotice();
    if (auto* credit = r.As<NetWork::ChargeCreateCreditResponse>()) {
        (void)credit->data.ChannelName();
        (void)credit->data.ErrorEx();
        (void)credit->data.WaitForm();
    }
    if (auto* order = r.As<NetWork::CraeteOrderPayCResponse>()) (void)order->data.GetExtraParamJson();
    if (auto* mall = r.As<NetWork::ChargeMallResponse>()) {
        for (const auto& c : mall->data.list) (void)(c.PackId() + c.CardNum() + c.RewardDiamond() + c.IsFirstBuy());
    }
    if (auto* channels = r.As<NetWork::ChargeChannelPayCResponse>()) (void)channels->ToChargeChannels();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& paths = Paths();
    const std::string& api = paths[data[0] % paths.size()];
    std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    static NetWork::HttpRequest plain(nullptr);
    static NetWork::HttpRequest zipped(nullptr);
    zipped.zip = true;
    std::string text = (data[0] & 0x80 ? zipped : plain).AnswerText(body);

    auto record = NetWork::ResponseParser::ToObjectEx(api, text);
    if (!record) __builtin_trap();
    TouchDerivedValues(*record);

    // What was read must be writable and read back the same way.
    if (record->code != NetWork::HttpRespCode::SerializeFail) {
        auto again = NetWork::ResponseParser::ToObjectEx(api, record->ToJson());
        if (!again || again->code != record->code || again->ToJson() != record->ToJson()) __builtin_trap();
    }
    return 0;
}
