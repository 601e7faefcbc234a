#pragma once
// The libcurl side of one sent exchange: the easy handle with everything its
// options point at, and the answer as it streams in. Internal to HttpClient.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/http/HttpExchange.hpp"

namespace engine {

class HttpTransfer {
public:
    // Builds the handle; handle() is null when libcurl refused an option.
    explicit HttpTransfer(std::shared_ptr<HttpExchange> exchange);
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
    void OnHeaderLine(std::string_view line);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnRequestReady(void* self, char*, char*, int, int);

    std::shared_ptr<HttpExchange> exchange_;
    CURL* handle_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string body_;  // CURLOPT_POSTFIELDS points into it
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool connected_ = false;
    HttpExchangeState outcome_ = HttpExchangeState::Error;
    HttpResponse response_;
    std::string errorText_;
};

// application/x-www-form-urlencoded: everything but the unreserved characters
// is percent-encoded, so "&", "=" and "+" inside a value survive.
std::string UrlEncodeForm(const std::vector<HttpHeader>& fields);

}  // namespace engine
