#pragma once
// Sockets that misbehave on purpose, for the client's transport failures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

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

}  // namespace nktest
