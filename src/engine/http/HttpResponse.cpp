/*
 * Lookups on a received answer, and the helpers for header names and status phrases that the
 * request side shares.
 */
#include "engine/http/HttpResponse.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

bool HttpResponse::IsSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }

// Searching from the back makes the last duplicate win. The pointer leads into headers and is good
// only until that vector changes or the response goes away.
const std::string* HttpResponse::Header(std::string_view name) const {
    auto it = std::find_if(headers.rbegin(), headers.rend(),
                           [name](const HttpHeader& h) { return HttpHeaderNameEquals(h.first, name); });
    return it == headers.rend() ? nullptr : &it->second;
}

// A view of body without a copy; it ends with the next change to body.
std::span<const std::uint8_t> HttpResponse::Data() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// The four-iterator form also compares lengths, so "Host" does not match "Hosts".
bool HttpHeaderNameEquals(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower() is undefined for negative values other than EOF, and a plain char above 0x7F
        // may be negative.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view StandardReasonPhrase(long statusCode) {
    switch (statusCode) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        // Callers get an empty phrase, not an error, for a code such as 299.
        default: return "";
    }
}

}  // namespace engine
