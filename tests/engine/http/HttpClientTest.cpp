/*
 * Drives the process-wide HttpClient against local servers and checks what an exchange reports:
 * state, status, headers, body and error text. The usual path is Make, which records completions
 * in done_, then Send, then polling until the client is idle; completions run inside a poll. The
 * client outlives each test, so the fixture drains it and restores its connection cap afterwards.
 * LocalServer can hold answers under /held/ until they are released, while RawListener and
 * RawResponder play peers that fail. The last test needs an unused client and so runs in a process
 * of its own.
 */
#include "engine/http/HttpClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/http/HttpExchange.hpp"
#include "engine/http/LocalServer.hpp"
#include "engine/http/RawListener.hpp"

namespace engine {

// Failure messages name the state instead of dumping its bytes.
void PrintTo(HttpExchangeState state, std::ostream* out) { *out << HttpExchangeStateName(state); }

namespace {

using namespace std::chrono_literals;

// Safety net only: every exchange in these tests ends far sooner.
constexpr double kIdleLimitSeconds = 10;

class HttpClientTest : public ::testing::Test {
protected:
    // The suites derived from this fixture inherit this pair, so each one starts its own server
    // and deletes it at the end; the tests within a suite share it.
    static void SetUpTestSuite() { server_ = new nktest::LocalServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        server_->Reset();
        savedCap_ = client().maxHostConnections();
    }

    // The order matters: held answers are let go, what is left is aborted, and the run then
    // delivers those aborts. Completions made by Make hold this fixture's address, so they have to
    // run before it is destroyed. The cap is put back because it would otherwise carry over into
    // the next test.
    void TearDown() override {
        server_->ReleaseAll();
        client().AbortAll();
        client().RunUntilIdle(kIdleLimitSeconds);
        client().SetMaxHostConnections(savedCap_);
    }

    static HttpClient& client() { return HttpClient::Instance(); }
    static std::string Url(const std::string& path) { return server_->Url(path); }

    // An exchange whose completions are counted into `done` (by the time they ran).
    std::shared_ptr<HttpExchange> Make(HttpMethod method, const std::string& url) {
        return HttpExchange::Create(method, url, [this](HttpExchange& e) { done_.push_back(&e); });
    }

    // Polls until the client has nothing pending, which covers other exchanges too, such as one
    // sent by a completion. EXPECT does not stop the test, so callers check the state themselves.
    std::shared_ptr<HttpExchange> Fetch(std::shared_ptr<HttpExchange> exchange) {
        EXPECT_TRUE(exchange->Send());
        EXPECT_TRUE(client().RunUntilIdle(kIdleLimitSeconds));
        return exchange;
    }

    // Tests the condition before the first poll and gives false after about 10 seconds instead of
    // hanging. A caller can pass its own step to watch what happens around Poll().
    static bool PollUntil(const std::function<bool()>& condition,
                          const std::function<void()>& poll = [] { client().Poll(); }) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    static nktest::LocalServer* server_;
    std::vector<HttpExchange*> done_;
    long savedCap_ = 0;
};

nktest::LocalServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, GetSendsHeadersAndReadsAnswerHeaders) {
    auto exchange = Make(HttpMethod::Get, Url("/headers"));
    exchange->SetHeader("X-Token", "first");
    // The second call replaces the value: the answer holds "abc 123" alone, without "first".
    exchange->SetHeader("x-token", "abc 123");  // same header, names are case-blind
    Fetch(exchange);

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished);
    const HttpResponse& answer = exchange->response();
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.reasonPhrase, "OK");
    EXPECT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.Text(), "abc 123");
    ASSERT_NE(answer.Header("x-reply"), nullptr);
    EXPECT_EQ(*answer.Header("x-reply"), "yes");
    EXPECT_EQ(*answer.Header("X-Saw-Accept-Encoding"), "no");
    EXPECT_EQ(answer.Header("X-Missing"), nullptr);
    EXPECT_EQ(exchange->errorText(), "");
    EXPECT_EQ(done_.size(), 1u);
}

struct MethodCase {
    HttpMethod method;
    std::string name;
    std::string body;  // "" sends none
};

