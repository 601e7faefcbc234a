/*
 * Drives all HTTP transfers through one libcurl multi handle. A sent exchange is wrapped in a
 * transfer that sits in running_ until libcurl reports its end or it is aborted, then moves to
 * ended_, and Poll() hands it back from there. Without the library running_ stays empty, so
 * exchanges go straight to ended_ and the null curl_ is not touched.
 */
#include "engine/http/HttpClient.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.hpp"
#include "engine/http/detail/CurlLibrary.hpp"
#include "engine/http/detail/HttpSystem.hpp"
#include "engine/http/detail/HttpTransfer.hpp"

namespace engine {
namespace {

// Enough for a shop screen's burst of requests without opening a socket per request.
constexpr long kDefaultMaxHostConnections = 6;
// RunUntilIdle never sleeps longer than this between polls.
constexpr int kIdleWaitSliceMs = 50;

// Reads back the pointer that HttpTransfer::Configure stored with CURLOPT_PRIVATE.
HttpTransfer* TransferOf(const CurlApi& curl, CURL* handle) {
    char* owner = nullptr;
    curl.easy_getinfo(handle, CURLINFO_PRIVATE, &owner);
    return reinterpret_cast<HttpTransfer*>(owner);
}

std::string& LibraryName() {
    static std::string name = CurlLibrary::DefaultName();
    return name;
}

}  // namespace

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

// Has an effect only before the first Instance() call, because the constructor reads the name
// once.
void HttpClient::SetLibraryName(std::string name) { LibraryName() = std::move(name); }

HttpClient::HttpClient() : maxHostConnections_(kDefaultMaxHostConnections) {
    std::string error;
    curl_ = CurlLibrary::Open(LibraryName(), error);
    if (!curl_) {
        Log::Error("No network for this run: " + error);
        return;
    }
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    curl_->multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, maxHostConnections_);
}

// At process exit nobody polls any more: exchanges still out end without
// their completions.
HttpClient::~HttpClient() {
    if (!curl_) return;
    // Handles leave the multi handle before their transfers free them, and every transfer is gone
    // before libcurl itself is shut down.
    for (auto& transfer : running_) curl_->multi_remove_handle(multi_, transfer->handle());
    running_.clear();
    ended_.clear();
    curl_->multi_cleanup(multi_);
    curl_->global_cleanup();
}

void HttpClient::SetMaxHostConnections(long count) {
    // A negative count becomes 0, which lifts the cap. The value is kept even without the library.
    maxHostConnections_ = std::max(0L, count);
    if (!curl_) return;
    curl_->multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, maxHostConnections_);
}

void HttpClient::Start(std::shared_ptr<HttpExchange> exchange) {
    exchange->MarkQueued();
    auto transfer = std::make_unique<HttpTransfer>(std::move(exchange), curl_);
    HttpSystem::EnsureRegistered();
    // A transfer that cannot start still completes (with Error), and like
    // every completion it runs in Poll(), never inside Send().
    if (!transfer->handle() || curl_->multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
        ended_.push_back(std::move(transfer));
        return;
    }
    running_.push_back(std::move(transfer));
}

void HttpClient::Abort(const HttpExchange& exchange) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&exchange](const auto& transfer) { return &transfer->exchange() == &exchange; });
    // An exchange that has already ended, or whose completion is running now, is no longer in
    // running_, so aborting it changes nothing.
    if (it == running_.end()) return;
    auto transfer = Detach(static_cast<std::size_t>(it - running_.begin()));
    transfer->MarkAborted();
    ended_.push_back(std::move(transfer));
}

void HttpClient::AbortAll() {
    while (!running_.empty()) {
        // Taking from the back spares erase any shifting; the completions therefore run in reverse
        // order of running_.
        auto transfer = Detach(running_.size() - 1);
        transfer->MarkAborted();
        ended_.push_back(std::move(transfer));
    }
}

// The caller must own the result until it is delivered: the handle is off the multi handle but
// still belongs to the transfer.
std::unique_ptr<HttpTransfer> HttpClient::Detach(std::size_t index) {
    std::unique_ptr<HttpTransfer> transfer = std::move(running_[index]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    curl_->multi_remove_handle(multi_, transfer->handle());
    return transfer;
}

void HttpClient::Poll() {
    if (!running_.empty()) {
        int stillRunning = 0;
        curl_->multi_perform(multi_, &stillRunning);
        CollectEnded();
    }
    DeliverEnded();
}

void HttpClient::CollectEnded() {
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* done = TransferOf(*curl_, message->easy_handle);
        auto it = std::find_if(running_.begin(), running_.end(),
                               [done](const auto& transfer) { return transfer.get() == done; });
        if (it == running_.end()) continue;
        // The result is read before Detach because removing the handle invalidates the message.
        done->Finish(message->data.result);
        ended_.push_back(Detach(static_cast<std::size_t>(it - running_.begin())));
    }
}

void HttpClient::DeliverEnded() {
    // Completions may send or abort exchanges; whatever they add waits for the next Poll().
    std::vector<std::unique_ptr<HttpTransfer>> batch = std::move(ended_);
    ended_.clear();
    for (auto& transfer : batch) transfer->Deliver();
}

bool HttpClient::RunUntilIdle(double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));
    while (true) {
        Poll();
        if (pendingCount() == 0) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        // A completion may have aborted another exchange during Poll(); that one is ready to
        // deliver, so the loop goes round without sleeping. Otherwise running_ is not empty, which
        // also means the library is there. With 120 ms left the wait is 50 ms, with 20 ms left it
        // is 20.
        if (ended_.empty()) {
            const int waitMs = static_cast<int>(std::min<long long>(left, kIdleWaitSliceMs));
            curl_->multi_poll(multi_, nullptr, 0, waitMs, nullptr);
        }
    }
}

}  // namespace engine
