/*
 * Judges a server base address by its scheme and host text alone; no name is resolved. IsAllowed
 * lower-cases the address, has HostOf cut out the host, and refuses an address without one even
 * under https.
 */
#include "net/gameserver/ServerAddressPolicy.hpp"

#include <algorithm>
#include <charconv>

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Maps A to Z only, so the result does not depend on the locale.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// A dotted quad "127.a.b.c" with every part a decimal from 0 to 255.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    while (!host.empty()) {
        std::size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so end has to reach the end of
        // the part: "1x" is refused.
        if (part.empty() || part.size() > 3 || ec != std::errc() || end != part.data() + part.size() || value > 255) {
            return false;
        }
        if (parts == 0 && value != 127) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
        // Reached by a trailing dot: "127.0.0.1." leaves nothing after its fourth part.
        if (host.empty()) return false;
    }
    // A short form such as "127.1" ends the loop with two parts and is refused.
    return parts == 4;
}

}  // namespace

std::string ServerAddressPolicy::HostOf(std::string_view url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // user:password@host — the host is what follows the last "@".
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // A bracketed IPv6 host has colons of its own and must not reach the port split below:
    // "[::1]:8080" gives "[::1]".
    if (rest.starts_with('[')) {
        std::size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(0, close + 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

// Expects the lower-case form HostOf returns; "LOCALHOST" would not match.
bool ServerAddressPolicy::IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

bool ServerAddressPolicy::IsAllowed(std::string_view baseUrl) {
    std::string lower = Lower(baseUrl);
    std::string host = HostOf(lower);
    if (host.empty()) return false;
    if (lower.starts_with("https://")) return true;
    return lower.starts_with("http://") && IsLoopbackHost(host);
}

std::string ServerAddressPolicy::RefusalText(std::string_view client, std::string_view baseUrl) {
    return std::string(client) + ": the server address \"" + std::string(baseUrl) +
           "\" is refused: signed calls and card data travel over https only (plain http only to 127.0.0.1, "
           "localhost or [::1]); nothing will be sent";
}
