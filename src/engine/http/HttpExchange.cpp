/*
 * Holds what a request should send and, later, how it ended. The setters fill in the request,
 * Send() passes shared ownership to the client, and Complete() stores the outcome and calls the
 * completion. The transfer reads the settings when it is built inside Send(), so they have to be
 * in place by then.
 */
#include "engine/http/HttpExchange.hpp"

#include <algorithm>

#include "engine/http/HttpClient.hpp"

namespace engine {

std::string_view HttpExchangeStateName(HttpExchangeState state) {
    switch (state) {
        case HttpExchangeState::Initial: return "Initial";
        case HttpExchangeState::Queued: return "Queued";
        case HttpExchangeState::Processing: return "Processing";
        case HttpExchangeState::Finished: return "Finished";
        case HttpExchangeState::Error: return "Error";
        case HttpExchangeState::Aborted: return "Aborted";
        case HttpExchangeState::ConnectionTimedOut: return "ConnectionTimedOut";
        case HttpExchangeState::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

// Token is private, which steers callers here; Send() needs the exchange to be owned by a
// shared_ptr for shared_from_this().
std::shared_ptr<HttpExchange> HttpExchange::Create(HttpMethod method, std::string url, Completion onComplete) {
    return std::make_shared<HttpExchange>(Token{}, method, std::move(url), std::move(onComplete));
}

HttpExchange::HttpExchange(Token, HttpMethod method, std::string url, Completion onComplete)
    : method_(method), url_(std::move(url)), onComplete_(std::move(onComplete)) {}

void HttpExchange::SetHeader(std::string_view name, std::string value) {
    auto it = std::find_if(headers_.begin(), headers_.end(),
                           [name](const HttpHeader& h) { return HttpHeaderNameEquals(h.first, name); });
    if (it != headers_.end()) {
        it->second = std::move(value);
    } else {
        headers_.emplace_back(std::string(name), std::move(value));
    }
}

void HttpExchange::SetRawBody(std::string bytes) {
    // A flag rather than a test for emptiness, so a raw body of zero bytes still counts as Raw.
    hasRawBody_ = true;
    rawBody_ = std::move(bytes);
}

void HttpExchange::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpExchange::AddFile(HttpFormFile file) { files_.push_back(std::move(file)); }

void HttpExchange::SetTimeout(double seconds) { timeoutSeconds_ = seconds; }

HttpBodyKind HttpExchange::bodyKind() const {
    // The order sets the precedence: two fields and one file give MultipartForm, and adding a raw
    // body to them gives Raw.
    if (hasRawBody_) return HttpBodyKind::Raw;
    if (!files_.empty()) return HttpBodyKind::MultipartForm;
    if (!fields_.empty()) return HttpBodyKind::UrlEncodedForm;
    return HttpBodyKind::None;
}

bool HttpExchange::Send() {
    // Start() sets Queued, so a second Send() stops here instead of queueing the same exchange
    // twice.
    if (state_ != HttpExchangeState::Initial) return false;
    HttpClient::Instance().Start(shared_from_this());
    return true;
}

void HttpExchange::Abort() { HttpClient::Instance().Abort(*this); }

void HttpExchange::Complete(HttpExchangeState state, HttpResponse response, std::string errorText) {
    // The outcome is stored before the callback runs, since the callback reads it from the
    // exchange.
    state_ = state;
    response_ = std::move(response);
    errorText_ = std::move(errorText);
    // Moved out first: a completion that holds its own exchange would otherwise
    // keep both alive for ever.
    Completion done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done(*this);
}

}  // namespace engine