class HttpMethodTest : public HttpClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpMethodTest, SendsMethodAndRawBodyBytesUnchanged) {
    const MethodCase& c = GetParam();
    auto exchange = Make(c.method, Url("/echo"));
    if (!c.body.empty()) {
        exchange->SetHeader("Content-Type", "application/json");
        exchange->SetRawBody(c.body);
    }
    Fetch(exchange);

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished);
    // Without a body no Content-Type is set, so the echo for GET is "GET", an empty line and an
    // empty body.
    const std::string contentType = c.body.empty() ? "" : "application/json";
    EXPECT_EQ(exchange->response().Text(), c.name + "\n" + contentType + "\n" + c.body);
}

// The explicit length of 12 is needed: a constructor that reads up to the first zero byte would
// stop after the 7 characters of {"a":1}. The bytes after them show that the body is not treated
// as text.
const std::string kBinaryBody("{\"a\":1}\0\x01\xff\r\n", 12);

INSTANTIATE_TEST_SUITE_P(Methods, HttpMethodTest,
                         ::testing::Values(MethodCase{HttpMethod::Get, "GET", ""},
                                           MethodCase{HttpMethod::Post, "POST", kBinaryBody},
                                           MethodCase{HttpMethod::Put, "PUT", kBinaryBody},
                                           MethodCase{HttpMethod::Delete, "DELETE", ""}),
                         [](const auto& row) { return row.param.name; });

TEST_F(HttpClientTest, UrlEncodedFormEscapesEveryReservedCharacter) {
    auto exchange = Make(HttpMethod::Post, Url("/form"));
    exchange->AddField("name", "Ann Lee");
    // The literal %20 must come back as those three characters, so the percent sign itself has to
    // be escaped; left alone, it would be decoded to a space.
    exchange->AddField("note", "a&b=c+d%20?#/");
    exchange->AddField("城", "雪");
    exchange->AddField("empty", "");
    Fetch(exchange);

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished);
    EXPECT_EQ(exchange->response().Text(),
              "application/x-www-form-urlencoded\n"
              "empty=\nname=Ann Lee\nnote=a&b=c+d%20?#/\n城=雪\n");
}

TEST_F(HttpClientTest, MultipartFormCarriesFieldsAndFiles) {
    auto exchange = Make(HttpMethod::Post, Url("/upload"));
    exchange->AddField("user", "42");
    exchange->AddFile({"save", "slot 1.bin", "application/x-nightkeep-save", std::string("\0\x01\x02zz", 5)});
    Fetch(exchange);

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished);
    // Each part is written as name|file name|type|content, so the plain field leaves its two
    // middle places empty. The file's content starts with a zero byte, hence the explicit length
    // of 5.
    EXPECT_EQ(exchange->response().Text(),
              "save|slot 1.bin|application/x-nightkeep-save|" + std::string("\0\x01\x02zz", 5) + "\n" + "user|||42\n");
}

TEST_F(HttpClientTest, CompressedAnswerArrivesAsSentBytes) {
    auto exchange = Fetch(Make(HttpMethod::Get, Url("/gzip")));

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished);
    // The length 30 takes in the 29 characters written and the literal's closing zero, so the
    // expected answer ends in a zero byte.
    EXPECT_EQ(exchange->response().Text(), std::string("\x1f\x8b not inflated by the client", 30));
    EXPECT_EQ(exchange->response().Data()[0], 0x1f);
}

struct StatusCase {
    int code;
    std::string reason;
    bool success;
    std::string body;
};

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// An HTTP failure is still a finished exchange: the state says the transport
// worked, the status says the server refused.
TEST_P(HttpStatusTest, StatusReasonAndBodyReachTheCaller) {
    const StatusCase& c = GetParam();
    auto exchange = Fetch(Make(HttpMethod::Get, Url("/status/" + std::to_string(c.code))));

    ASSERT_EQ(exchange->state(), HttpExchangeState::Finished) << exchange->errorText();
    EXPECT_EQ(exchange->response().statusCode, c.code);
    EXPECT_EQ(exchange->response().reasonPhrase, c.reason);
    EXPECT_EQ(exchange->response().IsSuccess(), c.success);
    EXPECT_EQ(exchange->response().Text(), c.body);
    EXPECT_EQ(exchange->errorText(), "");
}

