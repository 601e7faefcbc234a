/*
 * Fills in the identity-check requests and turns their answers back into JSON text. Every
 * constructor passes the callback to HttpRequest, sets the api path and adds kyc_level as given;
 * nothing is sent until the request is handed on with Post() or Get().
 */
#include "net/gameserver/KycApi.hpp"

namespace NetWork {

KYCTokenRequest::KYCTokenRequest(ResultCallback onResult, const std::string& kycLevel) : HttpRequest(std::move(onResult)) {
    api = "kyc/token";
    AddParam("kyc_level", kycLevel);
}

std::string KYCTokenResponse::ToJson() const { return JsonHelper::ToJson(*this); }

KYCCompleteRequest::KYCCompleteRequest(ResultCallback onResult, const std::string& kycLevel, int authType)
    : HttpRequest(std::move(onResult)) {
    api = "kyc/submit";
    AddParam("kyc_level", kycLevel);
    // The argument authType travels under the key kyc_type.
    AddParam("kyc_type", authType);
}

std::string KYCCompleteResponse::ToJson() const { return JsonHelper::ToJson(*this); }

KYCOptionalInfoRequest::KYCOptionalInfoRequest(ResultCallback onResult, const std::string& kycLevel)
    : HttpRequest(std::move(onResult)) {
    api = "kyc/info";
    AddParam("kyc_level", kycLevel);
}

std::string KYCOptionalInfoResponse::ToJson() const { return JsonHelper::ToJson(*this); }

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(ResultCallback onResult, const std::string& kycLevel)
    : HttpRequest(std::move(onResult)) {
    api = "kyc/reward";
    // Raised from the default of 1, unlike in the other identity calls; the repeatSpace below
    // equals its default.
    repeat = 3;
    repeatSpace = 1.0f;
    AddParam("kyc_level", kycLevel);
}

std::string KYCOptionalGetRewardResponse::ToJson() const { return JsonHelper::ToJson(*this); }

KYCStatusRequest::KYCStatusRequest(ResultCallback onResult, const std::string& kycLevel)
    : HttpRequest(std::move(onResult)) {
    api = "kyc/status";
    AddParam("kyc_level", kycLevel);
}

std::string KYCStatusResponse::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace NetWork
