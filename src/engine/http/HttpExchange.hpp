#pragma once
// One HTTP request and, once it has run, its outcome. Build it, Send() it, and
// the completion runs inside HttpClient::Poll() on the frame loop, exactly once
// per sent exchange (also when it fails or is aborted).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpResponse.hpp"

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

// The values are part of the contract: the game's clients turn a state that is
// not Finished into an error code by negating it.
enum class HttpExchangeState : int {
    Initial = 0,             // built, not sent
    Queued = 1,              // sent, waiting for a connection
    Processing = 2,          // the request is on the wire
    Finished = 3,            // an answer arrived, whatever its status code
    Error = 4,               // transport failure: refused, unresolvable, TLS, reset
    Aborted = 5,             // Abort() or HttpClient::AbortAll()
    ConnectionTimedOut = 6,  // the time-out hit before a connection stood
    TimedOut = 7,            // the time-out hit while waiting for the answer
};

std::string_view HttpExchangeStateName(HttpExchangeState state);

struct HttpFormFile {
    std::string fieldName;
    std::string fileName;
    std::string contentType = "application/octet-stream";
    std::string bytes;
};

// What goes out as the body. A raw body wins over form fields; form fields go
// out URL-encoded unless a file makes the form multipart.
enum class HttpBodyKind { None, Raw, UrlEncodedForm, MultipartForm };

class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
    struct Token {};

public:
    using Completion = std::function<void(HttpExchange&)>;

    static std::shared_ptr<HttpExchange> Create(HttpMethod method, std::string url, Completion onComplete = {});
    HttpExchange(Token, HttpMethod method, std::string url, Completion onComplete);

    // Replaces an earlier header of the same name (names compare case-blind).
    void SetHeader(std::string_view name, std::string value);
    void SetRawBody(std::string bytes);
    void AddField(std::string name, std::string value);
    void AddFile(HttpFormFile file);
    // Limit for the whole exchange, connecting included; 0 or less: none.
    void SetTimeout(double seconds);
    // An answer body beyond this many bytes ends the exchange in Error while
    // it arrives, so a broken or hostile server cannot fill the memory.
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    static constexpr std::size_t kDefaultMaxBodyBytes = 32u << 20;

    // Hands the exchange to HttpClient::Instance(). False (and nothing
    // happens) when it was sent before.
    bool Send();
    // Stops a sent exchange that has not completed; its completion then runs
    // in the next Poll() with state Aborted. Anything else: no effect.
    void Abort();

    HttpMethod method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::vector<HttpHeader>& headers() const { return headers_; }
    HttpBodyKind bodyKind() const;
    const std::string& rawBody() const { return rawBody_; }
    const std::vector<HttpHeader>& fields() const { return fields_; }
    const std::vector<HttpFormFile>& files() const { return files_; }
    double timeoutSeconds() const { return timeoutSeconds_; }
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }

    HttpExchangeState state() const { return state_; }
    bool isDone() const { return state_ >= HttpExchangeState::Finished; }
    // Meaningful when state() is Finished.
    const HttpResponse& response() const { return response_; }
    // Why the transport failed; "" unless state() is a failure.
    const std::string& errorText() const { return errorText_; }

private:
    friend class HttpClient;
    friend class HttpTransfer;

    void MarkQueued() { state_ = HttpExchangeState::Queued; }
    void MarkProcessing() { state_ = HttpExchangeState::Processing; }
    void Complete(HttpExchangeState state, HttpResponse response, std::string errorText);

    HttpMethod method_;
    std::string url_;
    Completion onComplete_;
    std::vector<HttpHeader> headers_;
    bool hasRawBody_ = false;
    std::string rawBody_;
    std::vector<HttpHeader> fields_;
    std::vector<HttpFormFile> files_;
    double timeoutSeconds_ = 0;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    HttpExchangeState state_ = HttpExchangeState::Initial;
    HttpResponse response_;
    std::string errorText_;
};

}  // namespace engine
