#pragma once
// The process's one HTTP client: a libcurl multi handle that the frame loop
// drives through Poll(). Every completion runs inside Poll(), on the thread
// that calls it, so game code needs no locks. Not thread-safe: send, abort and
// poll from the loop thread only.
#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/http/HttpExchange.hpp"

namespace engine {

class HttpTransfer;
struct CurlApi;

class HttpClient {
public:
    static HttpClient& Instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Moves every transfer on without blocking, then runs the completions of
    // the exchanges that ended (in the order they ended).
    void Poll();
    // Polls, sleeping on the sockets in between, until nothing is in flight
    // or `timeoutSeconds` have passed. True when idle. For tools and tests;
    // the game polls once per frame instead.
    bool RunUntilIdle(double timeoutSeconds);

    // Every exchange not yet completed ends with state Aborted in the next Poll().
    void AbortAll();

    // Caps parallel connections to one host; further exchanges wait in state
    // Queued. 0 lifts the cap. Lowering it closes no connection already open.
    void SetMaxHostConnections(long count);
    long maxHostConnections() const { return maxHostConnections_; }

    // Exchanges sent whose completion has not run yet.
    std::size_t pendingCount() const { return running_.size() + ended_.size(); }

    // The libcurl file the client opens when it is first used (tests use
    // one that is not there). Without the library the game runs offline:
    // one error line, and every exchange ends in error.
    static void SetLibraryName(std::string name);

private:
    friend class HttpExchange;

    HttpClient();
    ~HttpClient();

    void Start(std::shared_ptr<HttpExchange> exchange);
    void Abort(const HttpExchange& exchange);
    void CollectEnded();
    void DeliverEnded();
    std::unique_ptr<HttpTransfer> Detach(std::size_t index);

    const CurlApi* curl_;  // null without the library
    CURLM* multi_ = nullptr;
    long maxHostConnections_;
    std::vector<std::unique_ptr<HttpTransfer>> running_;
    std::vector<std::unique_ptr<HttpTransfer>> ended_;
};

}  // namespace engine
