/*
 * Finds headers of a rendered request by name and builds an HttpExchange from its fields, leaving
 * the request unchanged.
 */
#include "net/gameserver/WireRequest.hpp"

namespace NetWork {

// The first match wins. The pointer refers into headers, so it must not be kept across a change to
// them.
const std::string* WireRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (engine::HttpHeaderNameEquals(key, name)) return &value;
    }
    return nullptr;
}

std::shared_ptr<engine::HttpExchange> WireRequest::ToExchange(engine::HttpExchange::Completion onComplete) const {
    auto exchange = engine::HttpExchange::Create(method, url, std::move(onComplete));
    for (const auto& [name, value] : headers) exchange->SetHeader(name, value);
    if (method != engine::HttpMethod::Get) exchange->SetRawBody(ToText(body));
    exchange->SetTimeout(timeoutSeconds);
    return exchange;
}

}  // namespace NetWork
