#include "sandbox/SandboxServer.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>

#include "engine/core/Log.hpp"
#include "sandbox/CarefulHttpServer.hpp"

namespace sandbox {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

SandboxServer::SandboxServer(PaymentSettings settings) { context_.settings = std::move(settings); }

SandboxServer::~SandboxServer() { Stop(); }

void SandboxServer::Route(httplib::Server& server) {
    gameServer_.Register(server);
    payCenter_.Register(server);
    pages_.Register(server);
}

bool SandboxServer::KeepOrdersIn(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("sandbox: the data folder " + folder.string() + " cannot be made (" + error.message() +
                           "); orders are kept in memory only");
        return true;
    }
    return context_.orders.KeepIn(folder);
}

bool SandboxServer::Start(int port) {
    if (server_) return false;
    auto server = std::make_unique<CarefulHttpServer>(kRequestTime);
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server->set_read_timeout(kReadTimeoutSeconds, 0);
    server->set_write_timeout(kWriteTimeoutSeconds, 0);
    // Answers leave in two writes; without this Nagle holds the second one back.
    server->set_tcp_nodelay(true);
    // Stopping waits for idle kept-alive connections to time out.
    server->set_keep_alive_timeout(1);
    // The library's default adds SO_REUSEPORT, with which a second sandbox
    // would silently share a port that is already served.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Route(*server);
    int bound = port == 0 ? server->bind_to_any_port(kLoopback) : (server->bind_to_port(kLoopback, port) ? port : -1);
    if (bound <= 0) {
        engine::Log::Error("sandbox: cannot listen on " + std::string(kLoopback) + ":" + std::to_string(port));
        return false;
    }
    if (!server->WidenBacklog()) engine::Log::Warning("sandbox: the listen backlog stays at the library's 5");
    port_ = bound;
    context_.baseUrl = "http://" + std::string(kLoopback) + ":" + std::to_string(port_);
    context_.faults.Rearm();
    server_ = std::move(server);
    // stop() only reaches a server whose accept loop has begun, so wait for it.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    listener_ = std::thread([server = server_.get(), finished] {
        server->listen_after_bind();
        *finished = true;
    });
    while (!server_->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void SandboxServer::Stop() {
    if (!server_) return;
    context_.faults.ReleaseHeld();
    server_->stop();
    listener_.join();
    server_.reset();
}

}  // namespace sandbox