// 304 counts as success although it lies outside 200 to 299. In HTTP neither 204 nor 304 carries a
// body, so only the two failures expect text.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{204, "No Content", true, ""},
                                           StatusCase{304, "Not Modified", true, ""},
                                           StatusCase{404, "Not Found", false, "status body 404"},
                                           StatusCase{500, "Internal Server Error", false, "status body 500"}),
                         [](const auto& row) { return std::to_string(row.param.code); });

// Three points of failure: the connection is refused, it is made but gets no answer, or it is not
// made at all. Each ends in a different state.
enum class Peer { NobodyListening, SilentListener, FullBacklog };

struct TransportCase {
    std::string name;
    Peer peer;
    double timeout;
    HttpExchangeState expected;
};

class HttpTransportFailureTest : public HttpClientTest, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(HttpTransportFailureTest, EndsInTheFailureStateWithAReason) {
    const TransportCase& c = GetParam();
    std::string url;
    // Declared outside the branch so that the listener stays open until Fetch has returned.
    std::unique_ptr<nktest::RawListener> listener;
    if (c.peer == Peer::NobodyListening) {
        url = "http://127.0.0.1:" + std::to_string(nktest::RawListener::UnusedPort()) + "/";
    } else {
        listener = std::make_unique<nktest::RawListener>(c.peer == Peer::SilentListener ? nktest::RawListener::Silent()
                                                                                       : nktest::RawListener::FullBacklog());
        url = listener->Url();
    }
    auto exchange = Make(HttpMethod::Post, url);
    exchange->SetRawBody("{}");
    exchange->SetTimeout(c.timeout);
    Fetch(exchange);

