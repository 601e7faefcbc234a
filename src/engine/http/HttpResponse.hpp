#pragma once
// What a server answered to one exchange.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeader = std::pair<std::string, std::string>;

struct HttpResponse {
    long statusCode = 0;
    std::string reasonPhrase;
    std::vector<HttpHeader> headers;  // in arrival order, of the final answer only
    std::string body;                 // bytes exactly as sent; never decompressed

    // 2xx, and 304 because a cached copy is still a good answer.
    bool IsSuccess() const;
    // Case-insensitive; the last header of that name wins. nullptr when absent.
    const std::string* Header(std::string_view name) const;
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Data() const;
};

// The standard phrase for a status code; "" for codes without one. Used when
// the status line carries none (HTTP/2 has no reason phrase at all).
std::string_view StandardReasonPhrase(long statusCode);

bool HttpHeaderNameEquals(std::string_view a, std::string_view b);

}  // namespace engine
