/*
 * Turns an HTTP request into a GameServerCall and an envelope into an HTTP answer. Read picks the
 * rendering from the method and content type, gathers the parameters and ends in one signature
 * check common to all renderings. An encrypted body passes two checks: one over the cipher text
 * before decryption, one over the decrypted parameters. Failures are not thrown by these checks
 * but left as a text in `refusal`, with `authentic` still false, for the caller to answer.
 */
#include "sandbox/GameServerWire.hpp"

#include <chrono>

#include "net/wire/AESUtils.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/JsonHelper.hpp"
#include "framework/Response.hpp"
#include "sandbox/WireSignatures.hpp"

namespace sandbox {

namespace {

// Compares only the start, so "application/json; charset=utf-8" is accepted too.
bool IsJson(const httplib::Request& req) {
    return req.get_header_value("Content-Type").starts_with("application/json");
}

// Null unless the text is a JSON object; the game's parser keeps hostile
// texts (huge, deeply nested) away from the JSON library.
nlohmann::json ParseObject(std::string_view text) {
    try {
        nlohmann::json parsed = JsonHelper::Parse(text);
        // Arrays, numbers and strings are valid JSON but fall through to null like a parse error,
        // so callers need a single test.
        if (parsed.is_object()) return parsed;
    } catch (const std::exception&) {
    }
    return nullptr;
}

int NowSeconds() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

// Looks at the call's own parameters, the decrypted ones for an encrypted body. A call refused
// before its parameters were read has none, so its refusal goes out as plain JSON.
bool GameServerCall::WantsCompressedAnswer() const {
    const std::string* gz = params.Find("gz_compress");
    return gz && *gz == "1";
}

GameServerCall GameServerWire::Read(const httplib::Request& req, const PaymentSettings& settings) {
    GameServerCall call;
    if (req.method == "GET") {
        call.kind = WireKind::Query;
        call.params = WireParams::FromFields(req);
    } else if (IsJson(req)) {
        ReadJsonBody(req, settings, call);
        // Stops here because the parameters are still empty: CheckSignature would replace the real
        // reason with "the call is not signed".
        if (!call.refusal.empty()) return call;
    } else {
        call.kind = req.is_multipart_form_data() ? WireKind::Multipart : WireKind::Form;
        call.params = WireParams::FromFields(req);
    }
    CheckSignature(call, settings);
    return call;
}

void GameServerWire::ReadJsonBody(const httplib::Request& req, const PaymentSettings& settings, GameServerCall& call) {
    nlohmann::json body = ParseObject(req.body);
    if (body.is_null()) {
        call.kind = WireKind::Json;
        call.refusal = "the body is not a JSON object";
        return;
    }
    // The presence of the key decides, whatever its value; Decrypt then checks the types.
    if (!body.contains("encrypted")) {
        call.kind = WireKind::Json;
        call.params = WireParams::FromJsonObject(body);
        return;
    }
    call.kind = WireKind::EncryptedJson;
    Decrypt(body, settings, call);
}

// The outer signature is checked before anything is decrypted, so that an
// unauthenticated body never reaches the cipher.
void GameServerWire::Decrypt(const nlohmann::json& body, const PaymentSettings& settings, GameServerCall& call) {
    const auto& encrypted = body.at("encrypted");
    if (!encrypted.is_string() || !body.contains("timestamp") || !body.contains("signature") ||
        !body.at("signature").is_string()) {
        call.refusal = "the encrypted body lacks encrypted, timestamp or signature";
        return;
    }
    // Signs the text exactly as received, still compressed and encrypted. The timestamp may be a
    // JSON number or a string, since it is turned into text first.
    std::string expected = NetWork::HttpRequest::EncryptSignatureOf(
        encrypted.get<std::string>(), WireParams::JsonValueText(body.at("timestamp")), settings.authKey);
    if (!WireSignatures::Matches(expected, body.at("signature").get<std::string>())) {
        call.refusal = "signature check failed";
        return;
    }
    // Undoes the sender's steps in reverse: decompress first, then decrypt the resulting bytes.
    std::string cipherText = HelperFuncs::ZipDecompress(encrypted.get<std::string>());
    std::string plain = AESUtils::AESDecrypt(settings.messageEncryptKey, AsBytes(cipherText));
    nlohmann::json inner = ParseObject(plain);
    if (inner.is_null()) {
        call.refusal = "the encrypted body does not decrypt to a JSON object";
        return;
    }
    // The outer timestamp and signature are dropped here. The inner object must bring its own
    // pair, which CheckSignature verifies next and which the replay check later uses.
    call.params = WireParams::FromJsonObject(inner);
}

void GameServerWire::CheckSignature(GameServerCall& call, const PaymentSettings& settings) {
    // Take removes the signature from the parameters, as the expected value is computed over the
    // remaining entries; leaving it in would make the signature cover itself.
    std::optional<std::string> signature = call.params.Take("signature");
    if (!signature) {
        call.refusal = "the call is not signed";
        return;
    }
    // Callers dereference the timestamp of an authentic call without a test, so this must come
    // before `authentic` is set.
    if (!call.params.Find("timestamp")) {
        call.refusal = "the call has no timestamp";
        return;
    }
    // The flag tells SignatureOf whether the parameters came as a query string; the other
    // renderings pass false.
    std::string expected =
        NetWork::HttpRequest::SignatureOf(call.params.entries(), call.kind == WireKind::Query, settings.authKey);
    if (!WireSignatures::Matches(expected, *signature)) {
        call.refusal = "signature check failed";
        return;
    }
    call.signature = *signature;
    call.authentic = true;
}

nlohmann::json GameServerWire::Refusal(int code, const std::string& message, const std::string& error) {
    NetWork::Response envelope(code, error);
    envelope.message = message;
    return nlohmann::json(envelope);
}

void GameServerWire::Answer(httplib::Response& res, const GameServerCall& call, nlohmann::json envelope) {
    // Stamped before the dump, so the time is part of the text that is sent, compressed or not.
    envelope["time"] = NowSeconds();
    std::string text = JsonHelper::Dump(envelope);
    if (call.WantsCompressedAnswer()) {
        res.set_content(HelperFuncs::ZipCompress(text), "text/plain");
    } else {
        res.set_content(text, "application/json");
    }
}

}  // namespace sandbox
