#pragma once
// The two kinds of HTTP failure as text, for the developer log and for the
// error records both server clients hand to their callers.
#include <string>
#include <string_view>

#include "engine/http/HttpExchange.hpp"

class HttpErrorText {
public:
    // How the log lines of both clients name the HTTP client.
    static constexpr std::string_view ClientName = "HttpClient";

    // An answer arrived with a failure status: status, reason phrase, body.
    static std::string ToHTTPResponseErrorString(const engine::HttpResponse& answer);
    // The exchange ended without an answer: its state and why.
    static std::string ToRequestErrorString(const engine::HttpExchange& exchange);
};
