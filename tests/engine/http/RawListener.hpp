#pragma once
// Sockets that misbehave on purpose, for the client's transport failures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace nktest {

class RawListener {
public:
    // Accepts connections (the kernel does) and never reads or answers.
    static RawListener Silent() { return RawListener(16, false); }
    // Its only queue slot is taken by a connection of its own, so the kernel
    // drops every further handshake: connecting never completes.
    static RawListener FullBacklog() { return RawListener(0, true); }

    // A port nothing listens on: connecting is refused.
    static int UnusedPort() {
        RawListener probe(1, false);
        return probe.port();
    }

    RawListener(RawListener&& other) noexcept
        : listener_(other.listener_), filler_(other.filler_), port_(other.port_) {
        other.listener_ = other.filler_ = -1;
    }
    RawListener& operator=(RawListener&&) = delete;
    ~RawListener() {
        if (filler_ >= 0) ::close(filler_);
        if (listener_ >= 0) ::close(listener_);
    }

    int port() const { return port_; }
    int fd() const { return listener_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    RawListener(int backlog, bool fill) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, backlog);
        if (fill) {
            filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in target = Loopback(port_);
            ::connect(filler_, reinterpret_cast<sockaddr*>(&target), sizeof target);
        }
    }

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

// Answers the first request with a head written by the test, then either a
// fixed body or bytes without end (until the client hangs up or `most` bytes
// have gone out), and closes the connection.
class RawResponder {
public:
    RawResponder(std::string head, std::string body, std::size_t endless = 0)
        : listener_(RawListener::Silent()), head_(std::move(head)), body_(std::move(body)), endless_(endless) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawResponder() { thread_.join(); }

    std::string Url() const { return listener_.Url(); }
    // Body bytes the client took before the connection ended.
    std::size_t bodyBytesSent() const { return sent_; }

private:
    void Serve() {
        const int connection = ::accept(listener_.fd(), nullptr, nullptr);
        if (connection < 0) return;
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<std::size_t>(n));
        }
        if (SendAll(connection, head_) && SendAll(connection, body_)) {
            sent_ = body_.size();
            const std::string filler(64 * 1024, 'x');
            while (sent_ < endless_ && SendAll(connection, filler)) sent_ += filler.size();
        }
        ::close(connection);
    }

    static bool SendAll(int connection, const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::send(connection, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    RawListener listener_;
    std::string head_;
    std::string body_;
    std::size_t endless_;
    std::atomic<std::size_t> sent_ = 0;
    std::thread thread_;
};

}  // namespace nktest