    EXPECT_EQ(exchange->state(), c.expected);
    EXPECT_NE(exchange->errorText(), "");
    EXPECT_EQ(exchange->response().statusCode, 0);
    EXPECT_FALSE(exchange->response().IsSuccess());
    EXPECT_EQ(done_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpTransportFailureTest,
    ::testing::Values(TransportCase{"Refused", Peer::NobodyListening, 5, HttpExchangeState::Error},
                      TransportCase{"NeverAnswers", Peer::SilentListener, 0.3, HttpExchangeState::TimedOut},
                      TransportCase{"NeverConnects", Peer::FullBacklog, 0.3, HttpExchangeState::ConnectionTimedOut}),
    [](const auto& row) { return row.param.name; });

// Answers whose end cannot be trusted, from a server that misbehaves on purpose.
struct FramingCase {
    std::string name;
    std::string headers;  // after the status line
    std::size_t bodyBytes;
    std::size_t endlessUpTo;  // then keeps sending up to this many bytes
    std::size_t cap;
    std::string failure;  // in the error text; "" when the answer is good
};

void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class HttpFramingTest : public HttpClientTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(HttpFramingTest, AnAnswerIsGoodOnlyWhenItsLengthAddsUp) {
    const FramingCase& c = GetParam();
    // The empty line that ends the headers is added here, so each entry in headers must end with
    // its own line break. Without a Content-Length, the closing of the connection marks the end of
    // the body.
    nktest::RawResponder server("HTTP/1.1 200 OK\r\n" + c.headers + "Connection: close\r\n\r\n",
                                std::string(c.bodyBytes, 'b'), c.endlessUpTo);
    auto exchange = Make(HttpMethod::Get, server.Url());
    exchange->SetMaxBodyBytes(c.cap);
    exchange->SetTimeout(20);
    Fetch(exchange);

    if (c.failure.empty()) {
        EXPECT_EQ(exchange->state(), HttpExchangeState::Finished) << exchange->errorText();
        EXPECT_EQ(exchange->response().body, std::string(c.bodyBytes, 'b'));
    } else {
        EXPECT_EQ(exchange->state(), HttpExchangeState::Error);
        EXPECT_NE(exchange->errorText().find(c.failure), std::string::npos) << exchange->errorText();
        // Bytes that did arrive are dropped on failure: in ShorterThanAnnounced 20 were sent, yet
        // body is empty.
        EXPECT_EQ(exchange->response().body, "");
    }
    // Stopped while it arrived: what the kernel buffers is all that went out.
    EXPECT_LT(server.bodyBytesSent(), 64u << 20);
}

// 300 MiB, or 314572800 bytes, the number AnnouncedBeyondTheCap announces, so the two have to
// change together. It lies far above the 64 MiB limit on bytes sent, so reading to the end would
// fail that check.
constexpr std::size_t kEndless = 300u << 20;

// The cap is inclusive: 20 bytes pass with a cap of 20, and 21 are refused. Repeated lengths pass
// when equal (20 and 20) but not when they differ (20 and 25). 99999999999999999999 is above the
// largest 64-bit value, 18446744073709551615, and must be refused, not wrapped. NotANumber ends in
// the letter O, so a parser that stops at the first non-digit would read 2.
INSTANTIATE_TEST_SUITE_P(
    Framing, HttpFramingTest,
    ::testing::Values(
        FramingCase{"Exact", "Content-Length: 20\r\n", 20, 0, 1 << 20, ""},
        FramingCase{"SameLengthTwice", "Content-Length: 20\r\nContent-Length: 20\r\n", 20, 0, 1 << 20, ""},
        FramingCase{"UntilCloseAtTheCap", "", 20, 0, 20, ""},
        FramingCase{"AnnouncedAtTheCap", "Content-Length: 20\r\n", 20, 0, 20, ""},
        FramingCase{"AnnouncedOneByteBeyondTheCap", "Content-Length: 21\r\n", 21, 0, 20,
                    "announces 21 bytes, more than the 20 allowed"},
        FramingCase{"UntilCloseBeyondTheCap", "", 0, kEndless, 1 << 20, "larger than 1048576 bytes"},
        FramingCase{"AnnouncedBeyondTheCap", "Content-Length: 314572800\r\n", 0, kEndless, 1 << 20, "more than"},
        FramingCase{"ShorterThanAnnounced", "Content-Length: 100\r\n", 20, 0, 1 << 20, "ended after 20 of its 100 bytes"},
        FramingCase{"OverflowingLength", "Content-Length: 99999999999999999999\r\n", 20, 0, 1 << 20, "announces more than"},
        FramingCase{"ConflictingLengths", "Content-Length: 20\r\nContent-Length: 25\r\n", 20, 0, 1 << 20,
                    "conflicting Content-Length"},
        FramingCase{"NotANumber", "Content-Length: 2O\r\n", 20, 0, 1 << 20, "unreadable Content-Length"}),
    [](const auto& row) { return row.param.name; });

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefusedBeforeAnythingIsSent) {
    // The server counts arrivals on this path, so a count of 0 shows that no request got through.
    // Send() still returns true, as Fetch expects; the refusal shows in the exchange's state.
    auto exchange = Make(HttpMethod::Get, Url("/held/1"));
    exchange->SetHeader("X-Name", "player\r\nX-Injected: 1");
    Fetch(exchange);

    EXPECT_EQ(exchange->state(), HttpExchangeState::Error);
    EXPECT_NE(exchange->errorText(), "");
    EXPECT_EQ(server_->HeldArrivals(), 0);
}

// libcurl itself can read local files through this scheme, so the empty text matters as much as
// the error state.
TEST_F(HttpClientTest, UnsupportedSchemeFailsAsTransportError) {
    auto exchange = Fetch(Make(HttpMethod::Get, "file:///etc/passwd"));

    EXPECT_EQ(exchange->state(), HttpExchangeState::Error);
    EXPECT_EQ(exchange->response().Text(), "");
}

