#include "net/paycenter/PayCenterRequest.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <variant>

#include "net/wire/Base64.hpp"
#include "framework/DebugLog.hpp"
#include "net/wire/Digest.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "framework/JsonHelper.hpp"
#include "net/wire/KeyCollation.hpp"
#include "net/wire/LocalTimeZone.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "net/wire/SecureRandom.hpp"
#include "framework/ServerTimeTool.hpp"
#include "framework/FunctionDefine.hpp"

namespace NetWorkPayC {

namespace {

// A JSON value of the parameter's own kind. A float goes out as the double
// its text reads as, so that the number in the body prints as the text that
// was signed.
struct JsonValueOf {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(float v) const {
        // from_chars reads the point whatever the process's locale says (the
        // web view's toolkit sets it from the environment).
        const std::string text = ParamValue(v).Text();
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    nlohmann::ordered_json operator()(const std::string& v) const { return v; }
    template <class T>
    nlohmann::ordered_json operator()(T v) const {
        return v;
    }
};

}  // namespace

PayCenterRequest::PayCenterRequest(ResultCallback onResult) : OnResult(std::move(onResult)) {
    AddParam("nonce", CreateNoncestr());
    AddParam("app_key", FunctionDefine::Settings().payCenterAppKey);
    AddParam("app_user_id", HelperFuncs::GetUserId());
}

// Drawn from the system's cryptographic source: the game's own generator is
// seeded with one of only a thousand values per run, which would make nonces
// repeat across runs. Bytes of 252 and up are redrawn so that every
// character is equally likely.
std::string PayCenterRequest::CreateNoncestr() {
    constexpr unsigned kUsable = 252;  // 7 × 36
    std::string nonce;
    while (nonce.size() < kNonceLength) {
        for (std::uint8_t b : SecureRandom::Generate(kNonceLength)) {
            if (b < kUsable && nonce.size() < kNonceLength) nonce.push_back(nonceChars[b % nonceChars.size()]);
        }
    }
    return nonce;
}

void PayCenterRequest::AddParam(std::string key, ParamValue value) { Params.push_back({std::move(key), std::move(value)}); }

void PayCenterRequest::AutoTimestampParam() {
    auto it = std::find_if(Params.begin(), Params.end(), [](const Param& p) { return p.key == "timestamp"; });
    if (it == Params.end()) {
        AddParam("timestamp", ServerTimeTool::ServerTimeSpanSecondsInt32());
    } else {
        it->value = ServerTimeTool::ServerTimeSpanSecondsInt32();
    }
}

// The source ends in the application secret: it stays in this function and
// never reaches the log.
std::string PayCenterRequest::SignatureOf(NetWork::TextParams params, std::string_view secret) {
    std::stable_sort(params.begin(), params.end(),
                     [](const auto& a, const auto& b) { return KeyCollation::Less(a.first, b.first); });
    std::string source;
    for (const auto& [key, value] : params) {
        source.append(Base64::Encode(AsBytes(key))).append(Base64::Encode(AsBytes(value))).append("&");
    }
    source.append(secret);
    return GetMD5x2(source);
}

// Params are put in key order first: every rendering lists them in that order.
void PayCenterRequest::GenSignature() {
    std::stable_sort(Params.begin(), Params.end(),
                     [](const Param& a, const Param& b) { return KeyCollation::Less(a.key, b.key); });
    signature = SignatureOf(NetWork::HttpRequest::TextsOf(Params), FunctionDefine::Settings().payCenterAppSecret);
    DebugLog::Log(std::string(DebugLog::Deposit) + "【PayCenterRequest " + api + "】" + std::string(DebugLog::End) +
                  " signatured=" + signature);
}

std::string PayCenterRequest::GetMD5x2(std::string_view text) { return Digest::Hex(Digest::Md5(AsBytes(text)), false); }

std::string PayCenterRequest::GetMD5X2(std::string_view text) { return Digest::Hex(Digest::Md5(AsBytes(text)), true); }

std::string PayCenterRequest::Hash(std::string_view text) { return Digest::Hex(Digest::Sha1(AsBytes(text)), true); }

// Keys and values are percent-encoded like the game server's query strings:
// a raw "+", "#" or space would reach the pay center as something else than
// was signed. "&" comes out as "%26".
std::string PayCenterRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + signature;
    for (const Param& p : Params) {
        query.append("&").append(FormData::PercentEncode(p.key)).append("=").append(FormData::PercentEncode(p.value.Text()));
    }
    return query;
}

bool PayCenterRequest::CheckBodyParam(const Param& p, std::string_view builder) const {
    std::string_view problem = p.key.empty() ? "Key=null" : p.value.IsAbsent() ? "Value=null" : "";
    if (problem.empty()) return true;
    DebugLog::LogError("PayCenterRequest " + std::string(builder) + " 错误 api=" + api + " error:" + std::string(problem));
    return false;
}

void PayCenterRequest::SetFormFields(FormData& form) {
    AutoTimestampParam();
    for (const Param& p : Params) {
        if (CheckBodyParam(p, "SetFormFields")) form.AddField(p.key, p.value.Text());
    }
    GenSignature();
    form.AddField(std::string(SignatureName), signature);
}

std::string PayCenterRequest::GenPostJsonData() {
    AutoTimestampParam();
    NetWork::HttpRequest::SanitizeTexts(Params);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const Param& p : Params) {
        if (CheckBodyParam(p, "GenPostData")) body[p.key] = std::visit(JsonValueOf{}, p.value.storage());
    }
    GenSignature();
    body[std::string(SignatureName)] = signature;
    return JsonHelper::Dump(body);
}

Bytes PayCenterRequest::GenPostByteData() { return ToBytes(GenPostJsonData()); }

void PayCenterRequest::Post() { PayCenterManager::Post(shared_from_this()); }

void PayCenterRequest::Get() { PayCenterManager::Get(shared_from_this()); }

const std::string& PayCenterRequest::Authorization() {
    static const std::string none;
    return none;
}

const std::string& PayCenterRequest::Timezone() {
    if (timezoneCache_.empty()) {
        auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        timezoneCache_ = NetWork::HttpRequest::DisplayNameCore(LocalTimeZone::DisplayName(now));
    }
    return timezoneCache_;
}

}  // namespace NetWorkPayC
