#pragma once
// One outgoing game-server call: its API path, its parameters and options,
// and the renderings the server accepts (query string, form, JSON body,
// encrypted JSON body), each signed with SHA-1 over the sorted parameters and
// the signature key. The keys come from FunctionDefine's settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "net/wire/Bytes.hpp"
#include "net/wire/FormData.hpp"
#include "net/wire/ParamValue.hpp"
#include "framework/Response.hpp"
#include "framework/CallbackDef.hpp"

namespace NetWork {

struct Param {
    std::string key;
    ParamValue value;
};

// Keys with the texts of their values, as a server receives them.
using TextParams = std::vector<std::pair<std::string, std::string>>;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using ResultCallback = std::function<void(const std::shared_ptr<Response>&)>;

    static constexpr std::string_view SignatureName = "signature";
    static constexpr int defTimeOut = 15;
    static constexpr int userLoginTimeOut = 30;
    // Prefix of the language parameter.
    static inline std::string crackCommon;

    explicit HttpRequest(ResultCallback onResult);
    virtual ~HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    ResultCallback OnResult;
    std::string api;
    bool isGet = false;
    std::string postContentType;
    bool useRawData = false;
    float delayReq = 0;
    int repeat = 1;
    float repeatSpace = 1.0f;
    bool CallOnceWhenError = false;
    int failType = 0;
    std::string failDesc = "fail";
    CallbackDef::OnCallBackParams0 OnFailedOK;
    int needLog = 2;
    std::vector<Param> Params;
    std::optional<Bytes> fileData;
    // The last signature source; it ends in the signature key, so it is kept
    // for inspection only and never logged.
    std::string signature;
    std::string signatured;
    std::string encryptSignature;
    std::string encryptSignatured;
    bool needToken = true;
    int timeout = defTimeOut;
    bool isUnique = true;
    bool doWithNoToken = true;
    std::string waitName;
    engine::Ref<engine::Transform> waitParent;
    engine::Ref<engine::Transform> waitParentEx;
    std::string waitDesc;
    bool updateTimestamp = false;
    bool zip = false;
    bool isEncrypt = false;
    std::int64_t UserId = 0;

    void AddParam(std::string key, ParamValue value);
    void AddFile(Bytes data);
    void UseEncrypt();
    void UseGZipCompress();
    void AddLoginParams(const std::string& distinctId);
    void SetNotUpdateTimestamp(int timestamp);

    void AutoTimestampParam();
    int GetParamTimeStamp() const;
    void GenSignature();
    std::string GenEncryptSignature(const nlohmann::ordered_json& body);
    // SHA-1 of the UTF-8 bytes, 40 upper-case hex digits.
    static std::string Hash(std::string_view text);

    // The rules the game server checks, shared with the local sandbox, which
    // has only the received texts. SHA-1 over "k=v&k=v..." in key order
    // ("file" is left out except in first place; in a GET, "&" in the values
    // of keys containing "picture" is written "%26") followed by the key; 40
    // lower-case hex digits.
    static std::string SignatureOf(TextParams params, bool isGet, std::string_view authKey);
    // An encrypted body's: SHA-1 of "encrypted=E&timestamp=T" followed by the key.
    static std::string EncryptSignatureOf(std::string_view encrypted, std::string_view timestamp,
                                          std::string_view authKey);
    static TextParams TextsOf(const std::vector<Param>& params);
    // Every key and text value with malformed UTF-8 replaced (U+FFFD), as a
    // JSON body will carry it.
    static void SanitizeTexts(std::vector<Param>& params);

    std::string GenGetParams();
    void SetFormFields(FormData& form);
    std::string GenPostJsonData();
    Bytes GenPostByteData();
    // The body of an encrypted call: {"encrypted", "timestamp", "signature"}.
    Bytes GenPostEncryptedData();

    // The JSON text of an answer body: a request with `zip` set accepts the
    // Base64 of a zlib stream, told apart by the absence of "{"; "" when that
    // does not expand (logged).
    std::string AnswerText(std::string_view body) const;

    // Hand the request to the game-server client (ApiManager::Post / Get).
    void Post();
    void Get();

    static const std::string& Authorization();
    static const std::string& Timezone();
    // The older zone text, published for servers that still ask for it.
    static const std::string& TimezoneOld();
    static const std::string& crackTimezone() { return Timezone(); }
    // Whole hours of a UTC offset as decimal text: 19800 s (+05:30) gives "5".
    static std::string HourOffsetText(long utcOffsetSeconds);
    // The text in the first parentheses of a zone's display name, or all of it.
    static std::string DisplayNameCore(std::string_view displayName);

private:
    // The sources end in the key: they stay out of every log.
    static std::string SignatureSource(TextParams params, bool isGet, std::string_view authKey);
    static std::string EncryptSignatureSource(std::string_view encrypted, std::string_view timestamp,
                                              std::string_view authKey);
    void LogBodyProblem(std::string_view builder, std::string_view problem) const;

    static inline std::string timezoneCache_;
};

}  // namespace NetWork
