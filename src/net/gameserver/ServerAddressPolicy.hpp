#pragma once
// Which server base addresses the clients may talk to. Signed calls and card
// data must not cross a network in the clear, so a base has to be https;
// plain http is allowed only to this machine (127.0.0.0/8, localhost,
// [::1]), where the local sandbox runs.
#include <string>
#include <string_view>

class ServerAddressPolicy {
public:
    static bool IsAllowed(std::string_view baseUrl);
    // The log line for a refused base; names the client and the address.
    static std::string RefusalText(std::string_view client, std::string_view baseUrl);
    // No base at all is a game without its online shop rather than a fault:
    // one line at start-up says so and how to turn the shop on, and the
    // clients drop their calls without a word.
    static constexpr std::string_view kNotConfiguredText =
        "The online shop is off: no server address is configured (set payCenterUrl in settings.json or "
        "NK_PAY_CENTER_URL to turn it on)";

    // The host part of an absolute address ("[::1]" keeps its brackets);
    // "" when the address has no "scheme://".
    static std::string HostOf(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};
