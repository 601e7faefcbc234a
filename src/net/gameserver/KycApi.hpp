/*
 * Pairs five identity-check requests with the records their answers are read into. Each request
 * takes the callback and a kyc_level text and leaves the signing to HttpRequest; each response
 * keeps its payload in data and writes itself out with ToJson(). A field added to a Data struct
 * defined here must also be named in the NK_JSON_RECORD line below it.
 */
#pragma once
// Game-server identity checks (paths kyc/...).
#include <string>

#include "net/gameserver/CatalogueRecords.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/Response.hpp"

namespace NetWork {

class KYCTokenRequest : public HttpRequest {
public:
    KYCTokenRequest(ResultCallback onResult, const std::string& kycLevel);
};

class KYCTokenResponse : public Response {
public:
    struct Data {
        int status = 0;
        std::string token;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(KYCTokenResponse::Data, status, token)
NK_JSON_DERIVED(KYCTokenResponse, Response, data)

class KYCCompleteRequest : public HttpRequest {
public:
    KYCCompleteRequest(ResultCallback onResult, const std::string& kycLevel, int authType);
};

class KYCCompleteResponse : public Response {
public:
    struct Data {
        int status = 0;
        // Kept apart from the status beside it; neither is derived from the other here.
        int kyc_status = 0;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(KYCCompleteResponse::Data, status, kyc_status)
NK_JSON_DERIVED(KYCCompleteResponse, Response, data)

class KYCOptionalInfoRequest : public HttpRequest {
public:
    KYCOptionalInfoRequest(ResultCallback onResult, const std::string& kycLevel);
};

class KYCOptionalInfoResponse : public Response {
public:
    // The same record the order query carries as its optional identity check.
    using Data = KYCOptionalInfoData;
    // Data is only an alias here, so it has no NK_JSON_RECORD line of its own, and a change to the
    // shared record also reaches QueryOrderPayCResponse.
    Data data;
    std::string ToJson() const override;
};
NK_JSON_DERIVED(KYCOptionalInfoResponse, Response, data)

class KYCOptionalGetRewardRequest : public HttpRequest {
public:
    KYCOptionalGetRewardRequest(ResultCallback onResult, const std::string& kycLevel);
};

class KYCOptionalGetRewardResponse : public Response {
public:
    struct Data {
        int status = 0;
        // Starts at 0, so a 0 alone does not tell a missing reward from a record that has not been
        // filled.
        int reward_bonus = 0;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
NK_JSON_DERIVED(KYCOptionalGetRewardResponse, Response, data)

class KYCStatusRequest : public HttpRequest {
public:
    KYCStatusRequest(ResultCallback onResult, const std::string& kycLevel);
};

class KYCStatusResponse : public Response {
public:
    struct Data {
        int status = 0;
        std::string kyc_level;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(KYCStatusResponse::Data, status, kyc_level)
NK_JSON_DERIVED(KYCStatusResponse, Response, data)

}  // namespace NetWork
