#pragma once
// Which addresses the in-app view may open: https pages anywhere, and http
// pages only on this machine (the local sandbox, developer mode). Checkout
// addresses come from servers, so a file:, javascript: or data: address, a
// page of another scheme or a plain-http host elsewhere is never opened;
// WebView applies this to the first address and the WebKit module to every
// later navigation, redirect, new window and frame.
//
// Header only: the WebKit module includes it and links no engine code.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

class PageAddressRule {
public:
    static bool Allows(std::string_view url) {
        if (!Plain(url)) return false;
        const std::string scheme = SchemeOf(url);
        if (scheme != "https" && scheme != "http") return false;
        const std::string host = HostOf(url, scheme);
        if (host.empty()) return false;
        return scheme == "https" || IsLoopback(host);
    }

    // What a page may navigate itself or its frames to: those addresses,
    // and the empty documents that hold only what the page writes itself.
    static bool AllowsInPage(std::string_view url) {
        return url == "about:blank" || url == "about:srcdoc" || Allows(url);
    }

    // What a log line may name: the scheme and host only, since checkout
    // addresses carry order data.
    static std::string Describe(std::string_view url) {
        const std::string scheme = SchemeOf(url);
        if (scheme.empty()) return "an address without a scheme";
        if (!Plain(url)) return "a " + scheme + ": address with spaces or control characters";
        const std::string host = HostOf(url, scheme);
        return host.empty() ? "a " + scheme + ": address" : scheme + "://" + host;
    }

private:
    // No whitespace, control byte or backslash: browsers drop or reinterpret
    // those, so the host they read could differ from the one checked here.
    static bool Plain(std::string_view url) {
        return !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
            auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7f || byte == '\\';
        });
    }

    // Lower case; empty when the address does not begin with a valid scheme.
    static std::string SchemeOf(std::string_view url) {
        const std::size_t colon = url.find(':');
        if (colon == 0 || colon == std::string_view::npos) return "";
        std::string scheme;
        for (char c : url.substr(0, colon)) {
            auto byte = static_cast<unsigned char>(c);
            bool valid = std::isalpha(byte) || (!scheme.empty() && (std::isdigit(byte) || c == '+' || c == '-' || c == '.'));
            if (!valid) return "";
            scheme += static_cast<char>(std::tolower(byte));
        }
        return scheme;
    }

    // The host of scheme://[user@]host[:port]/…, in lower case; empty when
    // there is none or the port is not a number.
    static std::string HostOf(std::string_view url, const std::string& scheme) {
        std::string_view rest = url.substr(scheme.size() + 1);
        if (!rest.starts_with("//")) return "";
        rest.remove_prefix(2);
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        std::size_t hostEnd = authority.find(':');
        if (authority.starts_with('[')) {
            hostEnd = authority.find(']');
            if (hostEnd == std::string_view::npos) return "";
            ++hostEnd;
        }
        std::string_view port = hostEnd < authority.size() ? authority.substr(hostEnd) : "";
        if (!port.empty() && (port[0] != ':' || !std::all_of(port.begin() + 1, port.end(), IsDigit))) return "";
        std::string host(authority.substr(0, hostEnd));
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        return host;
    }

    static bool IsLoopback(const std::string& host) {
        return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
    }

    // 127.a.b.c in plain dotted decimal, each part 0 to 255.
    static bool IsLoopbackIpv4(std::string_view host) {
        if (!host.starts_with("127.")) return false;
        int parts = 0;
        for (std::size_t start = 0; start <= host.size(); ++parts) {
            std::size_t dot = std::min(host.find('.', start), host.size());
            std::string_view part = host.substr(start, dot - start);
            if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit)) return false;
            if (std::stoi(std::string(part)) > 255) return false;
            start = dot + 1;
        }
        return parts == 4;
    }

    static bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
};

}  // namespace engine
