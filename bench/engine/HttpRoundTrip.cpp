// Round trips through the HTTP client against a local server: exchanges
// completed per second with 1 and with 16 in flight. The client is driven by
// RunUntilIdle, so this measures the client and loopback, not frame pacing
// (in the game each answer also waits for the next frame's Poll).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/http/HttpClient.hpp"
#include "engine/http/HttpExchange.hpp"

namespace {

class PingServer {
public:
    PingServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(100000);
        server_.set_keep_alive_timeout(1);
        server_.Post("/ping", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{\"code\":0,\"echo\":" + std::to_string(req.body.size()) + "}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PingServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

void BM_HttpRoundTrip(benchmark::State& state) {
    static PingServer server;
    const int inFlight = static_cast<int>(state.range(0));
    engine::HttpClient& client = engine::HttpClient::Instance();
    client.SetMaxHostConnections(inFlight);
    const std::string url = server.Url();
    const std::string body(256, 'x');  // about the size of a signed game request
    long long finished = 0;
    for (auto _ : state) {
        for (int i = 0; i < inFlight; ++i) {
            auto exchange = engine::HttpExchange::Create(engine::HttpMethod::Post, url, [&finished](engine::HttpExchange& e) {
                finished += e.state() == engine::HttpExchangeState::Finished && e.response().statusCode == 200;
            });
            exchange->SetHeader("Content-Type", "application/json");
            exchange->SetRawBody(body);
            exchange->SetTimeout(10);
            exchange->Send();
        }
        if (!client.RunUntilIdle(10)) {
            state.SkipWithError("exchanges did not finish");
            return;
        }
    }
    if (finished != static_cast<long long>(state.iterations()) * inFlight) state.SkipWithError("an exchange failed");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * inFlight);
}

BENCHMARK(BM_HttpRoundTrip)->ArgName("inFlight")->Arg(1)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
