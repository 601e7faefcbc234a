#pragma once
// The game server's side of its wire: reading a signed call in any of its
// renderings (query string, form, multipart form, JSON body, encrypted JSON
// body) and writing the answer envelope, compressed when the call asks.
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "sandbox/WireParams.hpp"
#include "framework/PaymentSettings.hpp"

namespace sandbox {

struct GameServerCall {
    WireKind kind = WireKind::Query;
    // Without "signature"; the decrypted parameters of an encrypted body.
    WireParams params;
    bool authentic = false;
    // Why the call is refused; empty when it is authentic.
    std::string refusal;
    std::string signature;  // of an authentic call

    bool WantsCompressedAnswer() const;
};

class GameServerWire {
public:
    static GameServerCall Read(const httplib::Request& req, const PaymentSettings& settings);

    // An envelope record (NetWork::Response or a derived record, as JSON)
    // stamped with the server time.
    static void Answer(httplib::Response& res, const GameServerCall& call, nlohmann::json envelope);
    // The envelope of a refusal: the code and its error text, no data.
    static nlohmann::json Refusal(int code, const std::string& message, const std::string& error);

private:
    static void ReadJsonBody(const httplib::Request& req, const PaymentSettings& settings, GameServerCall& call);
    static void Decrypt(const nlohmann::json& body, const PaymentSettings& settings, GameServerCall& call);
    static void CheckSignature(GameServerCall& call, const PaymentSettings& settings);
};

}  // namespace sandbox
