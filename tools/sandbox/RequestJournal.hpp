#pragma once
// What the sandbox has been sent, for the tests: the last call of every API
// path and how many calls each path had. Card numbers and CVCs are kept
// masked; the signature never.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sandbox/WireParams.hpp"

namespace sandbox {

struct SeenRequest {
    std::string method;
    std::string api;
    WireKind kind = WireKind::Query;
    // As received (decrypted, for an encrypted body), without "signature".
    WireParams params;
    bool authentic = false;
};

class RequestJournal {
public:
    void Record(SeenRequest request);
    std::optional<SeenRequest> Last(std::string_view api) const;
    std::optional<SeenRequest> Last() const;
    int Count(std::string_view api) const;
    void Clear();

    // "************4242" for a card number, "***" for a CVC.
    static void MaskCardData(WireParams& params);

private:
    mutable std::mutex mutex_;
    std::map<std::string, SeenRequest, std::less<>> last_;
    std::map<std::string, int, std::less<>> counts_;
    std::optional<SeenRequest> latest_;
};

}  // namespace sandbox
