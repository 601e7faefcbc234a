// What the sandbox refuses besides a bad signature — stale time stamps,
// replayed nonces and signatures — and that a crowd of slow clients cannot
// hold a valid call past the game's time-out; and that a JSON body whose
// text is not valid UTF-8 is signed as it is sent.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "SandboxTestSupport.hpp"
#include "framework/HttpRespCode.hpp"
#include "framework/ServerTimeTool.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "sandbox/PayCenterWire.hpp"
#include "sandbox/ReplayGuard.hpp"

namespace {

using sandbox_test::Json;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Clients that send their request one byte every half second and connect
// again whenever the server drops them, as an attacker would.
class Tricklers {
public:
    Tricklers(int port, int count) : address_(Loopback(port)), sockets_(count, -1), dropped_(count, false) {
        for (int& fd : sockets_) fd = Connect();
        thread_ = std::thread([this] { Run(); });
    }
    ~Tricklers() {
        stop_ = true;
        thread_.join();
        for (int fd : sockets_) close(fd);
    }
    // How many of them the server has dropped at least once.
    int dropped() const { return droppedOnce_; }

private:
    static constexpr std::string_view kRequest =
        "POST /api/v1/payments/paypal HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";

    int Connect() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0) ADD_FAILURE() << "connect";
        return fd;
    }
    // The server has closed the connection (or reset it).
    static bool Gone(int fd) {
        char byte;
        ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    void Run() {
        for (std::size_t sent = 0; !stop_; ++sent) {
            for (std::size_t i = 0; i < sockets_.size(); ++i) {
                int& fd = sockets_[i];
                if (!Gone(fd) && send(fd, &kRequest[sent % kRequest.size()], 1, MSG_NOSIGNAL) == 1) continue;
                close(fd);
                fd = Connect();
                if (!dropped_[i]) ++droppedOnce_;
                dropped_[i] = true;
            }
            for (int i = 0; i < 10 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    sockaddr_in address_;
    std::vector<int> sockets_;
    std::vector<bool> dropped_;  // by the trickler thread only
    std::atomic<bool> stop_{false};
    std::atomic<int> droppedOnce_{0};
    std::thread thread_;
};

class CarefulServer : public sandbox_test::SandboxFixture {
protected:
    static int PayCenterError(const nlohmann::json& answer) {
        return answer.value("status", -1) == 1 ? 0 : answer["error"].value("error_code", -1);
    }
    // Sends the same rendered body twice.
    std::pair<nlohmann::json, nlohmann::json> Twice(const std::string& path, const std::string& body,
                                                    const std::string& type) {
        return {Json(client->Post(path, body, type)), Json(client->Post(path, body, type))};
    }
    static void SetTimestamp(std::vector<NetWork::Param>& params, std::int64_t stamp) {
        for (auto& p : params) {
            if (p.key == "timestamp") p.value = stamp;
        }
    }
};

TEST_F(CarefulServer, ReplayedPayCenterCallIsRefusedAndAFreshOneServed) {
    auto launch = Paypal("2026-1-1-1-100001-23456");
    launch->useRawData = true;
    const std::string body = launch->GenPostJsonData();
    auto [first, replay] = Twice("/api/v1/payments/paypal", body, "application/json");
    EXPECT_EQ(first["status"], 1);
    EXPECT_EQ(PayCenterError(replay), sandbox::PayCenterError::BadSignature);

    auto again = Paypal("2026-1-1-1-100001-23456");
    EXPECT_EQ(Json(Send(*again))["status"], 1) << "a new nonce is a new call";
}

TEST_F(CarefulServer, ReplayedGameServerCallIsRefusedWithTheSignatureCode) {
    NetWork::ChargeCreateRequest create(nullptr, "", "paypal", 2);
    FormData form;
    create.SetFormFields(form);
    FormData::Encoded encoded = form.Encode();
    auto [first, replay] = Twice("/api/charge/create/", ToText(encoded.body), encoded.contentType);
    EXPECT_EQ(first["code"], 0);
    EXPECT_EQ(replay["code"], NetWork::HttpRespCode::SignError);
}

TEST_F(CarefulServer, TimeStampsMoreThanFiveMinutesAwayAreRefused) {
    // Offsets from the server's clock read just before each call. The server reads its own clock
    // later, so a past stamp only grows staler; a future one is set 10 s beyond the edge so that the
    // clock turning a few seconds under load cannot bring it inside.
    const std::pair<std::int64_t, bool> cases[] = {{-301, false}, {+310, false}, {-200, true}, {+200, true}};
    int serial = 0;
    for (const auto& [offset, served] : cases) {
        // Both clients stamp their calls with the server clock.
        ServerTimeTool::Set(static_cast<double>(sandbox::ReplayGuard::NowSeconds() + offset));
        auto launch = Paypal("2026-1-1-1-" + std::to_string(200000 + ++serial) + "-23456");
        EXPECT_EQ(PayCenterError(Json(Send(*launch))), served ? 0 : sandbox::PayCenterError::BadSignature) << offset;
        ServerTimeTool::Set(static_cast<double>(sandbox::ReplayGuard::NowSeconds() + offset));
        NetWork::ChargeCreateRequest create(nullptr, "", "paypal", serial);
        EXPECT_EQ(Json(Send(create))["code"], served ? 0 : NetWork::HttpRespCode::SignError) << offset;
    }
    ServerTimeTool::Set(static_cast<double>(sandbox::ReplayGuard::NowSeconds()));
}

TEST_F(CarefulServer, JsonBodyWithMalformedUtf8IsSignedAsItIsSent) {
    auto launch = Paypal("2026-1-1-1-\xff\xfe-23456");
    launch->useRawData = true;
    EXPECT_EQ(Json(Send(*launch))["status"], 1);

    NetWork::ChargeCreateRequest create(nullptr, "", "pay\xffpal", 1);
    create.useRawData = true;
    nlohmann::json answer = Json(Send(create));
    EXPECT_NE(answer["code"], NetWork::HttpRespCode::SignError) << answer.dump();
    EXPECT_EQ(answer["code"], NetWork::HttpRespCode::CommonErrorCode) << "checked, then refused as no channel name";
}

// 200 connections that each send half a body used to hold every worker for
// the library's five seconds; a valid call waited 32.7 s.
TEST_F(CarefulServer, SlowClientsCannotHoldAValidCallPastTheGamesTimeOut) {
    std::vector<int> slow;
    const sockaddr_in address = Loopback(server.port());
    const std::string half = "POST /api/charge/create/ HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
                             "Content-Length: 1000\r\n\r\n" + std::string(500, 'x');
    for (int i = 0; i < 200; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(fd, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
        slow.push_back(fd);
    }
    client->set_read_timeout(NetWork::HttpRequest::defTimeOut);
    client->set_connection_timeout(NetWork::HttpRequest::defTimeOut);
    NetWork::ChargeCreateRequest create(nullptr, "", "paypal", 4);
    nlohmann::json answer = Json(Send(create));
    EXPECT_EQ(answer.value("code", -1), 0);
    for (int fd : slow) close(fd);
}

// 200 clients trickling a byte every half second were never dropped, and
// with 130 of them valid clients got none of 40 calls served.
TEST_F(CarefulServer, TricklingClientsAreDroppedWhileValidCallsAreServed) {
    constexpr int kTricklers = 200, kCallers = 8, kCallsEach = 5;
    std::vector<std::string> bodies;
    for (int i = 0; i < kCallers * kCallsEach; ++i) {
        auto launch = Paypal("2026-1-1-1-" + std::to_string(300000 + i) + "-23456");
        launch->useRawData = true;
        bodies.push_back(launch->GenPostJsonData());
    }
    Tricklers tricklers(server.port(), kTricklers);
    std::atomic<int> served{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            httplib::Client caller(server.url());
            caller.set_connection_timeout(NetWork::HttpRequest::defTimeOut);
            caller.set_read_timeout(NetWork::HttpRequest::defTimeOut);
            for (int i = 0; i < kCallsEach; ++i) {
                auto answer = caller.Post("/api/v1/payments/paypal", bodies[c * kCallsEach + i], "application/json");
                if (answer && nlohmann::json::parse(answer->body, nullptr, false).value("status", 0) == 1) ++served;
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(served, kCallers * kCallsEach);
    // Each one gets a worker in turn and loses it when its request is not in by then.
    for (int wait = 0; wait < 300 && tricklers.dropped() < kTricklers; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(tricklers.dropped(), kTricklers);
}

}  // namespace
