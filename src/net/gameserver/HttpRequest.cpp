/*
 * Collects the parameters of one call and renders them as a query, a form, a JSON body or an
 * encrypted JSON body. Each rendering first settles the timestamp with AutoTimestampParam(), then
 * calls GenSignature(), which sorts Params in place and hashes their texts together with the
 * settings' authKey. Parameters and options therefore have to be set before rendering.
 * GenPostEncryptedData() wraps the finished JSON body in a second, outer signature. AnswerText()
 * undoes the compression of an answer.
 */
#include "net/gameserver/HttpRequest.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/Utf8.hpp"
#include "engine/os/OS.hpp"
#include "net/wire/AESUtils.hpp"
#include "framework/DebugLog.hpp"
#include "net/wire/Digest.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "framework/JsonHelper.hpp"
#include "net/wire/KeyCollation.hpp"
#include "net/wire/LocalTimeZone.hpp"
#include "framework/ServerTimeTool.hpp"
#include "framework/FunctionDefine.hpp"

namespace NetWork {

namespace {

// Moves past the inserted text after each hit, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty: it would match at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Sha1Lower(std::string_view text) { return Digest::Hex(Digest::Sha1(AsBytes(text)), false); }

std::time_t NowTime() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

}  // namespace

HttpRequest::HttpRequest(ResultCallback onResult) : OnResult(std::move(onResult)) {}

void HttpRequest::AddParam(std::string key, ParamValue value) { Params.push_back({std::move(key), std::move(value)}); }

void HttpRequest::AddFile(Bytes data) { fileData = std::move(data); }

void HttpRequest::UseEncrypt() {
    isEncrypt = true;
    useRawData = true;
}

void HttpRequest::UseGZipCompress() {
    zip = true;
    // The option travels as a parameter and is signed like the others, so it must be chosen before
    // rendering; the zip flag is what AnswerText() checks later.
    AddParam("gz_compress", 1);
}

void HttpRequest::AddLoginParams(const std::string& distinctId) {
    AddParam("timezone", crackTimezone());
    AddParam("language", crackCommon + engine::OS::SystemLanguage());
    AddParam("distinct_id", distinctId);
}

void HttpRequest::SetNotUpdateTimestamp(int timestamp) {
    updateTimestamp = false;
    AddParam("timestamp", timestamp);
}

// Puts a timestamp in once and refreshes it on later calls only when updateTimestamp is set. By
// default, then, a request that is rendered again carries its first timestamp and, with unchanged
// parameters, the same signature.
void HttpRequest::AutoTimestampParam() {
    auto it = std::find_if(Params.begin(), Params.end(), [](const Param& p) { return p.key == "timestamp"; });
    if (it == Params.end()) {
        AddParam("timestamp", ServerTimeTool::ServerTimeSpanSecondsInt32());
    } else if (updateTimestamp) {
        it->value = ServerTimeTool::ServerTimeSpanSecondsInt32();
    }
}

int HttpRequest::GetParamTimeStamp() const {
    auto it = std::find_if(Params.begin(), Params.end(), [](const Param& p) { return p.key == "timestamp"; });
    if (it != Params.end()) {
        auto value = it->value.ToInt64();
        // The range check comes before the cast: 3000000000 does not fit an int, so it falls
        // through to the server time, as does a value that ToInt64() cannot convert.
        if (value && *value >= INT32_MIN && *value <= INT32_MAX) return static_cast<int>(*value);
    }
    return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

TextParams HttpRequest::TextsOf(const std::vector<Param>& params) {
    TextParams texts;
    texts.reserve(params.size());
    for (const Param& p : params) texts.emplace_back(p.key, p.value.Text());
    return texts;
}

std::string HttpRequest::SignatureSource(TextParams params, bool isGet, std::string_view authKey) {
    // Works on its own copy, so the sort and the "%26" change below leave the caller's list alone.
    // A stable sort keeps entries with equal keys in the order they were added.
    std::stable_sort(params.begin(), params.end(),
                     [](const auto& a, const auto& b) { return KeyCollation::Less(a.first, b.first); });
    std::string source;
    for (std::size_t i = 0; i < params.size(); ++i) {
        auto& [key, value] = params[i];
        // The skip comes before the separator, so a left-out entry leaves no stray "&": a=1,
        // file=x, z=2 with the key K gives "a=1&z=2K".
        if (i > 0 && key == "file") continue;
        if (i > 0) source += '&';
        if (isGet && key.find("picture") != std::string::npos) value = ReplaceAll(std::move(value), "&", "%26");
        source.append(key).append("=").append(value);
    }
    source.append(authKey);
    return source;
}

std::string HttpRequest::SignatureOf(TextParams params, bool isGet, std::string_view authKey) {
    return Sha1Lower(SignatureSource(std::move(params), isGet, authKey));
}

std::string HttpRequest::EncryptSignatureSource(std::string_view encrypted, std::string_view timestamp,
                                                std::string_view authKey) {
    std::string source = "encrypted=";
    source.append(encrypted).append("&timestamp=").append(timestamp).append(authKey);
    return source;
}

std::string HttpRequest::EncryptSignatureOf(std::string_view encrypted, std::string_view timestamp,
                                            std::string_view authKey) {
    return Sha1Lower(EncryptSignatureSource(encrypted, timestamp, authKey));
}

// Params are put in key order first: every rendering lists them in that order.
void HttpRequest::GenSignature() {
    std::stable_sort(Params.begin(), Params.end(),
                     [](const Param& a, const Param& b) { return KeyCollation::Less(a.key, b.key); });
    signature = SignatureSource(TextsOf(Params), isGet, FunctionDefine::Settings().authKey);
    signatured = Sha1Lower(signature);
    if (needLog >= 1) DebugLog::Log(std::string(DebugLog::HttpRequest) + "【Request " + api + "】" + std::string(DebugLog::End));
}

std::string HttpRequest::GenEncryptSignature(const nlohmann::ordered_json& body) {
    const auto& encrypted = body.at("encrypted");
    // A string is taken bare, because dump() would add quotes and change the signed text; an
    // integer timestamp dumps as plain digits.
    std::string encryptedText = encrypted.is_string() ? encrypted.get<std::string>() : encrypted.dump();
    encryptSignature =
        EncryptSignatureSource(encryptedText, body.at("timestamp").dump(), FunctionDefine::Settings().authKey);
    encryptSignatured = Sha1Lower(encryptSignature);
    if (needLog >= 1) DebugLog::Log(std::string(DebugLog::HttpRequest) + "【Request " + api + "】EncryptSignature");
    return encryptSignatured;
}

std::string HttpRequest::Hash(std::string_view text) { return Digest::Hex(Digest::Sha1(AsBytes(text)), true); }

// Every key and value is percent-encoded: a raw "+", "#", space or non-ASCII
// byte would otherwise reach the server as something else than was signed.
// "&" still comes out as "%26", as the server expects.
std::string HttpRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + signatured;
    for (const Param& p : Params) {
        query.append("&").append(FormData::PercentEncode(p.key)).append("=").append(FormData::PercentEncode(p.value.Text()));
    }
    return query;
}

void HttpRequest::LogBodyProblem(std::string_view builder, std::string_view problem) const {
    DebugLog::LogError("HttpRequest " + std::string(builder) + " 错误 api=" + api + " error:" + std::string(problem));
}

void HttpRequest::SetFormFields(FormData& form) {
    AutoTimestampParam();
    for (const Param& p : Params) {
        if (p.key.empty()) {
            LogBodyProblem("SetFormFields", "Key=null");
        } else if (p.value.IsAbsent()) {
            LogBodyProblem("SetFormFields", "Value=null");
        } else {
            form.AddField(p.key, p.value.Text());
        }
    }
    if (fileData) form.AddBinaryData("file", *fileData);
    GenSignature();
    // Added to the form and not through AddParam(), or the next rendering would sign the old
    // signature as well.
    form.AddField(std::string(SignatureName), signatured);
}

// A JSON body can carry only valid UTF-8: the text that is signed must be
// the text the body carries, or no server could check it.
void HttpRequest::SanitizeTexts(std::vector<Param>& params) {
    for (Param& p : params) {
        p.key = engine::utf8::Sanitize(p.key);
        if (const auto* text = std::get_if<std::string>(&p.value.storage())) p.value = engine::utf8::Sanitize(*text);
    }
}

std::string HttpRequest::GenPostJsonData() {
    AutoTimestampParam();
    SanitizeTexts(Params);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const Param& p : Params) {
        if (p.key.empty()) {
            LogBodyProblem("GenPostData", "Key=null");
        } else if (p.value.IsAbsent()) {
            LogBodyProblem("GenPostData", "Value=null");
        } else {
            // Values go in as text, so a charge_id of 7 is sent as "7", the form in which it is
            // signed. Assigning to a key already in the object replaces its value, so keys must be
            // unique for body and signature to agree.
            body[p.key] = p.value.Text();
        }
    }
    GenSignature();
    body[std::string(SignatureName)] = signatured;
    return JsonHelper::Dump(body);
}

