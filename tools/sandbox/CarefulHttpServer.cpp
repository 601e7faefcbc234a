/*
 * Serves each connection through a buffered stream whose waits for input end at the silence limit
 * or at the current request's deadline, whichever comes first. process_and_close_socket waits for
 * a request to begin, starts its deadline and passes the stream to the library's process_request,
 * once per kept-alive request. The stream lives as long as the connection, so bytes read ahead of
 * one request are there for the next.
 */
#include "sandbox/CarefulHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace sandbox {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// True when poll reports anything, a hang-up or error included; the recv or send that follows then
// tells which. Time that has run out is refused up front, since poll takes a negative time-out as
// "wait forever".
bool WaitFor(socket_t sock, short events, milliseconds time) {
    if (time <= milliseconds::zero()) return false;
    pollfd entry{sock, events, 0};
    int ready;
    do {
        ready = poll(&entry, 1, static_cast<int>(time.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// For any other address family ip becomes empty and port keeps its value.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

// A connection's socket with a read buffer (the library reads request lines
// a byte at a time) and a deadline for the request being read.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, milliseconds silence, milliseconds writeTime)
        : sock_(sock), silence_(silence), writeTime_(writeTime) {}

    void StartRequest(milliseconds requestTime) { deadline_ = Clock::now() + requestTime; }
    bool HasBuffered() const { return begin_ < end_; }

    bool is_readable() const override {
        // With a silence limit of 5 s and a request time of 10 s, a read 8 s into the request
        // waits at most 2 s. Past the deadline the rest is negative and WaitFor fails at once.
        auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
        return WaitFor(sock_, POLLIN, std::min(silence_, left));
    }
    bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeTime_); }

    // Hands out buffered bytes first, without looking at the deadline, and goes to the socket only
    // when none are left. May return fewer bytes than asked for; 0 means the peer closed, -1 a
    // time-out or an error.
    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!is_readable()) return -1;
            ssize_t got = recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        std::size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE
        // and by default end the process.
        return send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Name(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Name(getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    // Leaves ip and port untouched when the socket call fails.
    template <class Getter>
    void Name(Getter getter, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getter(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
    }

    socket_t sock_;
    milliseconds silence_;
    milliseconds writeTime_;
    // Already expired until StartRequest is called, so an earlier read from the socket fails.
    Clock::time_point deadline_ = Clock::now();
    std::array<char, 4096> buffer_{};
    // The unread bytes are those from begin_ up to, not including, end_.
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// 5 s and 250000 µs give 5250 ms; a fraction of a millisecond is dropped.
milliseconds Duration(time_t seconds, time_t microseconds) {
    return milliseconds(seconds * 1000 + microseconds / 1000);
}

}  // namespace

// Listening again on a listening socket only changes its backlog.
bool CarefulHttpServer::WidenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

// Owns the socket: every way out of the loop leads to the shutdown and close below. The result is
// that of the last request, or false when none arrived.
bool CarefulHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, Duration(read_timeout_sec_, read_timeout_usec_),
                          Duration(write_timeout_sec_, write_timeout_usec_));
    const milliseconds idle = Duration(keep_alive_timeout_sec_, 0);
    bool served = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // A client may send its next request along with the last one; those bytes are in the
        // buffer, where poll cannot see them.
        if (!stream.HasBuffered() && !WaitFor(sock, POLLIN, idle)) break;
        // Started only now, so idle time between requests does not count against the request.
        stream.StartRequest(requestTime_);
        bool closed = false;
        // left == 1 tells the library that this is the connection's last request.
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace sandbox
