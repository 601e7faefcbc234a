#include "net/paycenter/PayCenterResponse.hpp"

namespace NetWorkPayC {

std::string PayCenterResponse::ToJson() const { return JsonHelper::ToJson(*this); }

std::string PayCenterResponse::ErrorString() const {
    if (!error) return "";
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

// The client's own HTTP-failure text is for developers, not for players; an
// error without a message falls back the same way.
std::string PayCenterResponse::ErrorStringToUser() const {
    if (!error || error->error_msg.empty() || error->error_msg.find("Request Successfully") != std::string::npos) {
        return std::string(kChargeFailed);
    }
    return error->error_msg;
}

}  // namespace NetWorkPayC
