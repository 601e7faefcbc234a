#pragma once
// The libcurl side of one sent exchange: the easy handle with everything its
// options point at, and the answer as it streams in. Internal to HttpClient.
#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/http/HttpExchange.hpp"

namespace engine {

struct CurlApi;

class HttpTransfer {
public:
    // Builds the handle; handle() is null when libcurl refused an option or
    // there is no libcurl (`curl` null).
    HttpTransfer(std::shared_ptr<HttpExchange> exchange, const CurlApi* curl);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return handle_; }
    const HttpExchange& exchange() const { return *exchange_; }

    // Records how libcurl ended the transfer, or that we stopped it.
    void Finish(CURLcode result);
    void MarkAborted();
    // Hands the outcome to the exchange, which runs its completion.
    void Deliver();

private:
    bool Configure();
    bool ConfigureMethodAndBody();
    bool ConfigureHeaders();
    bool ConfigureMultipart();
    // False when the line makes the answer unusable (failure_ says why).
    bool OnHeaderLine(std::string_view line);
    bool OnContentLength(std::string_view value);
    bool OnBodyBytes(std::string_view bytes);
    // Why a transfer libcurl finished is still a failure; "" when it is not.
    std::string ShortBodyFailure() const;

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnRequestReady(void* self, char*, char*, int, int);

    std::shared_ptr<HttpExchange> exchange_;
    const CurlApi* curl_;
    CURL* handle_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string body_;  // CURLOPT_POSTFIELDS points into it
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool connected_ = false;
    // Of the answer being received: its announced length, whether chunks
    // replace it, and the reason we stopped it ourselves.
    std::optional<std::uint64_t> contentLength_;
    bool chunked_ = false;
    std::string failure_;
    HttpExchangeState outcome_ = HttpExchangeState::Error;
    HttpResponse response_;
    std::string errorText_;
};

// application/x-www-form-urlencoded: everything but the unreserved characters
// is percent-encoded, so "&", "=" and "+" inside a value survive.
std::string UrlEncodeForm(const std::vector<HttpHeader>& fields);

}  // namespace engine
