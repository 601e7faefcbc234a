#pragma once
// The envelope of every pay-center answer. The answer records of the calls
// (PayCenterApi.hpp) derive from it and add their `data` member. A status of
// 1 is success; anything else, or none, is a failure.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/DebugLog.hpp"
#include "framework/JsonHelper.hpp"

namespace NetWorkPayC {

class PayCenterResponse {
public:
    struct Error {
        int error_code = 0;
        std::string error_msg;
    };

    // What the player is told when the answer says nothing better.
    static constexpr std::string_view kChargeFailed = "Charge Failed";

    virtual ~PayCenterResponse() = default;

    std::string info;
    std::optional<int> status;
    std::optional<Error> error;

    int Status() const { return status.value_or(-1); }
    bool IsFailed() const { return Status() != 1; }
    virtual std::string ToJson() const;
    std::string ErrorString() const;
    std::string ErrorStringToUser() const;

    // The answer text mapped into a T. An answer that does not map gives a T
    // without status (so IsFailed) and a warning line with the reason.
    template <class T>
    static T ToObject(std::string_view json) {
        try {
            return JsonHelper::ToObject<T>(json);
        } catch (const std::exception& e) {
            DebugLog::LogWarning(std::string("PayCenterResponse ToObject fail: ") + e.what());
            return T{};
        }
    }
};
NK_JSON_RECORD(PayCenterResponse::Error, error_code, error_msg)
NK_JSON_RECORD(PayCenterResponse, info, status, error)

}  // namespace NetWorkPayC