Bytes HttpRequest::GenPostByteData() { return ToBytes(GenPostJsonData()); }

// The complete JSON body, inner signature included, is encrypted and then compressed.
// GenPostJsonData() must run first, since it puts in the timestamp that GetParamTimeStamp() reads
// for the outer object. The outer signature comes last: GenEncryptSignature() reads "encrypted"
// and "timestamp" with at(), which throws when one is missing.
Bytes HttpRequest::GenPostEncryptedData() {
    std::string plain = GenPostJsonData();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["encrypted"] = HelperFuncs::ZipCompress(AESUtils::AESEncrypt(FunctionDefine::Settings().messageEncryptKey, plain));
    body["timestamp"] = GetParamTimeStamp();
    body[std::string(SignatureName)] = GenEncryptSignature(body);
    return ToBytes(JsonHelper::Dump(body));
}

std::string HttpRequest::AnswerText(std::string_view body) const {
    // The Base64 alphabet has no "{" and a JSON object cannot do without one, so a plain answer to
    // a zip request still passes through unchanged.
    if (zip && body.find('{') == std::string_view::npos) return HelperFuncs::ZipDecompress(body);
    return std::string(body);
}

const std::string& HttpRequest::Authorization() {
    static const std::string none;
    return none;
}

// Integer division drops the fraction toward zero: -12600 s (-03:30) gives "-3" and -1800 s gives
// "0".
std::string HttpRequest::HourOffsetText(long utcOffsetSeconds) { return std::to_string(utcOffsetSeconds / 3600); }

std::string HttpRequest::DisplayNameCore(std::string_view displayName) {
    std::size_t open = displayName.find('(');
    // The search starts after the "(", so an earlier ")" is not taken. "(UTC+01:00) Berlin" gives
    // "UTC+01:00", "()" gives "", and a name without a complete pair is returned whole.
    std::size_t close = open == std::string_view::npos ? open : displayName.find(')', open + 1);
    if (close == std::string_view::npos) return std::string(displayName);
    return std::string(displayName.substr(open + 1, close - open - 1));
}

const std::string& HttpRequest::Timezone() {
    if (timezoneCache_.empty()) {
        timezoneCache_ = HourOffsetText(LocalTimeZone::UtcOffsetSeconds(NowTime()));
        DebugLog::Orange("本地时区 => UTC：" + timezoneCache_);
    }
    return timezoneCache_;
}

const std::string& HttpRequest::TimezoneOld() {
    // Uses the same cache as Timezone(): whichever of the two fills it first decides the text both
    // return from then on, and a later change of time zone is not noticed.
    if (timezoneCache_.empty()) timezoneCache_ = DisplayNameCore(LocalTimeZone::DisplayName(NowTime()));
    return timezoneCache_;
}

}  // namespace NetWork
