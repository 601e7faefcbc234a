#pragma once
// The sandbox's HTTP server: cpp-httplib's, hardened against a crowd of slow
// clients. The library's read time-out bounds only the silence between two
// reads, so a client that sends one byte every half second keeps its worker
// for as long as it likes, and a few hundred such clients hold every worker
// from valid calls. Here a request that has not fully arrived within its
// time loses its connection (the silence limit stays as well). The library
// also listens with a backlog of 5: a burst of connections beyond it waits
// for the kernel's SYN retries (1 s, then 3 s, ...), so the backlog is widened.
#include <httplib.h>

#include <chrono>

namespace sandbox {

class CarefulHttpServer final : public httplib::Server {
public:
    explicit CarefulHttpServer(std::chrono::milliseconds requestTime) : requestTime_(requestTime) {}

    // After binding, before listening; false when the socket refuses.
    bool WidenBacklog();

private:
    // Serves one connection (its kept-alive requests in turn), as the
    // library's own does, through a stream that enforces the deadline.
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds requestTime_;
};

}  // namespace sandbox
