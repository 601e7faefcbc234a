#pragma once
// One outgoing pay-center call: its API path, its parameters (every call
// carries a nonce, the application key and the local user id, and a fresh
// time stamp at every render) and the renderings the pay center accepts
// (query string, form, typed JSON body), each signed with MD5 over the
// Base64 of the sorted keys and values salted with the application secret.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "net/wire/Bytes.hpp"
#include "net/wire/FormData.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "net/wire/ParamValue.hpp"
#include "framework/CallbackDef.hpp"

namespace NetWorkPayC {

using Param = NetWork::Param;

class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
public:
    // Receives the answer's JSON text; map it with PayCenterResponse::ToObject.
    using ResultCallback = std::function<void(const std::string& json)>;

    // The overlay key of a pay-center request: assigning a name stores it
    // with "PayC_" in front, apart from the game server's keys.
    class WaitName {
    public:
        static constexpr std::string_view Prefix = "PayC_";
        WaitName& operator=(std::string_view name) {
            value_ = std::string(Prefix).append(name);
            return *this;
        }
        const std::string& str() const { return value_; }
        bool empty() const { return value_.empty(); }

    private:
        std::string value_;
    };

    static constexpr std::string_view SignatureName = "signature";
    static constexpr std::string_view nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int defTimeOut = 30;
    static constexpr std::size_t kNonceLength = 16;

    explicit PayCenterRequest(ResultCallback onResult);
    virtual ~PayCenterRequest() = default;
    PayCenterRequest(const PayCenterRequest&) = delete;
    PayCenterRequest& operator=(const PayCenterRequest&) = delete;

    ResultCallback OnResult;
    std::string api;
    bool isGet = false;
    std::string postContentType;
    bool useRawData = false;
    float delayRe = 0;
    int repeat = 1;
    float repeatSpace = 0;
    int failType = 0;
    std::string failDesc = "Fail";
    CallbackDef::OnCallBackParams0 OnFailedOK;
    std::vector<Param> Params;
    std::string signature;
    bool needToken = true;
    int timeout = defTimeOut;
    bool isUnique = true;
    WaitName waitName;
    engine::Ref<engine::Transform> waitParent;
    engine::Ref<engine::Transform> waitParentEx;
    std::string waitDesc;

    static std::string CreateNoncestr();
    void AddParam(std::string key, ParamValue value);
    void AutoTimestampParam();
    void GenSignature();
    // MD5 as 32 lower-case / upper-case hex digits; SHA-1 as 40 upper-case.
    static std::string GetMD5x2(std::string_view text);
    // Published beside the lower-case digest; the pay center's signature uses that one.
    static std::string GetMD5X2(std::string_view text);
    static std::string Hash(std::string_view text);

    // The rule the pay center checks, shared with the local sandbox: MD5 over
    // Base64(key) Base64(value) "&" for every pair in key order, followed by
    // the application secret; 32 lower-case hex digits.
    static std::string SignatureOf(NetWork::TextParams params, std::string_view secret);

    std::string GenGetParams();
    void SetFormFields(FormData& form);
    std::string GenPostJsonData();
    Bytes GenPostByteData();

    void Post();
    void Get();

    // Neither is sent by the pay-center protocol.
    static const std::string& Authorization();
    static const std::string& Timezone();

private:
    // False (with the error line) for a parameter that cannot go into a body.
    bool CheckBodyParam(const Param& p, std::string_view builder) const;

    static inline std::string timezoneCache_;
};

}  // namespace NetWorkPayC
