#pragma once
// A rendered HTTP request, ready for the HTTP client: method, full URL,
// headers, body bytes and whole-exchange time-out.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/HttpExchange.hpp"
#include "net/wire/Bytes.hpp"

namespace NetWork {

struct WireRequest {
    engine::HttpMethod method = engine::HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;
    int timeoutSeconds = 0;

    const std::string* Header(std::string_view name) const;

    // An exchange carrying exactly these bytes (the body goes out raw, with
    // its Content-Type header), not yet sent.
    std::shared_ptr<engine::HttpExchange> ToExchange(engine::HttpExchange::Completion onComplete) const;
};

}  // namespace NetWork
