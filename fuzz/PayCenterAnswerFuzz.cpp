// Feeds arbitrary bytes to the pay center's answer records: the first byte
// picks the record, the rest is the answer text. A text that maps must write
// out and read back to the same record; any crash or sanitizer report is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "net/paycenter/PayCenterApi.hpp"

namespace {

using namespace NetWorkPayC;

template <class T>
void RoundTrip(std::string_view text) {
    T record = PayCenterResponse::ToObject<T>(text);
    (void)record.ErrorString();
    (void)record.ErrorStringToUser();
    if (!record.status) return;  // did not map
    std::string written = record.ToJson();
    T again = PayCenterResponse::ToObject<T>(written);
    if (again.ToJson() != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: RoundTrip<LaunchPaypalResponse>(text); break;
        case 1: RoundTrip<LaunchCreditCardResponse>(text); break;
        case 2: RoundTrip<LaunchApplePayResponse>(text); break;
        case 3: RoundTrip<GetMerchantResponse>(text); break;
        default: RoundTrip<QueryOrderResponse>(text); break;
    }
    return 0;
}