TEST_F(HttpClientTest, CompletionsRunOnlyInsidePollOnThePollingThread) {
    bool polling = false;
    bool ranInsidePoll = false;
    std::thread::id ranOn;
    auto exchange = HttpExchange::Create(HttpMethod::Get, Url("/headers"), [&](HttpExchange&) {
        ranInsidePoll = polling;
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(exchange->Send());
    EXPECT_FALSE(exchange->Send());  // a second send of the same exchange is refused
    // Time passes without a poll and the state stays Queued, so neither Send() nor a background
    // thread moves the exchange on.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(exchange->state(), HttpExchangeState::Queued);

    ASSERT_TRUE(PollUntil([&] { return exchange->isDone(); },
                          [&] {
                              // The flag is true just around Poll(), so the copy taken in the
                              // completion tells whether it ran inside that call.
                              polling = true;
                              client().Poll();
                              polling = false;
                          }));
    EXPECT_TRUE(ranInsidePoll);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ExchangesInFlightCompleteInTheOrderTheyAreAnswered) {
    constexpr int kCount = 4;
    std::vector<int> order;
    std::vector<std::shared_ptr<HttpExchange>> exchanges;
    for (int id = 0; id < kCount; ++id) {
        exchanges.push_back(HttpExchange::Create(HttpMethod::Get, Url("/held/" + std::to_string(id)),
                                                 [&order, id](HttpExchange&) { order.push_back(id); }));
        exchanges.back()->Send();
    }
    ASSERT_TRUE(PollUntil([] { return server_->HeldArrivals() == kCount; }));  // all on the wire at once

    for (int id = kCount - 1; id >= 0; --id) {
        server_->Release(id);
        // Waiting for each exchange before the next release fixes the order; answers released
        // together could complete in either order.
        ASSERT_TRUE(PollUntil([&] { return exchanges[static_cast<size_t>(id)]->isDone(); }));
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
    for (const auto& e : exchanges) EXPECT_EQ(e->state(), HttpExchangeState::Finished);
}

TEST_F(HttpClientTest, HostConnectionCapHoldsFurtherExchangesQueued) {
    // A server of its own: connections other tests left open to the shared
    // one would be reused beyond the cap.
    nktest::LocalServer fresh;
    client().SetMaxHostConnections(2);
    std::vector<std::shared_ptr<HttpExchange>> exchanges;
    for (int id = 0; id < 4; ++id) {
        exchanges.push_back(Make(HttpMethod::Get, fresh.Url("/held/" + std::to_string(id))));
        exchanges.back()->Send();
    }
    ASSERT_TRUE(PollUntil([&] { return fresh.HeldArrivals() == 2; }));
    // Gives a third request about 100 ms (20 rounds of 5 ms) to show up if the cap did not hold;
    // checking at once could pass too early.
    for (int i = 0; i < 20; ++i) {
        client().Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(fresh.HeldArrivals(), 2);
    int processing = 0;
    int queued = 0;
    for (const auto& e : exchanges) {
        processing += e->state() == HttpExchangeState::Processing;
        queued += e->state() == HttpExchangeState::Queued;
    }
    EXPECT_EQ(processing, 2);
    EXPECT_EQ(queued, 2);

    // TearDown releases only the shared server, so this one must be released here. The two queued
    // requests arrive after this call and still have to be answered before the client is idle.
    fresh.ReleaseAll();
    ASSERT_TRUE(client().RunUntilIdle(kIdleLimitSeconds));
    for (const auto& e : exchanges) EXPECT_EQ(e->state(), HttpExchangeState::Finished);
}

TEST_F(HttpClientTest, CompletionCanSendTheNextExchange) {
    std::shared_ptr<HttpExchange> retry;
    // Created without Make, so done_ counts only the retry. The retry is sent from inside a poll,
    // and the one Fetch below finishes both, because the client is not idle until the retry has
    // ended.
    auto first = HttpExchange::Create(HttpMethod::Get, Url("/status/500"), [&](HttpExchange&) {
        retry = Make(HttpMethod::Get, Url("/headers"));
        retry->Send();
        EXPECT_FALSE(retry->isDone());
    });
    Fetch(first);

    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->state(), HttpExchangeState::Finished);
    EXPECT_EQ(done_.size(), 1u);
}

TEST_F(HttpClientTest, AbortEndsOneExchangeInTheNextPollAndLeavesOthersRunning) {
    auto held = Make(HttpMethod::Get, Url("/held/1"));
    auto other = Make(HttpMethod::Get, Url("/held/2"));
    held->Send();
    other->Send();
    ASSERT_TRUE(PollUntil([] { return server_->HeldArrivals() == 2; }));

    // The completion waits for the next poll, so code that calls Abort() is not re-entered by its
    // own callback.
    held->Abort();
    EXPECT_TRUE(done_.empty());  // not from inside Abort()
    client().Poll();
    ASSERT_EQ(done_.size(), 1u);
    EXPECT_EQ(done_[0], held.get());
    EXPECT_EQ(held->state(), HttpExchangeState::Aborted);
    EXPECT_NE(held->errorText(), "");

    held->Abort();  // already over: nothing more happens
    // Only the second answer is let go; the final count of 2 shows that the repeated Abort() added
    // no completion.
    server_->Release(2);
    ASSERT_TRUE(client().RunUntilIdle(kIdleLimitSeconds));
    EXPECT_EQ(other->state(), HttpExchangeState::Finished);
    EXPECT_EQ(other->response().Text(), "2");
    EXPECT_EQ(done_.size(), 2u);
}

TEST_F(HttpClientTest, AbortAllEndsEveryExchangeEvenBeforeTheFirstPoll) {
    std::vector<std::shared_ptr<HttpExchange>> exchanges;
    for (int id = 0; id < 3; ++id) {
        exchanges.push_back(Make(HttpMethod::Get, Url("/held/" + std::to_string(id))));
        exchanges.back()->Send();
    }
    client().AbortAll();
    // Still 3 after AbortAll(): aborted exchanges count as pending until a poll has delivered
    // their completions.
    EXPECT_EQ(client().pendingCount(), 3u);
    client().Poll();

    EXPECT_EQ(done_.size(), 3u);
    EXPECT_EQ(client().pendingCount(), 0u);
    for (const auto& e : exchanges) EXPECT_EQ(e->state(), HttpExchangeState::Aborted);
}

TEST_F(HttpClientTest, ExchangeDroppedByItsOwnerStillCompletes) {
    bool completed = false;
    // The returned shared_ptr is a temporary that dies at the end of the statement, so the client
    // must keep a reference of its own until the completion has run.
    HttpExchange::Create(HttpMethod::Get, Url("/headers"), [&](HttpExchange& e) {
        completed = e.state() == HttpExchangeState::Finished;
    })->Send();
    ASSERT_TRUE(client().RunUntilIdle(kIdleLimitSeconds));
    EXPECT_TRUE(completed);
}

// libcurl is opened when the client is first used. Without it the game runs
// offline: one error line, and every exchange still completes, in error and
// inside a poll like any other. The client is the process's one, so the case
// runs in a fresh copy of this program and reports back through its exit.
void SendWithoutTheLibrary() {
    HttpClient::SetLibraryName("libnk-no-such-curl.so.4");
    LogCapture log;
    std::vector<std::shared_ptr<HttpExchange>> exchanges;
    int completions = 0;
    for (const char* path : {"/a", "/b"}) {
        exchanges.push_back(HttpExchange::Create(HttpMethod::Get, std::string("http://127.0.0.1:9") + path,
                                                 [&completions](HttpExchange&) { ++completions; }));
        exchanges.back()->Send();
    }
    // Taken before any poll: a failure reported from inside Send() would make this 1 or 2 instead
    // of 0.
    const int beforePoll = completions;
    const bool idle = HttpClient::Instance().RunUntilIdle(1);
    bool failed = true;
    for (const auto& e : exchanges) failed = failed && e->state() == HttpExchangeState::Error && !e->errorText().empty();
    std::fprintf(stderr, "completions %d (before the poll %d), lines %zu, errors %s\n", completions, beforePoll,
                 log.lines().size(), failed ? "yes" : "no");
    // Exit code 0 needs all of it: idle, both exchanges in error, no completion before the poll,
    // two in total, and one log line for the two sends. The summary printed above shows which part
    // failed.
    std::exit(idle && failed && beforePoll == 0 && completions == 2 && log.lines().size() == 1 ? 0 : 1);
}

TEST(HttpClientOfflineDeathTest, WithoutTheLibraryEveryExchangeEndsInErrorAfterOneLine) {
    // This style runs the program again for the statement. A plain fork would inherit the client
    // as earlier tests left it, possibly with the library already open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SendWithoutTheLibrary(), ::testing::ExitedWithCode(0),
                "No network for this run: the HTTP library cannot be used: libnk-no-such-curl");
}

}  // namespace
}  // namespace engine
